// The shortcut and link groups: which numbered preference sections become
// shortcuts, a store that cannot be opened, and choosing a shortcut: the
// link opened through xdg-open as one argument, at once or after a network
// test against a local server; the connect screen asked for on the GUI
// thread when the server is down; a shortcut gone before its test ended.
#include "CommonSettingsFixture.h"

#include "UI/plugins/comctrls/settings/ShortcutSettingItem.h"
#include "UI/plugins/comctrls/settings/ShortcutsSettingItem.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "preferences/AppPreferences.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/XdgOpenStub.h"
#include "toolkit/core/Thread.h"

#include <atomic>

namespace {

using kxtest::CommonSettingsFixture;
using UICommonCtrls::ShortcutSettingItem;
using UICommonCtrls::ShortcutsSettingItem;

void Section(const std::string& name, const wchar_t* title, const wchar_t* link)
{
    Preferences::AppPreferencesPtr section = Preferences::AppPreferences::Open(name);
    ASSERT_TRUE(section) << name;
    if (title)
        section->Set("TITLE", TString<wchar_t>(title));
    if (link)
        section->Set("LINK", TString<wchar_t>(link));
}

std::vector<std::wstring> Titles(const ShortcutsSettingItem& group)
{
    std::vector<std::wstring> titles;
    for (const UIKit::SettingItemPtr& item : group.GetItems())
        titles.push_back(item->GetLabel());
    return titles;
}

class LinksCheckScope
{
public:
    explicit LinksCheckScope(bool check) : m_bSaved(UIKit::App::m_identity.m_bLinksCheckConnectivity)
    {
        UIKit::App::m_identity.m_bLinksCheckConnectivity = check;
    }
    ~LinksCheckScope() { UIKit::App::m_identity.m_bLinksCheckConnectivity = m_bSaved; }

private:
    bool m_bSaved;
};

// The connect UI's transition: records the link it is given and whether it
// ran on the GUI thread.
class ConnectTransition : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override
    {
        onGuiThread = Toolkit::Thread::IsMainThread();
        ++runs;
        return UIKit::IStatePtr(new kxtest::RecordingState(L"IConnect", L"UIIConnect::MainState"));
    }
    std::atomic<int> runs{0};
    std::atomic<bool> onGuiThread{false};
};

class ShortcutsGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        t.reset(new CommonSettingsFixture);
        ASSERT_TRUE(t->loaded);
    }
    void TearDown() override { t.reset(); }

    std::unique_ptr<CommonSettingsFixture> t;
};

TEST_F(ShortcutsGuiTest, TheNumberedSectionsMakeTheGroup)
{
    struct Case
    {
        const char* name;
        std::vector<std::tuple<int, const wchar_t*, const wchar_t*>> sections;
        std::vector<std::wstring> titles;
    } cases[] = {
        {"a section without title ends the group",
         {{1, L"One", L"http://127.0.0.1/1"}, {2, nullptr, L"http://127.0.0.1/2"}, {3, L"Three", L"http://127.0.0.1/3"}},
         {L"One"}},
        {"a title without link is left out",
         {{1, L"One", L"http://127.0.0.1/1"}, {2, L"Two", nullptr}, {3, L"Three", L"http://127.0.0.1/3"}},
         {L"One", L"Three"}},
        {"no first title: an empty group", {{2, L"Two", L"http://127.0.0.1/2"}}, {}},
        {"a string-table key shows its text", {{1, L"LB_ABOUT", L"http://127.0.0.1/1"}}, {L"About"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string prefix = "Case" + std::to_string(++n) + "Tool";
        for (const auto& section : c.sections)
            Section(prefix + std::to_string(std::get<0>(section)), std::get<1>(section), std::get<2>(section));
        ShortcutsSettingItem group(prefix);
        EXPECT_EQ(c.titles, Titles(group)) << c.name;
        EXPECT_EQ(!c.titles.empty(), group.IsVisible()) << c.name;
    }
}

// A store that cannot be opened has no end to show: the scan stops at once
// and says so (it went on for ever and hung the start).
TEST_F(ShortcutsGuiTest, AStoreThatCannotBeOpenedEndsTheScan)
{
    const std::string file = t->f.Folders().Environment().Tmp().File("not-a-folder");
    kxtest::WriteFile(file, "x");
    t->f.Folders().Paths().m_strApplicationDataPath = Toolkit::UTF8::ToUNICODE(file + "/data");
    std::unique_ptr<ShortcutsSettingItem> group;
    ASSERT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(10000),
                                       [&] { group.reset(new ShortcutsSettingItem("Tool")); }));
    EXPECT_FALSE(group->IsVisible());
    EXPECT_TRUE(kxtest::Log().Contains(L"'Tool1' cannot be opened"));
}

// Without the check the link opens at once, whole, as one argument.
TEST_F(ShortcutsGuiTest, WithoutTheCheckTheLinkOpensAtOnceAsOneArgument)
{
    kxtest::XdgOpenStub xdg;
    LinksCheckScope check(false);
    const wchar_t* link = L"http://127.0.0.1/a b;touch /tmp/kx-injected";
    ShortcutSettingItem shortcut(L"Help", link);
    UIKit::ListItemCtrl* row = t->Fill(shortcut);
    ASSERT_TRUE(row);
    EXPECT_TRUE(shortcut.ManageItemSelection(*row));
    ASSERT_TRUE(t->Pump([&] { return !xdg.Calls().empty(); }));
    EXPECT_EQ((std::vector<std::string>{Toolkit::UTF8::ToUTF8(link)}), xdg.Calls()[0]);
}

TEST_F(ShortcutsGuiTest, AReachableServerOpensTheLinkAfterTheTest)
{
    kxtest::HttpServer server("webclient/routes.py");
    ASSERT_TRUE(server.Running()) << server.Output();
    kxtest::XdgOpenStub xdg;
    LinksCheckScope check(true);
    Preferences::AppPreferences::Open("App")->Set(ShortcutSettingItem::c_szTestAddressKey,
                                                  TString<wchar_t>(L"127.0.0.1:" + std::to_wstring(server.HttpPort())));
    ShortcutSettingItem shortcut(L"Help", L"http://127.0.0.1/help");
    UIKit::ListItemCtrl* row = t->Fill(shortcut);
    ASSERT_TRUE(row);
    EXPECT_TRUE(shortcut.ManageItemSelection(*row));
    ASSERT_TRUE(t->Pump([&] { return !xdg.Calls().empty(); }));
    EXPECT_EQ((std::vector<std::string>{"http://127.0.0.1/help"}), xdg.Calls()[0]);
}

// The server is down: the connect UI gets the link, on the GUI thread;
// without a connect UI nothing changes and one line says why.
TEST_F(ShortcutsGuiTest, AnUnreachableServerAsksTheConnectScreenOnTheGuiThread)
{
    int port = 0;
    {
        kxtest::HttpServer server("webclient/routes.py");
        ASSERT_TRUE(server.Running()) << server.Output();
        port = server.HttpPort();
    }
    kxtest::XdgOpenStub xdg;
    LinksCheckScope check(true);
    Preferences::AppPreferences::Open("App")->Set(ShortcutSettingItem::c_szTestAddressKey,
                                                  TString<wchar_t>(L"127.0.0.1:" + std::to_wstring(port)));
    ShortcutSettingItem shortcut(L"Help", L"http://127.0.0.1/help");
    UIKit::ListItemCtrl* row = t->Fill(shortcut);
    ASSERT_TRUE(row);

    EXPECT_TRUE(shortcut.ManageItemSelection(*row));
    ASSERT_TRUE(t->Pump([&] { return kxtest::Log().Contains(L"no connect screen is loaded"); }));
    EXPECT_TRUE(xdg.Calls().empty());

    Toolkit::smart_ptr<ConnectTransition> connect(new ConnectTransition);
    t->f.Transitions().Add(L"UIIConnect::TActivateMainState", UIKit::ITransitionPtr(connect));
    EXPECT_TRUE(shortcut.ManageItemSelection(*row));
    ASSERT_TRUE(t->Pump([&] { return connect->runs == 1; }));
    EXPECT_TRUE(connect->onGuiThread) << "navigation runs on the GUI thread";
    UIKit::SequencePtr current = t->f.Sequences().GetCurrentSequence();
    ASSERT_TRUE(current);
    auto state = current->GetState().DynamicCast<kxtest::RecordingState>();
    ASSERT_TRUE(state);
    auto parameter = state->lastParameter.DynamicCast<UIKit::ConnectUrlParameter>();
    ASSERT_TRUE(parameter);
    EXPECT_EQ(L"http://127.0.0.1/help", parameter->m_strUrl);
    EXPECT_TRUE(parameter->m_bFlag);
    EXPECT_TRUE(xdg.Calls().empty());
}

// The shortcut goes while its test runs: the result reaches nobody.
TEST_F(ShortcutsGuiTest, AShortcutGoneBeforeItsResultIsNotCalled)
{
    kxtest::XdgOpenStub xdg;
    LinksCheckScope check(true);
    kxtest::HttpServer server("webclient/routes.py");
    ASSERT_TRUE(server.Running()) << server.Output();
    Preferences::AppPreferences::Open("App")->Set(ShortcutSettingItem::c_szTestAddressKey,
                                                  TString<wchar_t>(L"127.0.0.1:" + std::to_wstring(server.HttpPort())));
    Toolkit::smart_ptr<WebClient::TestNetworkOperation, Toolkit::smart_ptr_policy> test;
    {
        ShortcutSettingItem shortcut(L"Help", L"http://127.0.0.1/help");
        test = shortcut.GetTest();
        UIKit::ListItemCtrl* row = t->Fill(shortcut);
    ASSERT_TRUE(row);
        shortcut.ManageItemSelection(*row);
    }
    // The test may have ended before the shortcut went, its result then
    // waiting on the GUI thread: either way nothing opens.
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(xdg.Calls().empty());
}

} // namespace
