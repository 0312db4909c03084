// The firmware plug-in in the staged program beside the scripted-modem
// launcher's modem that takes firmware (KX_SCRIPTED_MODEM_FIRMWARE=1): the
// vendor library's stand-in and a firmware file bound over the staged
// plug-in and firmware folders inside the launcher's namespace
// (KX_SANDBOX_BINDS), the check of the found modem runs on its firmware
// port, the toolbar button shows and a click on it brings the Modem
// firmware screen offering the file. A flash from there, and the program
// still ends when it is closed while the screen shows the flash's outcome.
#include "app/ProgramFixture.h"

#include <filesystem>
#include <functional>

namespace kxtest {
namespace {

// Where the sample toolbar's firmware button takes clicks: after the live
// update's arrow, left of Close.
const wxPoint c_FirmwareButton(362, 12);
const wxPoint c_StartButton(300, c_nScreenTop + 204);
// The sample pack's enabled button.
const wxColour c_ButtonEnabled(60, 120, 60);

std::string StagedResources()
{
    const std::string program = KX_STAGE_PROGRAM;
    return program.substr(0, program.rfind("/bin/")) + "/share/ArdentoneQuorrel/ressources";
}

class FirmwareProcessGuiTest : public ProgramGuiTest
{
protected:
    // The staged plug-ins with the stand-in among them, one firmware file:
    // what the launcher binds over the staged folders.
    std::string Binds()
    {
        // Made once, for every program the test starts.
        if (std::filesystem::exists(m_Plugins.File("plugins")))
            return m_strBinds;
        std::filesystem::copy(StagedResources() + "/plugins", m_Plugins.File("plugins"),
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(std::string(KX_TEST_ONLY_PLUGIN_DIR) + "/icerafirmware.plugin",
                                   m_Plugins.File("plugins/icerafirmware.plugin"));
        WriteFile(m_Firmwares.File("modem.bin"), "firmware bytes");
        m_strBinds = m_Plugins.File("plugins") + "=" + StagedResources() + "/plugins;" + m_Firmwares.Path() + "=" +
                     StagedResources() + "/firmwares";
        return m_strBinds;
    }

    // The program beside the modem that takes firmware, its Modem firmware
    // screen offering the file; false when it could not get there (skipped
    // where the launcher has no namespace).
    ::testing::AssertionResult StartOnTheFirmwareScreen(ProgramProcess& program)
    {
        program.RunThrough(KX_SANDBOX_RUN);
        ::testing::AssertionResult shown =
            StartShownWith(program, {{"KX_SCRIPTED_MODEM_FIRMWARE", "1"}, {"KX_SANDBOX_BINDS", Binds()}});
        if (!shown)
            return shown << program.Output();
        if (!program.WaitForLog("Device found: KXTEST KX-100", std::chrono::milliseconds(30000))) {
            if (program.Output().find("no private mount namespace here") != std::string::npos)
                m_bNoNamespace = true;
            return ::testing::AssertionFailure() << program.Output() << "\nlog:\n" << program.Log();
        }
        if (!program.WaitForLog("Suitable firmware file found for current device", std::chrono::milliseconds(30000)))
            return ::testing::AssertionFailure() << "no file offered; log:\n" << program.Log();
        if (!ClickUntil(c_FirmwareButton, [&] {
                return program.WaitForLog("Screen shown: UIFirmwareUpgrade::MainScreen",
                                          std::chrono::milliseconds(15000));
            }))
            return ::testing::AssertionFailure() << "no firmware screen; log:\n" << program.Log();
        return ::testing::AssertionSuccess();
    }
    // From the offering screen: Start, the flash, then its outcome shown
    // with OK (where Start was), the flash job holding the modem's port.
    ::testing::AssertionResult FlashToTheOutcome(ProgramProcess& program)
    {
        if (!Shows(c_StartButton, c_ButtonEnabled))
            return ::testing::AssertionFailure() << "no Start offered; log:\n" << program.Log();
        if (!ClickAt(c_StartButton))
            return ::testing::AssertionFailure() << "xdotool failed";
        if (!program.WaitForLog("Firmware updater returned 1", std::chrono::milliseconds(30000)))
            return ::testing::AssertionFailure() << "no flash; log:\n" << program.Log() << "\noutput:\n"
                                                 << program.Output();
        if (!Shows(c_StartButton, c_ButtonEnabled))
            return ::testing::AssertionFailure() << "no OK shown; log:\n" << program.Log();
        return ::testing::AssertionSuccess();
    }

    TempDir m_Plugins;
    TempDir m_Firmwares;
    std::string m_strBinds;
    bool m_bNoNamespace = false;
};

TEST_F(FirmwareProcessGuiTest, AFileThatSuitsTheModemShowsTheButtonAndItsScreenOffersIt)
{
    ProgramProcess program(m_Runtime.Path());
    const ::testing::AssertionResult shown = StartOnTheFirmwareScreen(program);
    if (!shown && m_bNoNamespace)
        GTEST_SKIP() << program.Output();
    ASSERT_TRUE(shown);
    // Its port takes AT commands, dialling, messages, the SIM's phonebook
    // and firmware (0x1020B); the check ran there and the stand-in chose
    // the file.
    EXPECT_TRUE(program.WaitForLog("Creating slot for port: 1 f: 66059 p: /dev/ttyACM0")) << program.Log();
    const std::string offered = "Checking firmware files: " + StagedResources() + "/firmwares/modem.bin";
    EXPECT_NE(std::string::npos, program.Log().find(offered)) << program.Log();
    // The file offered: its Start button (at (296,200) of the screen), green.
    EXPECT_TRUE(Shows(c_StartButton, c_ButtonEnabled)) << program.Log();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// Nobody can press OK on the outcome any more once the program closes or
// the modem is pulled out: the close or the unplug itself lets the flash
// job give the port back, and the program ends. Its bound is generous: a
// close takes well under a second here.
TEST_F(FirmwareProcessGuiTest, AFlashThenACloseOnItsOutcomeEndsTheProgram)
{
    struct Case
    {
        const char* name;
        std::function<int(ProgramProcess&)> close;
    };
    const std::chrono::milliseconds bound(30000);
    const Case cases[] = {
        {"the Close button",
         [&](ProgramProcess& program) {
             if (!ClickAt(c_CloseButton))
                 return -2;
             return program.Process().WaitExitCode(bound);
         }},
        {"SIGTERM", [&](ProgramProcess& program) { return program.Terminate(bound); }},
        // The modem's loss leaves the screen for home, the channel that ran
        // the flash goes; then the close.
        {"an unplug, then SIGTERM",
         [&](ProgramProcess& program) {
             program.Process().Signal(SIGUSR2);
             if (!WaitFor([&] { return LastShown(program.Log()) != "UIFirmwareUpgrade::MainScreen"; }, bound))
                 return -3;
             return program.Terminate(bound);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramProcess program(m_Runtime.Path());
        const ::testing::AssertionResult shown = StartOnTheFirmwareScreen(program);
        if (!shown && m_bNoNamespace)
            GTEST_SKIP() << program.Output();
        ASSERT_TRUE(shown);
        ASSERT_TRUE(FlashToTheOutcome(program));
        EXPECT_EQ(0, c.close(program)) << program.Output() << "\nlog:\n" << program.Log();
        program.Process().Kill();
    }
}

} // namespace
} // namespace kxtest
