// Live update in the staged program, as a user meets it: the program runs
// from a bin folder of the test's own (the executable copied, ../lib a link
// to the staged libraries) beside a recording stand-in for the outside
// installer; its update server (the "LiveUpdate" addresses) is the local
// HTTPS server, trusted through the test CA ("CertificateAuthorities").
// The program's own automatic check finds a newer software package: the
// toolbar button blinks; its screen lists the update ticked; Update, the
// size warning, Update: the bar grows while the server drips the package,
// Pause, Resume asks for the rest with a Range request, the software
// warning, Update: the installer gets its arguments one each and the very
// package, and the program ends. Read by pixels, by the program's log (it
// names each operation of the screen as it shows it), by what the server
// was asked and by what the installer recorded. The same under
// "-bundle lite", where the software-only plug-in's own engine checks,
// downloads and hands over from its download screen; there a download
// paused when the program closes is resumed with a Range request at the
// next start.
#include "app/ModemProgramFixture.h"

#include "support/UpdateServer.h"
#include "UI/toolkit/controls/ButtonCtrl.h"

#include <chrono>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kxtest {
namespace {

// The toolbar button's blink: the sample's "Selected" image, an orange
// mark in the button's upper right, laid over it every other half second.
const wxColour c_BlinkMark(255, 140, 0);
// The sample's progress bar fill (data/packs/make-sample-graphics.py,
// gallery "progress fore").
const wxColour c_BarFill(0, 160, 220);
// Dashboard coordinates (data/packs/sample.ar/liveupdaterefresh.xml, the
// screen at c_nScreenTop, its panels 24 below): the first row's tick box,
// the list's Update, the warnings' Update (on its label, and a point of its
// skin), the download panel's bar (a row of pixels through it), its Pause
// and Resume (a point in the skin, clear of the label).
const wxPoint c_FirstRowTick(16, c_nScreenTop + 24 + 12 + 8);
const wxPoint c_ListUpdate(344, c_nScreenTop + 120 + 2 + 12);
const wxPoint c_WarningUpdate(344, c_nScreenTop + 24 + 110 + 12);
const wxPoint c_WarningUpdateSkin(296 + 4, c_nScreenTop + 24 + 110 + 4);
const wxRect c_WarningText(10, c_nScreenTop + 24 + 10, 380, 60);
const wxRect c_BarRow(10, c_nScreenTop + 24 + 112 + 7, 380, 1);
const wxPoint c_Pause(144, c_nScreenTop + 24 + 150 + 12);
const wxPoint c_Resume(244, c_nScreenTop + 24 + 150 + 12);
const wxPoint c_ResumeSkin(196 + 4, c_nScreenTop + 24 + 150 + 4);

// The software-only download screen (data/packs/sample.ar/liveupdate.xml):
// Start where Verify is, Pause, Resume, the bar's row.
const wxPoint c_LiteStart(344, c_nScreenTop + 190 + 12);
const wxPoint c_LitePause(144, c_nScreenTop + 190 + 12);
const wxPoint c_LiteResume(244, c_nScreenTop + 190 + 12);
const wxPoint c_LiteResumeSkin(196 + 4, c_nScreenTop + 190 + 4);
const wxRect c_LiteBarRow(10, c_nScreenTop + 116 + 7, 380, 1);

// The package's place on the server, below the "UrlProduction" address.
const char* const c_szPackage = "q/linux/pkg-99.bin";
const char* const c_szDescriptor = "q/linux/swdescriptor.xml";

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

class LiveUpdateProcessGuiTest : public ModemProgramGuiTest
{
protected:
    void SetUp() override
    {
        ModemProgramGuiTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_Server.Running()) << m_Server.Server().Output();
        ASSERT_EQ(0, mkdir(Bin().c_str(), 0755));
        ASSERT_EQ(0, RunCommand({"cp", KX_STAGE_PROGRAM, Bin() + "/ArdentoneQuorrel"}));
        const std::string stage = std::string(KX_STAGE_PROGRAM).substr(0, std::string(KX_STAGE_PROGRAM).rfind("/bin/"));
        ASSERT_EQ(0, symlink((stage + "/lib").c_str(), m_Root.File("lib").c_str()));
        WriteRecordingInstaller(Bin());
        m_Program.RunProgram(Bin() + "/ArdentoneQuorrel");
        SetPreference(m_Program.UserFolder(), "CertificateAuthorities", HttpServer::CaFile().c_str());
        SetPreference(m_Program.UserFolder(), "UrlProduction", m_Server.Url("q").c_str(), "LiveUpdate");
        SetPreference(m_Program.UserFolder(), "UrlTest", m_Server.Url("t").c_str(), "LiveUpdate");
    }

    std::string Bin() const { return m_Root.File("bin"); }
    std::string Seen() const { return Bin() + "/seen"; }

    // The screen shows `operation` (the log line it writes as it does).
    ::testing::AssertionResult Operation(const std::string& operation,
                                         std::chrono::milliseconds bound = std::chrono::milliseconds(30000))
    {
        if (m_Program.WaitForLog("DisplayCurrentOperationScreen: " + operation + ",", bound))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no " << operation << " in the log:\n" << m_Program.Log();
    }
    // A click once the button's repeat guard has passed since the last one
    // (the warnings' Update lies where the list's was).
    ::testing::AssertionResult Click(const wxPoint& at)
    {
        const std::chrono::milliseconds guard(UIKit::ButtonCtrl::c_uClickInterval + 100);
        WaitFor([&] { return std::chrono::steady_clock::now() - m_LastClick > guard; },
                std::chrono::milliseconds(5000));
        m_LastClick = std::chrono::steady_clock::now();
        return ClickAt(at);
    }
    // How much of the bar's row shows the fill.
    size_t Filled(const wxRect& row = c_BarRow)
    {
        size_t n = 0;
        for (const wxColour& c : Pixels(row))
            n += SameColour(c, c_BarFill, 4) ? 1 : 0;
        return n;
    }

    // The bar shows some fill, then more (the server drips).
    ::testing::AssertionResult BarGrows(const wxRect& row)
    {
        size_t first = 0;
        if (!WaitFor([&] { return (first = Filled(row)) > 0; }, std::chrono::milliseconds(30000)))
            return ::testing::AssertionFailure() << "no bar\n" << m_Program.Log();
        if (!WaitFor([&] { return Filled(row) > first; }, std::chrono::milliseconds(30000)))
            return ::testing::AssertionFailure() << "the bar stays at " << first;
        return ::testing::AssertionSuccess();
    }
    // The installer ran once with the options one argument each, in the
    // package's private folder, on the very package; the program ends.
    void HandedOver(const Package& p)
    {
        ASSERT_TRUE(WaitFor([&] { return access(Seen().c_str(), F_OK) == 0; }, std::chrono::milliseconds(30000)))
            << m_Program.Log();
        const std::vector<std::string> seen = Lines(ReadFile(Seen()));
        ASSERT_GE(seen.size(), 9u) << ReadFile(Seen());
        EXPECT_EQ((std::vector<std::string>{"-apname", "ArdentoneQuorrel", "-appath", Bin(), "-tmppath"}),
                  std::vector<std::string>(seen.begin(), seen.begin() + 5));
        EXPECT_EQ((std::vector<std::string>{"-filename", "pkg-99.bin"}),
                  std::vector<std::string>(seen.begin() + 6, seen.begin() + 8));
        EXPECT_EQ(p.sha256, seen.back()) << "not the package the server published";
        // The package waits in the user's private folder, not a shared one.
        const std::string folder = seen[5];
        EXPECT_EQ(0u, folder.find(m_Program.Home() + "/")) << folder;
        struct stat st;
        ASSERT_EQ(0, lstat(folder.c_str(), &st)) << folder;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(0700u, st.st_mode & 0777);
        EXPECT_EQ(0, m_Program.Process().WaitExitCode(std::chrono::milliseconds(30000))) << m_Program.Output();
    }
    // A later request for the package asked for the rest only.
    void AskedTheRest(size_t before)
    {
        const std::vector<HttpServer::Request> requests = m_Server.Server().RequestsTo(std::string("/") + c_szPackage);
        ASSERT_GT(requests.size(), before);
        EXPECT_EQ(0u, requests.back().range.find("bytes=")) << requests.back().range;
        EXPECT_NE("bytes=0-", requests.back().range);
    }

    TempDir m_Root;
    UpdateServer m_Server;
    ProgramProcess m_Program{m_Runtime.Path()};
    std::chrono::steady_clock::time_point m_LastClick;
};

TEST_F(LiveUpdateProcessGuiTest, AutomaticCheckBlinksThenDownloadPausedResumedAndHandedToTheInstaller)
{
    const Package p = UpdateServer::MakePackage(192 * 1024);
    // Dripped slowly to half, then held until the client lets go: the bar
    // is seen growing and the pause lands in a running download however
    // slow the machine is.
    m_Server.Publish(c_szPackage, p.bytes, R"({"piece": 2048, "delay": 0.2, "hold_after": 98304})");
    m_Server.Publish(c_szDescriptor, SoftwareDescriptorXml("pkg-99.bin", p));
    ASSERT_TRUE(StartShown(m_Program));

    // The first automatic check comes some 15 seconds after the start.
    const wxPoint mark = FindInToolbar(c_BlinkMark, std::chrono::milliseconds(90000));
    ASSERT_NE(-1, mark.x) << "no blink\n" << m_Program.Log();
    EXPECT_FALSE(m_Server.Server().RequestsTo("/q/linux/swdescriptor.xml").empty());
    EXPECT_TRUE(Leaves(mark, c_BlinkMark)) << "the mark stays";
    EXPECT_TRUE(Shows(mark, c_BlinkMark)) << "the mark does not come back";

    ASSERT_TRUE(ClickUntil(
        mark, [&] { return Operation("SelectingUpdatesAvailable", std::chrono::milliseconds(10000)); }));
    EXPECT_TRUE(Shows(c_FirstRowTick, c_Checked)) << "the update is not ticked";

    ASSERT_TRUE(Click(c_ListUpdate));
    ASSERT_TRUE(Operation("UpdateWarning"));
    EXPECT_TRUE(HasText(c_WarningText)) << "no size warning";

    ASSERT_TRUE(Click(c_WarningUpdate));
    ASSERT_TRUE(Operation("Downloading"));
    EXPECT_TRUE(BarGrows(c_BarRow));

    // Paused only once the download has started (the button enabled).
    ASSERT_TRUE(m_Program.WaitForLog("Button Pause Enabled"));
    ASSERT_TRUE(Click(c_Pause));
    ASSERT_TRUE(m_Program.WaitForLog("Button Resume Enabled")) << m_Program.Log();
    EXPECT_TRUE(Shows(c_ResumeSkin, c_ButtonEnabled));

    // The rest of the package without a hold.
    m_Server.Publish(c_szPackage, p.bytes);
    const size_t asked = m_Server.Server().RequestsTo("/q/linux/pkg-99.bin").size();
    ASSERT_TRUE(Click(c_Resume));
    ASSERT_TRUE(Operation("SoftwareWarning", std::chrono::milliseconds(60000)));
    AskedTheRest(asked);

    // The log names the warning as its panel is asked to show, long past
    // the click guard: a click sent then can reach the screen before the
    // panel's button is on it, where no user could click it.
    ASSERT_TRUE(Shows(c_WarningUpdateSkin, c_ButtonEnabled)) << "the warning's Update is not shown";
    ASSERT_TRUE(Click(c_WarningUpdate));
    HandedOver(p);
}

TEST_F(LiveUpdateProcessGuiTest, LiteBundleChecksDownloadsPausedResumedAndHandsOver)
{
    const Package p = UpdateServer::MakePackage(192 * 1024);
    m_Server.Publish(c_szPackage, p.bytes, R"({"piece": 2048, "delay": 0.2, "hold_after": 98304})");
    m_Server.Publish("q/linux/update.txt", "version#99.0.0.1\nsize#" + std::to_string(p.size) +
                                                "\nname#pkg-99.bin\ncrc#" + std::to_string(p.crc) + "\nsha256#" +
                                                p.sha256 + "\n");
    ASSERT_TRUE(StartShown(m_Program, {"-apr", "sample", "-bundle", "lite"}));
    ASSERT_TRUE(m_Program.WaitForLog("named 'liveupdate'.")) << m_Program.Log();
    EXPECT_EQ(std::string::npos, m_Program.Log().find("named 'liveupdaterefresh'."));

    const wxPoint mark = FindInToolbar(c_BlinkMark, std::chrono::milliseconds(90000));
    ASSERT_NE(-1, mark.x) << "no blink\n" << m_Program.Log();
    EXPECT_TRUE(Leaves(mark, c_BlinkMark)) << "the mark stays";
    EXPECT_TRUE(Shows(mark, c_BlinkMark)) << "the mark does not come back";

    ASSERT_TRUE(ClickUntil(mark, [&] {
        return m_Program.WaitForLog("Screen shown: UILiveUpdate::DownloadScreen", std::chrono::milliseconds(10000));
    }));
    ASSERT_TRUE(m_Program.WaitForLog("DisplayNewUpdateAvailable()")) << m_Program.Log();
    ASSERT_TRUE(Click(c_LiteStart));
    ASSERT_TRUE(m_Program.WaitForLog("Start button clicked"));
    EXPECT_TRUE(BarGrows(c_LiteBarRow));

    ASSERT_TRUE(Click(c_LitePause));
    ASSERT_TRUE(m_Program.WaitForLog("Pause button clicked"));
    ASSERT_TRUE(Shows(c_LiteResumeSkin, c_ButtonEnabled)) << "no Resume";

    m_Server.Publish(c_szPackage, p.bytes);
    const size_t asked = m_Server.Server().RequestsTo(std::string("/") + c_szPackage).size();
    ASSERT_TRUE(Click(c_LiteResume));
    HandedOver(p);
    AskedTheRest(asked);
}

// Paused, then the program closed: the part stays in the user's folder,
// the next start offers Resume, and Resume asks for the rest only.
TEST_F(LiveUpdateProcessGuiTest, LiteBundlePausedThenClosedResumesWithARangeAtTheNextStart)
{
    const Package p = UpdateServer::MakePackage(192 * 1024);
    m_Server.Publish(c_szPackage, p.bytes, R"({"piece": 2048, "delay": 0.2, "hold_after": 98304})");
    m_Server.Publish("q/linux/update.txt", "version#99.0.0.1\nsize#" + std::to_string(p.size) +
                                                "\nname#pkg-99.bin\ncrc#" + std::to_string(p.crc) + "\nsha256#" +
                                                p.sha256 + "\n");
    // Started, its update found and its download screen shown.
    auto startShown = [&]() -> ::testing::AssertionResult {
        ::testing::AssertionResult started = StartShown(m_Program, {"-apr", "sample", "-bundle", "lite"});
        if (!started)
            return started;
        const wxPoint mark = FindInToolbar(c_BlinkMark, std::chrono::milliseconds(90000));
        if (mark.x == -1)
            return ::testing::AssertionFailure() << "no blink\n" << m_Program.Log();
        if (!ClickUntil(mark, [&] {
                return m_Program.WaitForLog("Screen shown: UILiveUpdate::DownloadScreen",
                                            std::chrono::milliseconds(10000));
            }))
            return ::testing::AssertionFailure() << "no download screen\n" << m_Program.Log();
        if (!m_Program.WaitForLog("DisplayNewUpdateAvailable()"))
            return ::testing::AssertionFailure() << "no update shown\n" << m_Program.Log();
        return ::testing::AssertionSuccess();
    };
    ASSERT_TRUE(startShown());
    ASSERT_TRUE(Click(c_LiteStart));
    ASSERT_TRUE(m_Program.WaitForLog("Start button clicked"));
    EXPECT_TRUE(BarGrows(c_LiteBarRow));
    ASSERT_TRUE(Click(c_LitePause));
    ASSERT_TRUE(m_Program.WaitForLog("Pause button clicked"));
    ASSERT_TRUE(Shows(c_LiteResumeSkin, c_ButtonEnabled)) << "no Resume";

    ASSERT_EQ(0, m_Program.Terminate(std::chrono::milliseconds(30000))) << m_Program.Output();
    const std::string partFile = m_Program.UserFolder() + "/swdownload-lite/pkg-99.bin.part";
    struct stat st;
    ASSERT_EQ(0, stat(partFile.c_str(), &st)) << "the part was thrown away";
    const unsigned long long part = static_cast<unsigned long long>(st.st_size);
    EXPECT_GT(part, 0u);
    EXPECT_LT(part, p.size);

    m_Server.Publish(c_szPackage, p.bytes);
    // The next start's log alone.
    unlink((m_Runtime.Path() + "/" + c_szLogFile).c_str());
    ASSERT_TRUE(startShown());
    ASSERT_TRUE(Shows(c_LiteResumeSkin, c_ButtonEnabled)) << "no Resume after the restart\n" << m_Program.Log();
    ASSERT_TRUE(Click(c_LiteResume));
    HandedOver(p);
    const std::vector<HttpServer::Request> asked = m_Server.Server().RequestsTo(std::string("/") + c_szPackage);
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("bytes=" + std::to_string(part) + "-", asked.back().range);
}

} // namespace
} // namespace kxtest
