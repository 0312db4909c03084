// Shortcuts and hot keys: every shortcut kept by sequence and state, a hot
// key made of those with a key code, a sequence and a transition, and key
// codes handed to the plug-ins that declared them.
#include "UI/toolkit/controls/HotkeysManager.h"
#include "UI/toolkit/navigation/ShortcutManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "support/SingletonScope.h"
#include "uitoolkit/DescriptorFixture.h"

#include <stdexcept>

namespace {

using namespace UIKit;

// A plug-in that records the hot keys it receives.
class HotkeyPlugin : public Plugin
{
public:
    explicit HotkeyPlugin(const wchar_t* name, std::vector<std::wstring>* calls) : Plugin(name), m_pCalls(calls) {}
    void Hotkey(const TString<wchar_t>& name) override
    {
        m_pCalls->push_back(m_strPluginName + L":" + name);
        if (name == L"Throw")
            throw std::runtime_error("plug-in fault");
    }

private:
    std::vector<std::wstring>* m_pCalls;
};

class HotkeysTest : public ::testing::Test
{
protected:
    HotkeysTest() : m_Hotkeys(new HotkeysManager), m_Shortcuts(new ShortcutManager), m_Plugins(new PluginManager)
    {
        m_Plugins->m_plugins[L"101First"] = PluginPtr(new HotkeyPlugin(L"first", &calls));
        m_Plugins->m_plugins[L"102Second"] = PluginPtr(new HotkeyPlugin(L"second", &calls));
    }

    void Load(const std::string& text, const wchar_t* key)
    {
        kxtest::Xml xml(text);
        ASSERT_TRUE(xml.Loaded());
        m_Shortcuts->Load(xml.Root(), key);
    }

    std::vector<std::wstring> calls;
    kxtest::SingletonScope<HotkeysManager> m_Hotkeys;
    kxtest::SingletonScope<ShortcutManager> m_Shortcuts;
    kxtest::SingletonScope<PluginManager> m_Plugins;
};

TEST_F(HotkeysTest, KeyCodeIsTheDecimalTheTextBeginsWith)
{
    const struct
    {
        const wchar_t* text;
        int code;
    } cases[] = {
        {L"344", 344}, {L"  27", 27}, {L"\t648", 648}, {L"12ab", 12}, {L"+5", 5},   {L"-5", -5},
        {L"0", 0},     {L"abc", 0},   {L"", 0},        {L" ", 0},     {L"x12", 0},  {L"99999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, ShortcutManager::ReadKeyCode(c.text)) << "[" << Toolkit::UTF8::ToUTF8(c.text) << "]";
}

TEST_F(HotkeysTest, EveryShortcutIsKeptOnlyCompleteOnesMakeHotKeys)
{
    Load("<Shortcuts sequence=\"S\">"
         "<Shortcut state=\"A\" id=\"ID_BACK\" sequence=\"G\" transition=\"Back\" hotkey=\"27\"/>"
         "<Shortcut state=\"A\" id=\"NOT_AN_ID\" sequence=\"G\" transition=\"Digits\" hotkey=\"12ab\"/>"
         "<Shortcut state=\"A\" id=\"ID_BACK\" sequence=\"G\" transition=\"Zero\" hotkey=\"0\"/>"
         "<Shortcut state=\"A\" id=\"ID_OK\" sequence=\"G\" transition=\"Negative\" hotkey=\"-3\"/>"
         "<Shortcut state=\"A\" id=\"ID_OK\" sequence=\"G\" transition=\"Words\" hotkey=\"F5\"/>"
         "<Shortcut state=\"A\" id=\"ID_OK\" transition=\"NoGroup\" hotkey=\"40\"/>"
         "<Shortcut state=\"A\" id=\"ID_OK\" sequence=\"G\" hotkey=\"41\"/>"
         "<Shortcut state=\"A\" id=\"ID_OK\" sequence=\"G\" transition=\"NoKey\"/>"
         "<Shortcut id=\"ID_HELP\" sequence=\"G\" transition=\"Help\" hotkey=\"340\"/>"
         "</Shortcuts>",
         L"101First");
    Load("<Shortcuts sequence=\"S\"><Shortcut state=\"A\" id=\"ID_BACK\" sequence=\"G\" transition=\"Later\"/>"
         "</Shortcuts>",
         L"102Second");

    Toolkit::smart_ptr<ShortcutManager::ShortcutDescriptors> list = m_Shortcuts->Get(L"S", L"A");
    ASSERT_TRUE(list);
    EXPECT_EQ(9u, list->size()) << "kept whatever the id or the key";
    EXPECT_EQ(-1, (*list)[1]->m_id);
    EXPECT_EQ(L"Back", m_Shortcuts->Get(L"S", L"A", 8017)->m_transition) << "the first of two with one id";
    EXPECT_EQ(L"Help", m_Shortcuts->Get(L"S", L"", 8034)->m_transition);
    EXPECT_FALSE(m_Shortcuts->Get(L"S", L"B"));
    EXPECT_FALSE(m_Shortcuts->Get(L"T", L"A"));

    EXPECT_TRUE(m_Hotkeys->IsHotkey(27, L"G", L"Back"));
    EXPECT_TRUE(m_Hotkeys->IsHotkey(12, L"G", L"Digits"));
    EXPECT_TRUE(m_Hotkeys->IsHotkey(340, L"G", L"Help"));
    for (int code : {0, -3})
        EXPECT_FALSE(m_Hotkeys->IsHotkey(code, L"G", L"Zero") || m_Hotkeys->IsHotkey(code, L"G", L"Negative")) << code;
    TString<wchar_t> name;
    EXPECT_FALSE(m_Hotkeys->Find(40, name)) << "no group: no hot key";
    EXPECT_FALSE(m_Hotkeys->Find(41, name)) << "no transition: no hot key";
    EXPECT_FALSE(m_Hotkeys->IsHotkey(27, L"G", L"back")) << "names compare exactly";
    EXPECT_FALSE(m_Hotkeys->IsHotkey(27, L"H", L"Back"));
}

TEST_F(HotkeysTest, ACodeReachesEveryPluginThatDeclaredIt)
{
    m_Hotkeys->Add(L"101First", L"UICommonCtrls", L"Help", 340);
    m_Hotkeys->Add(L"102Second", L"Other", L"Open", 340);
    m_Hotkeys->Add(L"109Gone", L"Other", L"Lost", 500);
    m_Hotkeys->Add(L"", L"Other", L"NoPlugin", 501);

    EXPECT_TRUE(m_Hotkeys->IsHotkey(340, L"UICommonCtrls", L"Help"));
    EXPECT_TRUE(m_Hotkeys->IsHotkey(340, L"Other", L"Open")) << "whichever plug-in declared it";
    EXPECT_FALSE(m_Hotkeys->IsHotkey(340, L"UICommonCtrls", L"Open"));

    TString<wchar_t> name;
    EXPECT_TRUE(m_Hotkeys->Find(340, name));
    EXPECT_EQ((std::vector<std::wstring>{L"first:Help", L"second:Open"}), calls) << "in the order they were added";
    EXPECT_EQ(L"Open", name) << "the later one's transition";

    calls.clear();
    name = L"left over";
    EXPECT_FALSE(m_Hotkeys->Find(999, name));
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(m_Hotkeys->Find(501, name)) << "an entry without plug-in key is never added";

    EXPECT_FALSE(m_Hotkeys->Find(500, name)) << "its plug-in is not stored";
    EXPECT_EQ(L"Lost", name);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(m_Hotkeys->Dispatch(L"101first", L"Help")) << "keys compare exactly";
}

TEST_F(HotkeysTest, APluginThatThrowsStopsAtTheDispatch)
{
    m_Hotkeys->Add(L"101First", L"G", L"Throw", 70);
    m_Hotkeys->Add(L"102Second", L"G", L"After", 70);
    TString<wchar_t> name;
    EXPECT_TRUE(m_Hotkeys->Find(70, name));
    EXPECT_EQ((std::vector<std::wstring>{L"first:Throw", L"second:After"}), calls);
    EXPECT_TRUE(kxtest::Log().Contains(L"plug-in fault"));
}

} // namespace
