// The home screen plug-in as the program runs it: the application's final
// initialisation loads the built plug-in through the real loader beside
// test plug-ins offering thumbnails (one under the plug-in id 8, one under
// 15) and the common UI plug-in, builds the dashboard and goes home.
#include "app/ShellFixture.h"

#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "toolkit/system/RestartManagment.h"

#include <algorithm>

#include <unistd.h>

namespace kxtest {
namespace {

const wchar_t* const c_szHome = L"UIBrowser::MainScreen";
const std::chrono::milliseconds c_Bound(20000);

// A thumbnail template; the plug-in gives it its id.
std::string Thumb(const char* cls)
{
    return std::string("<Control class=\"") + cls + "\" name=\"" + cls +
           "\" bounds=\"0,0,180,40\"><Enabled>buttons/enabled.png</Enabled></Control>";
}

// A description of a thumbnail plug-in with that id and those thumbnails.
std::string ThumbsDescription(const char* name, const char* id, const std::string& thumbs)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Plugin namespace=\"TestThumbs\" name=\"") + name +
           "\" id=\"" + id + "\"><Templates>" + thumbs + "</Templates></Plugin>\n";
}

std::string Joined(const std::vector<std::wstring>& rows)
{
    std::string text;
    for (const std::wstring& row : rows)
        text += "'" + std::string(Toolkit::UTF8::ToUTF8(TString<wchar_t>(row))) + "' ";
    return text;
}

class BrowserGuiTest : public ShellGuiTest
{
protected:
    // The plug-ins of `list` (file names) loaded at the start.
    void StartWith(const std::string& list)
    {
        const std::string plugins = f->Folders().Plugins();
        ASSERT_EQ(0, RunCommand({"cp", KX_BROWSER_PLUGIN, plugins + "/UIBrowser.plugin"}));
        ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, plugins + "/CommonCtrls.plugin"}));
        for (const char* file : {"TestThumbs.plugin", "TestThumbsHigh.plugin"})
            ASSERT_EQ(0, RunCommand({"cp", std::string(KX_THUMBS_PLUGINS_DIR) + "/" + file, plugins + "/" + file}));
        WriteFile(Pack("TestThumbs.xml"),
                  ThumbsDescription("TestThumbs", "PIdUIShortCut",
                                    Thumb("TestThumbs::A") + Thumb("TestThumbs::B") + Thumb("TestThumbs::C")));
        WriteFile(Pack("TestThumbsHigh.xml"),
                  ThumbsDescription("TestThumbsHigh", "PIdLiveUpdate", Thumb("TestThumbs::D")));
        WriteFile(Config("quorrel.cdf"), "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=" + list + "\n");
        ASSERT_TRUE(m_App->ApplicationDidInit()) << Log().Text();
        m_pDashboard = dynamic_cast<UITandle::Dashboard*>(UIKit::App::m_pDashboard);
        ASSERT_NE(nullptr, m_pDashboard);
        ASSERT_TRUE(PumpUntil([&] { return m_pDashboard->IsShownOnScreen(); }));
    }
    UIKit::ScreenCtrl* Named(const wchar_t* name) { return Toolkit::Instance<UIKit::ScreenManager>()->Get(name); }
    bool HomeShown()
    {
        return PumpUntil([&] { return m_pDashboard->GetCurrentRunningScreen() == Named(c_szHome); }, c_Bound);
    }
    // The sort strings of the home rows, in their order on screen.
    std::vector<std::wstring> HomeRows()
    {
        std::vector<std::wstring> rows;
        auto* list = UIKit::Util::FindControl<UIKit::ListCtrl>(Named(c_szHome), L"List", true);
        if (!list)
            return rows;
        std::vector<UIKit::ListItemCtrl*> items = list->GetItems();
        std::sort(items.begin(), items.end(),
                  [](UIKit::ListItemCtrl* a, UIKit::ListItemCtrl* b) { return a->GetPosition().y < b->GetPosition().y; });
        for (UIKit::ListItemCtrl* row : items)
            rows.push_back(std::wstring(row->GetSortString()));
        return rows;
    }
    static bool Click(wxWindow* window)
    {
        if (!window || !window->IsShownOnScreen())
            return false;
        const wxPoint p = window->ClientToScreen(wxPoint(window->GetSize().x / 2, window->GetSize().y / 2));
        if (!xdo::MouseMove(p.x, p.y))
            return false;
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        return xdo::Click();
    }

    UITandle::Dashboard* m_pDashboard = nullptr;
};

// The start goes home: the thumbnails of the plug-ins with ids up to 9 in
// the text order of their ids (8105, 8110, 900), none of the one with id
// 15; the toolbar's home button is the browser's and pushed. Building the
// rows removes the restart lock file.
TEST_F(BrowserGuiTest, HomeListsTheThumbnailsInTheTextOrderOfTheirIds)
{
    SingletonScope<Toolkit::RestartManagment> restart(new Toolkit::RestartManagment());
    const std::string lock = Toolkit::UTF8::ToUTF8(Toolkit::RestartManagment::GetLockFileName());
    WriteFile(lock, "");
    ASSERT_NO_FATAL_FAILURE(StartWith("CommonCtrls.plugin,UIBrowser.plugin,TestThumbs.plugin,TestThumbsHigh.plugin"));
    ASSERT_TRUE(HomeShown()) << Log().Text();
    ASSERT_TRUE(PumpUntil([&] { return HomeRows().size() == 3u; }, c_Bound)) << Joined(HomeRows()) << Log().Text();
    EXPECT_EQ((std::vector<std::wstring>{L"8105", L"8110", L"900"}), HomeRows());
    EXPECT_NE(0, access(lock.c_str(), F_OK)) << "the restart lock file is gone";
    auto* toolbar = dynamic_cast<UIKit::ToolBar*>(m_pDashboard->FindWindow(UITandle::Dashboard::c_nToolBarId));
    ASSERT_TRUE(toolbar);
    // The browser's button (60 wide, icon and label) in the place of the
    // dashboard's own Home, which is gone.
    const std::vector<UIKit::ButtonCtrl*>& items = toolbar->GetItems();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(8003, items.front()->GetId());
    EXPECT_EQ(60, items.front()->GetSize().x);
    EXPECT_EQ(1, std::count_if(items.begin(), items.end(), [](UIKit::ButtonCtrl* b) { return b->GetId() == 8003; }));
    EXPECT_EQ(8003, toolbar->GetPushedId()) << "home pushed";
}

// Home comes back from the settings page with the toolbar's home button.
TEST_F(BrowserGuiTest, HomeButtonReturnsFromTheSettings)
{
    ASSERT_NO_FATAL_FAILURE(StartWith("CommonCtrls.plugin,UIBrowser.plugin"));
    ASSERT_TRUE(HomeShown()) << Log().Text();
    EXPECT_TRUE(HomeRows().empty()) << "no plug-in offers a thumbnail";
    Toolkit::Instance<UIKit::SequenceManager>()->DoSettings();
    ASSERT_TRUE(PumpUntil(
        [&] {
            return m_pDashboard->GetCurrentRunningScreen() == Named(UIKit::MainSettingsController::c_szScreenName);
        },
        c_Bound));
    wxWindow* home = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (home = m_pDashboard->FindWindow(8003)) && home->IsShownOnScreen(); }, c_Bound));
    ASSERT_TRUE(Click(home));
    EXPECT_TRUE(HomeShown());
}

} // namespace
} // namespace kxtest
