// The staged program as a user runs it: started with the sample pack, its
// dashboard shown and painted, ended by SIGTERM or by its close button, a
// second start turned away, a reduced start, and the help button.
#include "app/ProgramFixture.h"
#include "support/XdgOpenStub.h"

#include <wx/frame.h>

namespace kxtest {
namespace {

// The sample pack's dashboard: the frame's bottom band, and the body where
// home shows the browser's screen.
const wxColour c_BottomBand(28, 40, 66);
const wxColour c_Body(26, 36, 52);
const wxPoint c_CloseButton(386, 12); // after the spacer, at the right edge

// The shown windows' X names, bottom first.
std::string StackedText()
{
    std::string text;
    for (const std::string& name : StackedWindowNames())
        text += "'" + name + "' ";
    return text;
}

std::string LockFolderText(const TempDir& folder)
{
    std::string text;
    for (const std::string& name : LockFiles(folder))
        text += name + " ";
    return text;
}

TEST_F(ProgramGuiTest, ShowsTheSampleDashboardAndEndsCleanlyOnSigterm)
{
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    EXPECT_EQ(wxSize(400, 324), m_Area.GetSize()) << "the sample frame's bounds";
    wxColour seen;
    EXPECT_TRUE(WaitForPixel(At(200, 314).x, At(200, 314).y, c_BottomBand, &seen)) << ColourText(seen);
    EXPECT_TRUE(WaitForPixel(At(300, 60).x, At(300, 60).y, c_Body, &seen)) << ColourText(seen);
    ASSERT_TRUE(program.WaitForLog("***** N O R M A L *****:0"));
    const std::string log = program.Log();
    EXPECT_NE(std::string::npos, log.find(" Application is starting ..."));
    EXPECT_NE(std::string::npos, log.find("ApplicationStartInit : ArdentoneQuorrel, 1.2.199.1"));
    EXPECT_FALSE(LockFiles(m_Runtime).empty()) << "the single-instance lock";

    EXPECT_EQ(0, program.Terminate()) << program.Output();
    EXPECT_NE(std::string::npos, program.Log().find("OnCloseApplication()"));
    EXPECT_TRUE(LockFiles(m_Runtime).empty()) << "left behind: " << LockFolderText(m_Runtime);
    EXPECT_FALSE(FindShownTopLevel(c_szProgramWindow, m_Area));
}

TEST_F(ProgramGuiTest, ASecondStartEndsAndTheFirstGoesOn)
{
    ProgramProcess first(m_Runtime.Path());
    ASSERT_TRUE(StartShown(first));
    ASSERT_TRUE(first.WaitForLog("***** N O R M A L *****:0"));

    ProgramProcess second(m_Runtime.Path());
    ASSERT_TRUE(second.Start());
    EXPECT_NE(0, second.Process().WaitExitCode()) << "a refused start";
    const std::string log = second.Log();
    EXPECT_NE(std::string::npos, log.find("***** N O R M A L *****:1")) << log;
    EXPECT_EQ(std::string::npos, log.find("ApplicationStartInit")) << "ends in pre-initialisation";

    EXPECT_TRUE(first.Process().Running());
    EXPECT_TRUE(FindShownTopLevel(c_szProgramWindow, m_Area));
    EXPECT_FALSE(LockFiles(m_Runtime).empty()) << "the first instance keeps its lock";
    EXPECT_EQ(0, first.Terminate());
}

// The second start asks the first over the activation channel: its
// dashboard comes above the window that covered it.
TEST_F(ProgramGuiTest, ASecondStartRaisesTheFirstWindow)
{
    ProgramProcess first(m_Runtime.Path());
    ASSERT_TRUE(StartShown(first));
    ASSERT_TRUE(first.WaitForLog("***** N O R M A L *****:0"));
    ASSERT_TRUE(WaitFor([] { return StackLevel(c_szDashboardName) >= 0; }))
        << "no window named " << c_szDashboardName << " among: " << StackedText();
    // Each screen change raises the dashboard: home slides in after the
    // start, so the cover comes once home shows.
    wxColour seen;
    ASSERT_TRUE(WaitForPixel(At(300, 60).x, At(300, 60).y, c_Body, &seen, 2, std::chrono::milliseconds(20000)))
        << ColourText(seen);
    wxFrame* cover = new wxFrame(nullptr, wxID_ANY, "KX cover", m_Area.GetPosition(), m_Area.GetSize());
    cover->Show();
    ASSERT_TRUE(PumpUntil([&] { return StackLevel("KX cover") > StackLevel(c_szDashboardName); }));

    ProgramProcess second(m_Runtime.Path());
    ASSERT_TRUE(second.Start());
    EXPECT_NE(0, second.Process().WaitExitCode()) << "a refused start";
    EXPECT_TRUE(PumpUntil([&] { return StackLevel(c_szDashboardName) > StackLevel("KX cover"); }))
        << "the running dashboard was not raised";
    EXPECT_EQ(std::string::npos, second.Log().find("ApplicationStartInit")) << "ends in pre-initialisation";

    cover->Destroy();
    EXPECT_TRUE(first.Process().Running());
    EXPECT_EQ(0, first.Terminate());
}

// With no modem: discovery runs from the start to the close that SIGTERM
// asks for, and stops before the program ends.
TEST_F(ProgramGuiTest, TheDeviceControllerRunsFromStartToClose)
{
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    EXPECT_TRUE(program.Process().Running());

    EXPECT_EQ(0, program.Terminate()) << program.Output();
    const std::string log = program.Log();
    const size_t close = log.find("OnCloseApplication()");
    const size_t stopped = log.find("Device discovery stopped.");
    ASSERT_NE(std::string::npos, close) << log;
    ASSERT_NE(std::string::npos, stopped) << log;
    EXPECT_LT(close, stopped);
    EXPECT_LT(log.find("Device discovery started."), close);
    EXPECT_EQ(std::string::npos, log.find("Device discovery did not start")) << log;
    EXPECT_TRUE(LockFiles(m_Runtime).empty()) << "left behind: " << LockFolderText(m_Runtime);
}

// The close runs after the click's handler has returned: the close deletes
// the toolbar that holds the button.
TEST_F(ProgramGuiTest, TheCloseButtonEndsTheProgram)
{
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("***** N O R M A L *****:0"));
    ASSERT_TRUE(xdo::MouseMove(At(c_CloseButton.x, c_CloseButton.y).x, At(c_CloseButton.x, c_CloseButton.y).y));
    ASSERT_TRUE(xdo::Click());
    EXPECT_EQ(0, program.Process().WaitExitCode()) << program.Output();
    EXPECT_TRUE(LockFiles(m_Runtime).empty()) << "left behind: " << LockFolderText(m_Runtime);
}

TEST_F(ProgramGuiTest, AReducedStartShowsNoWindow)
{
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(program.Start({"-apr", "sample", "-reduced"}));
    // The start has gone through the dashboard's loading when the device
    // controller starts; no window is shown then or later.
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    EXPECT_FALSE(WaitForTopLevel(c_szProgramWindow, m_Area, true, std::chrono::milliseconds(1500)));
    EXPECT_TRUE(program.Process().Running());
    EXPECT_EQ(0, program.Terminate());
}

// The help file of the culture in use, else the English one, handed to
// the desktop's opener as one argument.
TEST_F(ProgramGuiTest, HelpOpensTheFileOfTheCultureInUse)
{
    struct Case
    {
        const char* culture;
        const char* file;
    };
    for (const Case& c : {Case{"en", "manual_en.html"}, Case{"fr", "manual_fr.html"}, Case{"es", "manual_en.html"}}) {
        SCOPED_TRACE(c.culture);
        XdgOpenStub opener;
        ProgramProcess program(m_Runtime.Path());
        ASSERT_TRUE(StartShown(program, {"-apr", "sample", "-culture", c.culture}));
        ASSERT_TRUE(program.WaitForLog("***** N O R M A L *****:0"));
        ASSERT_TRUE(xdo::MouseMove(At(c_HelpButton.x, c_HelpButton.y).x, At(c_HelpButton.x, c_HelpButton.y).y));
        ASSERT_TRUE(xdo::Click());
        ASSERT_TRUE(WaitFor([&] { return !opener.Calls().empty(); })) << program.Log();
        const std::vector<std::string> call = opener.Calls().front();
        ASSERT_EQ(1u, call.size());
        EXPECT_EQ(std::string(KX_INSTALL_PREFIX_OF_BUILD) + "/share/ArdentoneQuorrel/ressources/help/" + c.file,
                  call[0]);
        EXPECT_EQ(0, program.Terminate());
        ASSERT_TRUE(WaitForTopLevel(c_szProgramWindow, m_Area, false));
    }
}

} // namespace
} // namespace kxtest
