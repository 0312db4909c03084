// The firmware plug-in in the staged program beside the scripted-modem
// launcher's modem that takes firmware (KX_SCRIPTED_MODEM_FIRMWARE=1): the
// vendor library's stand-in and a firmware file bound over the staged
// plug-in and firmware folders inside the launcher's namespace
// (KX_SANDBOX_BINDS), the check of the found modem runs on its firmware
// port, the toolbar button shows and a click on it brings the Modem
// firmware screen offering the file.
#include "app/ProgramFixture.h"

#include <filesystem>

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
        std::filesystem::copy(StagedResources() + "/plugins", m_Plugins.File("plugins"),
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(std::string(KX_TEST_ONLY_PLUGIN_DIR) + "/icerafirmware.plugin",
                                   m_Plugins.File("plugins/icerafirmware.plugin"));
        WriteFile(m_Firmwares.File("modem.bin"), "firmware bytes");
        return m_Plugins.File("plugins") + "=" + StagedResources() + "/plugins;" + m_Firmwares.Path() + "=" +
               StagedResources() + "/firmwares";
    }

    TempDir m_Plugins;
    TempDir m_Firmwares;
};

TEST_F(FirmwareProcessGuiTest, AFileThatSuitsTheModemShowsTheButtonAndItsScreenOffersIt)
{
    ProgramProcess program(m_Runtime.Path());
    program.RunThrough(KX_SANDBOX_RUN);
    ASSERT_TRUE(StartShownWith(program, {{"KX_SCRIPTED_MODEM_FIRMWARE", "1"}, {"KX_SANDBOX_BINDS", Binds()}}))
        << program.Output();
    if (!program.WaitForLog("Device found: KXTEST KX-100", std::chrono::milliseconds(30000))) {
        if (program.Output().find("no private mount namespace here") != std::string::npos)
            GTEST_SKIP() << program.Output();
        FAIL() << program.Output() << "\nlog:\n" << program.Log();
    }
    // Its port takes AT commands, dialling, messages, the SIM's phonebook
    // and firmware (0x1020B); the check ran there and the stand-in chose
    // the file.
    EXPECT_TRUE(program.WaitForLog("Creating slot for port: 1 f: 66059 p: /dev/ttyACM0")) << program.Log();
    ASSERT_TRUE(program.WaitForLog("Suitable firmware file found for current device", std::chrono::milliseconds(30000)))
        << program.Output() << "\nlog:\n" << program.Log();
    const std::string offered = "Checking firmware files: " + StagedResources() + "/firmwares/modem.bin";
    EXPECT_NE(std::string::npos, program.Log().find(offered)) << program.Log();
    ASSERT_TRUE(ClickUntil(c_FirmwareButton,
                           [&] { return program.WaitForLog("Screen shown: UIFirmwareUpgrade::MainScreen",
                                                           std::chrono::milliseconds(15000)); }))
        << program.Log();
    // The file offered: its Start button (at (296,200) of the screen), green.
    EXPECT_TRUE(Shows(c_StartButton, c_ButtonEnabled)) << program.Log();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

} // namespace
} // namespace kxtest
