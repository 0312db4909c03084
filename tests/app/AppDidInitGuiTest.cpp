// Final initialisation against the UI runtime's real singletons: the
// common description file found by its three names in order, each failure
// with its log line, and a start that builds the dashboard, shown or (with
// "reduced") not.
#include "app/ShellFixture.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"

#include <cstdio>
#include <functional>

namespace kxtest {
namespace {

// Adds nothing to ShellGuiTest; it gives these tests a suite name of their own.
class AppDidInitGuiTest : public ShellGuiTest
{
};

TEST_F(AppDidInitGuiTest, CommonDescriptionFileByItsThreeNamesInOrder)
{
    struct Case
    {
        std::vector<std::string> files;
        std::string chosen;  // empty: none found
    };
    const std::string ini = Executable() + ".ini";
    const std::string cdf = Executable() + ".cdf";
    // Each row drops the name that won the row before, so every name wins once while all the lower
    // ones are present, and the last row has no file at all.
    const Case cases[] = {
        {{ini, cdf, "quorrel.cdf"}, ini},
        {{cdf, "quorrel.cdf"}, cdf},
        {{"quorrel.cdf"}, "quorrel.cdf"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Files left from the previous row would otherwise win over the ones this row writes.
        for (const std::string& name : {ini, cdf, std::string("quorrel.cdf")})
            std::remove(Config(name).c_str());
        for (const std::string& name : c.files)
            WriteFile(Config(name), "[MainBundle]\nEntry=Core\n");
        TString<wchar_t> path;
        EXPECT_EQ(!c.chosen.empty(), UITandle::App::FindCommonDescriptionFile(path)) << c.chosen;
        // The path is filled in even when the search fails: the last row expects false together
        // with the path of quorrel.cdf.
        EXPECT_EQ(Toolkit::UTF8::ToUNICODE(Config(c.chosen.empty() ? "quorrel.cdf" : c.chosen)), path)
            << "with none, the last one tried";
    }
}

TEST_F(AppDidInitGuiTest, EachFailureEndsTheStartWithItsLine)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        const wchar_t* line;
    };
    // The third row arranges nothing, as it needs the common description file to be absent. The
    // fourth must write that file to get past this failure and reach the one about the frame.
    const Case cases[] = {
        {"no appearance pack", [&] { f->Folders().Paths().m_strAppearancesPath = L"/nonexistent/kx-packs"; },
         L" => Initialisation fail to init appearances!"},
        {"no dashboard description", [&] { std::remove(Pack("dashboard.xml").c_str()); },
         L" => Initialisation fail to load the Dashboard definitions!"},
        {"no common description file", [&] {},
         L" ERROR: Unable to find the Common Description File '"},
        {"no frame in the dashboard description",
         [&] {
             WriteFile(Config("quorrel.cdf"), "[MainBundle]\nEntry=Core\n");
             WriteFile(Pack("dashboard.xml"), "<Dashboard><Events sequence=\"Main\"/></Dashboard>");
         },
         L" => Initialisation fail to init the Dashboard frame!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied first because reset(new ...) alone would construct the new fixture while the old
        // one still exists. The arrange functions reach f through the test object, so they act on
        // the new one.
        f.reset();
        f.reset(new NavigationFixture);
        c.arrange();
        // Cleared after arranging, so that the line found comes from this start.
        Log().Clear();
        EXPECT_FALSE(m_App->ApplicationDidInit());
        EXPECT_TRUE(Log().Contains(c.line));
        EXPECT_EQ(nullptr, UIKit::App::m_pDashboard);
    }

    // The null factory stays in place until the end of the test, so this case comes after the
    // table.
    SingletonScope<UIKit::CtrlFactory> noFactory(nullptr);
    EXPECT_FALSE(m_App->ApplicationDidInit());
    EXPECT_TRUE(Log().Contains(L" => Initialisation fail to init commons factories!"));
}

TEST_F(AppDidInitGuiTest, BuildsTheDashboardShownOrReduced)
{
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "shown");
        // Names a plug-in that is not there; the start is still expected to succeed.
        WriteFile(Config("quorrel.cdf"), "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=Absent.plugin\n");
        // Has to be set before ApplicationDidInit, which decides whether the frame is shown.
        m_App->m_bReduced = reduced;
        ASSERT_TRUE(m_App->ApplicationDidInit());
        UITandle::Dashboard* dashboard = dynamic_cast<UITandle::Dashboard*>(UIKit::App::m_pDashboard);
        ASSERT_NE(nullptr, dashboard);
        EXPECT_NE(nullptr, dashboard->GetControlPlaceholder()) << "the sample's placeholder";
        EXPECT_EQ(wxSize(400, 324), dashboard->GetSize());
        EXPECT_EQ(!reduced, dashboard->IsShown());
        EXPECT_EQ(reduced, dashboard->IsStartReduced());
        // Destroy only schedules the deletion of a top-level window. The weak reference turns null
        // once the frame is really gone, which the loop waits for before the second start.
        wxWeakRef<wxWindow> gone(dashboard);
        dashboard->Destroy();
        ASSERT_TRUE(PumpUntil([&] { return !gone; }));
        // Would otherwise still point to the deleted frame when the next start begins.
        UIKit::App::m_pDashboard = nullptr;
    }
}

} // namespace
} // namespace kxtest
