// The staged program as a user runs it: started with the sample pack, its
// dashboard shown and painted, ended by SIGTERM or by its close button, a
// second start turned away, a reduced start, and the help button.
#include "app/ProgramFixture.h"
#include "support/DBusBus.h"
#include "support/XdgOpenStub.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/frame.h>

namespace kxtest {
namespace {

// The sample pack's dashboard: the frame's bottom band, and the body where
// home shows the browser's screen.
const wxColour c_BottomBand(28, 40, 66);
const wxColour c_Body(26, 36, 52);
// The common error screen's message (data/packs/sample.ar/comctrls.xml).
const wxRect c_ErrorMessage(10, c_nScreenTop + 40, 380, 150);

// The shown windows' X names, bottom first.
std::string StackedText()
{
    std::string text;
    for (const std::string& name : StackedWindowNames())
        text += "'" + name + "' ";
    return text;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The terminal shows `sentence` on a line of its own and nothing else: no
// log prefix, no line of another part of the program.
::testing::AssertionResult SaysOnly(const std::string& output, const std::string& sentence)
{
    if (output == sentence + "\n")
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not just \"" << sentence << "\":\n" << output;
}

const char* const c_szHandedOver = "Handed over to the running instance: its window comes to the front.";
const char* const c_szNotAnswered = "The running instance did not answer the activation request.";

// A second start as from a desktop's terminal: beside a system and a session
// bus, on which the program's services look for the desktop's own (and find
// none, which they would log).
struct SecondStart
{
    explicit SecondStart(const std::string& runtimeDir) : program(runtimeDir) {}
    bool Start()
    {
        return system.IsRunning() && session.IsRunning() &&
               program.Start({"-apr", "sample"}, {{"DBUS_SYSTEM_BUS_ADDRESS", system.Address()},
                                                  {"DBUS_SESSION_BUS_ADDRESS", session.Address()}});
    }

    TempDir buses;
    PrivateBus system{buses.Path(), "system"};
    PrivateBus session{buses.Path(), "session"};
    // Ends before its buses.
    ProgramProcess program;
};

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

    SecondStart start(m_Runtime.Path());
    ProgramProcess& second = start.program;
    ASSERT_TRUE(start.Start());
    EXPECT_EQ(0, second.Process().WaitExitCode()) << "handed over: no failure\n" << second.Output();
    EXPECT_TRUE(SaysOnly(second.Output(), c_szHandedOver));
    // The log is the first's: the second start ended in pre-initialisation
    // and wrote nothing there.
    EXPECT_EQ(1u, Count(first.Log(), "ApplicationStartInit : ArdentoneQuorrel")) << first.Log();

    EXPECT_TRUE(first.Process().Running());
    EXPECT_TRUE(FindShownTopLevel(c_szProgramWindow, m_Area));
    EXPECT_FALSE(LockFiles(m_Runtime).empty()) << "the first instance keeps its lock";
    EXPECT_EQ(0, first.Terminate());
}

// The file descriptors of process `pid` that lead to a file named `name`:
// their link targets ("... (deleted)" once the file was removed).
std::vector<std::string> OpenFilesNamed(pid_t pid, const std::string& name)
{
    std::vector<std::string> targets;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    for (const std::string& fd : ListFolder(folder)) {
        char target[4096];
        const ssize_t n = readlink((folder + "/" + fd).c_str(), target, sizeof(target) - 1);
        if (n <= 0)
            continue;
        const std::string text(target, static_cast<size_t>(n));
        if (text.find("/" + name) != std::string::npos)
            targets.push_back(text);
    }
    return targets;
}

// A start that hands over never touches the running instance's log: the
// first keeps writing the very file at the log's name, which holds its
// lines from before and after, and none of the second start.
TEST_F(ProgramGuiTest, ASecondStartLeavesTheFirstInstancesLogOpenAndWhole)
{
    ProgramProcess first(m_Runtime.Path());
    ASSERT_TRUE(StartShown(first));
    ASSERT_TRUE(first.WaitForLog("***** N O R M A L *****:0"));
    const std::string path = m_Runtime.Path() + "/" + c_szLogFile;
    const std::string before = first.Log();
    ASSERT_NE(std::string::npos, before.find(" Application is starting ..."));

    ProgramProcess second(m_Runtime.Path());
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(0, second.Process().WaitExitCode()) << second.Output();

    EXPECT_EQ(std::vector<std::string>{path}, OpenFilesNamed(first.Process().Pid(), c_szLogFile))
        << "the first instance's log is not the file at its name";
    const std::string after = first.Log();
    EXPECT_EQ(0u, after.find(before)) << "the lines from before the second start are gone:\n" << after;
    EXPECT_EQ(std::string::npos, after.find("***** N O R M A L *****:1")) << after;

    EXPECT_EQ(0, first.Terminate());
    const std::string closed = first.Log();
    EXPECT_EQ(0u, closed.find(before)) << closed;
    EXPECT_NE(std::string::npos, closed.find("OnCloseApplication()", before.size()))
        << "the lines after the second start are not in the file:\n" << closed;
    EXPECT_EQ(1u, Count(closed, " Application is starting ...")) << closed;
}

// A running instance that cannot be asked (its activation channel gone):
// the second start ends in failure and says so on the terminal, still
// without touching the first's log.
TEST_F(ProgramGuiTest, ASecondStartThatIsNotAnsweredEndsInFailure)
{
    ProgramProcess first(m_Runtime.Path());
    ASSERT_TRUE(StartShown(first));
    ASSERT_TRUE(first.WaitForLog("***** N O R M A L *****:0"));
    size_t removed = 0;
    for (const std::string& name : LockFiles(m_Runtime))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ipc") == 0)
            removed += unlink(m_Runtime.File(name).c_str()) == 0 ? 1 : 0;
    ASSERT_EQ(1u, removed) << LockFolderText(m_Runtime);
    const std::string before = first.Log();

    SecondStart start(m_Runtime.Path());
    ProgramProcess& second = start.program;
    ASSERT_TRUE(start.Start());
    EXPECT_EQ(1, second.Process().WaitExitCode()) << second.Output();
    EXPECT_TRUE(SaysOnly(second.Output(), c_szNotAnswered));
    EXPECT_EQ(0u, first.Log().find(before));
    EXPECT_TRUE(first.Process().Running());
    EXPECT_EQ(0, first.Terminate());
}

// The state letter of process `pid` ('T' when stopped); 0 when it is gone.
char ProcessState(pid_t pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t name = stat.rfind(')');
    return name == std::string::npos || name + 2 >= stat.size() ? 0 : stat[name + 2];
}

// A running instance that is stopped or hung still has its socket take the
// connection into the queue, but answers nothing: the second start gives
// up within a few seconds, ends in failure and says so on the terminal.
TEST_F(ProgramGuiTest, ASecondStartBesideAStoppedFirstEndsInFailureInTime)
{
    ProgramProcess first(m_Runtime.Path());
    ASSERT_TRUE(StartShown(first));
    ASSERT_TRUE(first.WaitForLog("***** N O R M A L *****:0"));
    const std::string before = first.Log();
    // Whatever this test does, the first goes on before it is ended.
    struct Resume
    {
        ChildProcess& process;
        ~Resume() { process.Signal(SIGCONT); }
    } resume{first.Process()};
    first.Process().Signal(SIGSTOP);
    ASSERT_TRUE(WaitFor([&] { return ProcessState(first.Process().Pid()) == 'T'; }));

    SecondStart start(m_Runtime.Path());
    ProgramProcess& second = start.program;
    ASSERT_TRUE(start.Start());
    EXPECT_EQ(1, second.Process().WaitExitCode(std::chrono::milliseconds(20000)))
        << "no end in time beside the stopped first\n"
        << second.Output();
    EXPECT_TRUE(SaysOnly(second.Output(), c_szNotAnswered));

    first.Process().Signal(SIGCONT);
    ASSERT_TRUE(WaitFor([&] { return ProcessState(first.Process().Pid()) != 'T'; }));
    EXPECT_EQ(0u, first.Log().find(before)) << first.Log();
    EXPECT_EQ(1u, Count(first.Log(), "ApplicationStartInit : ArdentoneQuorrel")) << first.Log();
    EXPECT_TRUE(first.Process().Running());
    EXPECT_EQ(0, first.Terminate()) << first.Output();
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
    EXPECT_EQ(0, second.Process().WaitExitCode()) << "handed over\n" << second.Output();
    EXPECT_TRUE(PumpUntil([&] { return StackLevel(c_szDashboardName) > StackLevel("KX cover"); }))
        << "the running dashboard was not raised";
    EXPECT_EQ(1u, Count(first.Log(), "ApplicationStartInit : ArdentoneQuorrel")) << "ends in pre-initialisation";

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

// The line of the log that holds `part`; empty when none does.
std::string LineWith(const std::string& log, const std::string& part)
{
    const size_t at = log.find(part);
    if (at == std::string::npos)
        return std::string();
    const size_t start = log.rfind('\n', at);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return log.substr(from, log.find('\n', at) - from);
}

// A PATH of `bin` alone that still leads a sanitizer build to its
// symbolizer (the program's leak check at exit names functions).
std::string PathWithoutOpener(const TempDir& bin)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    for (const char* tool : {"llvm-symbolizer", "addr2line"}) {
        size_t from = 0;
        for (size_t end = 0; end != std::string::npos; from = end + 1) {
            end = folders.find(':', from);
            const std::string candidate = folders.substr(from, end == std::string::npos ? end : end - from) + "/" + tool;
            if (access(candidate.c_str(), X_OK) == 0) {
                symlink(candidate.c_str(), bin.File(tool).c_str());
                break;
            }
        }
    }
    return bin.Path();
}

// The lines of text in an area's pixels (rows holding a light pixel, in
// bands parted by rows without one).
int TextLines(const std::vector<wxColour>& pixels, int width)
{
    int lines = 0;
    bool inLine = false;
    for (size_t row = 0; width > 0 && (row + 1) * width <= pixels.size(); ++row) {
        bool lit = false;
        for (int x = 0; x < width && !lit; ++x) {
            const wxColour& c = pixels[row * width + x];
            lit = c.Red() > 180 && c.Green() > 180 && c.Blue() > 180;
        }
        if (lit && !inLine)
            ++lines;
        inLine = lit;
    }
    return lines;
}

// Help that cannot open its page says why: an error line in the log and
// the common error screen, with no opener installed or one that fails;
// the screen names the page, below the message's two lines.
TEST_F(ProgramGuiTest, HelpThatCannotOpenItsPageSaysSo)
{
    struct Case
    {
        const char* name;
        // The xdg-open put first on PATH; null: none on PATH at all.
        const char* opener;
        const char* logged;
    };
    const Case cases[] = {{"no opener", nullptr, "xdg-open was not found"},
                          {"the opener fails", "#!/bin/sh\nexit 4\n", "xdg-open ended with status 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir bin;
        std::string path;
        if (c.opener) {
            WriteFile(bin.File("xdg-open"), c.opener);
            ASSERT_EQ(0, chmod(bin.File("xdg-open").c_str(), 0755));
            const char* inherited = std::getenv("PATH");
            path = bin.Path() + ":" + (inherited ? inherited : "/usr/bin:/bin");
        } else {
            path = PathWithoutOpener(bin);
        }
        ProgramProcess program(m_Runtime.Path());
        ASSERT_TRUE(StartShownWith(program, {{"PATH", path}}));
        ASSERT_TRUE(program.WaitForLog("***** N O R M A L *****:0"));
        ASSERT_TRUE(xdo::MouseMove(At(c_HelpButton.x, c_HelpButton.y).x, At(c_HelpButton.x, c_HelpButton.y).y));
        ASSERT_TRUE(xdo::Click());
        EXPECT_TRUE(program.WaitForLog("Screen shown: UICommonCtrls::ErrorScreen")) << program.Log();
        const std::string line = LineWith(program.Log(), "Unable to open <");
        EXPECT_EQ(0u, line.find("0 ")) << "not an error line: " << line;
        EXPECT_NE(std::string::npos, line.find("/share/ArdentoneQuorrel/ressources/help/manual_en.html> : ")) << line;
        EXPECT_NE(std::string::npos, line.find(c.logged)) << line;
        EXPECT_TRUE(HasText(c_ErrorMessage)) << "no message on the screen";
        EXPECT_LE(3, TextLines(SettledPixels(c_ErrorMessage), c_ErrorMessage.width)) << "the page is not named";
        EXPECT_EQ(0, program.Terminate()) << program.Output();
        ASSERT_TRUE(WaitForTopLevel(c_szProgramWindow, m_Area, false));
    }
}

} // namespace
} // namespace kxtest
