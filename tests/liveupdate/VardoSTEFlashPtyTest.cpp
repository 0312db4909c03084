// The Vardo-STE upgrader loaded by the live update library for a scripted
// modem of the test model "KX-VARDO", flashed end to end through its
// update drive (a folder of the fake mount table under the modem's USB
// device): check, download, flash with its progress, the firmware in the
// modem's memory, the reboot and the new revision. Its failures: a
// verification refused, a mount that never comes, another stick that
// carries the tag file, a "DEACTIVATED" answer to the mount request, and a
// last flash step slower than the step limit.
#include "FirmwareWorld.h"

#include "support/LogCapture.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace LiveUpdateLib;

class VardoSTEFlashPtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fw.world.server.Running());
        fw.modem.WithState([](kxtest::ModemState& st) { st.revision = "R1.005"; });
        firmware = kxtest::UpdateServer::MakePackage(96 * 1024).bytes;
        package = kxtest::UpdateServer::ZipPackage({{"firmware.bin", firmware}, {"fota.cfg", "model=KX-VARDO\n"}}, fw.work);
        ASSERT_FALSE(package.bytes.empty());
        fw.Offer(package, "R1.006");
        fw.script->expectedFiles = {{"firmware.bin", firmware}, {"fota.cfg", "model=KX-VARDO\n"}};
        fw.script->firmwareName = "firmware.bin";
        fw.script->newRevision = "R1.006";
        // The modem's partition: its tag file and what an earlier flash left.
        kxtest::WriteFile(fw.drives.DriveFolder("2-1") + "/fota.txt", "");
        kxtest::WriteFile(fw.drives.DriveFolder("2-1") + "/stale.bin", "old");
        fw.controller->Start();
        id = fw.Plug();
        ASSERT_NE(0u, id);
        ASSERT_EQ(FW_UPGRADE_READY, fw.Ready(id));
    }
    std::vector<std::string> TempFolders()
    {
        std::vector<std::string> found;
        for (const std::string& name : kxtest::ListFolder(runtime.Path()))
            if (name.compare(0, 10, "Vardo-STE-") == 0)
                found.push_back(name);
        return found;
    }

    kxtest::TempDir runtime;
    kxtest::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.Path().c_str()};
    lutest::FirmwareWorld fw{"Vardo-STE", L"KX-VARDO"};
    std::string firmware;
    kxtest::Package package;
    unsigned int id = 0;
};

TEST_F(VardoSTEFlashPtyTest, AnOfferedRevisionIsFlashedThroughTheUpdateDriveAndTheModemComesBackWithIt)
{
    // Each state held for three polls: the job's percentages last long
    // enough for the upgrader's sampling to see them.
    fw.script->flashStates = {"INITIATING", "INITIATING", "INITIATING", "APPLYING", "APPLYING", "APPLYING", "APPLIED"};
    EXPECT_EQ(1, fw.controller->FindUIMode(id));
    EXPECT_EQ("flashed 1", fw.Flash(id));
    EXPECT_EQ(UPGRADED_RESTART, fw.Status(id));
    EXPECT_TRUE(firmware == kxtest::ReadFile(fw.script->memoryFile)) << "the memory holds the package's firmware";
    fw.modem.WithState([&](kxtest::ModemState&) { EXPECT_EQ(1, fw.script->reboots); });
    // The drive: the tag file kept, the package's files, nothing else.
    EXPECT_EQ((std::vector<std::string>{"firmware.bin", "fota.cfg", "fota.txt"}),
              kxtest::ListFolder(fw.drives.DriveFolder("2-1")));
    EXPECT_TRUE(TempFolders().empty());

    // 0 at the start, 10 mounted, 20 copied, 30 released, 40 verified,
    // then the flash job's own percentage up to 100. Both the upgrader and
    // the progress thread sample, so a loaded machine may skip a step;
    // never a step back, and the end is 100. The progress thread's first
    // look may come before the upgrader's start and still read the
    // download's byte count (a package far above 100 bytes): dropped.
    const std::vector<unsigned long long> steps{0, 10, 20, 30, 40, 50, 60, 80, 100};
    std::vector<unsigned long long> seen = fw.controller.heard->FlashValues();
    while (!seen.empty() && seen.front() > 100)
        seen.erase(seen.begin());
    auto step = steps.begin();
    bool ownStep = false, jobStep = false;
    for (unsigned long long value : seen) {
        step = std::find(step, steps.end(), value);
        ASSERT_NE(steps.end(), step) << "progress " << value << " out of order or unknown";
        ownStep = ownStep || (value > 0 && value <= 40);
        jobStep = jobStep || (value > 40 && value < 100);
        ++step;
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(100u, seen.back());
    EXPECT_TRUE(ownStep) << "none of the upgrader's own steps reported";
    EXPECT_TRUE(jobStep) << "none of the flash job's percentages reported";

    // Replugged after its reboot, the modem reports R1.006: no update.
    fw.Unplug(id);
    ASSERT_TRUE(fw.modem.Plug());
    const unsigned int again = fw.Plug();
    ASSERT_NE(0u, again);
    EXPECT_EQ(NONE, fw.Check(again));
}

TEST_F(VardoSTEFlashPtyTest, ARefusedVerificationFailsWithoutRebootAndLeavesNoTemporaryFolder)
{
    fw.script->expectedFiles = {{"firmware.bin", "something else"}};
    EXPECT_EQ("flashed 0", fw.Flash(id));
    EXPECT_EQ(FAILED, fw.Status(id));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unknow response EFREQ: VERIFICATION FAILED"));
    fw.modem.WithState([&](kxtest::ModemState&) { EXPECT_EQ(0, fw.script->reboots); });
    EXPECT_FALSE(fw.modem.WaitForCommand("AT*EFLASH", 0));
    EXPECT_TRUE(TempFolders().empty());
}

TEST_F(VardoSTEFlashPtyTest, AMountThatNeverComesEndsAtTheStepLimit)
{
    fw.script->neverMount = true;
    Delays d = Delays::Get();
    d.stepSilence = 300;
    kxtest::SettingScope<Delays> shortLimit(d);
    EXPECT_EQ("flashed 0", fw.Flash(id));
    EXPECT_TRUE(kxtest::Log().Contains(L"Time out operation occurred.(0 sec)"));
    EXPECT_EQ(FAILED, fw.Status(id));
    EXPECT_TRUE(TempFolders().empty());
}

// A stick of the user's own that happens to carry "fota.txt" is not the
// modem's drive: nothing on it is touched, and the flash fails when the
// modem's own drive lacks the tag file.
TEST_F(VardoSTEFlashPtyTest, AnotherStickCarryingTheTagFileKeepsEveryFile)
{
    fw.drives.AddUsbDevice("2-2", 32);
    kxtest::WriteFile(fw.drives.DriveFolder("2-2") + "/fota.txt", "mine");
    kxtest::WriteFile(fw.drives.DriveFolder("2-2") + "/holiday.jpg", "photo");
    fw.drives.Mount("2-2");
    unlink((fw.drives.DriveFolder("2-1") + "/fota.txt").c_str());
    EXPECT_EQ("flashed 0", fw.Flash(id));
    EXPECT_EQ((std::vector<std::string>{"fota.txt", "holiday.jpg"}), kxtest::ListFolder(fw.drives.DriveFolder("2-2")));
    EXPECT_EQ("photo", kxtest::ReadFile(fw.drives.DriveFolder("2-2") + "/holiday.jpg"));
    EXPECT_EQ((std::vector<std::string>{"stale.bin"}), kxtest::ListFolder(fw.drives.DriveFolder("2-1")));
    EXPECT_FALSE(fw.modem.WaitForCommand("AT*EFOTAM=0", 0));
}

// "DEACTIVATED" holds "ACTIVATED": as the answer to the mount request it
// is no mounted drive, and nothing is copied.
TEST_F(VardoSTEFlashPtyTest, ADeactivatedAnswerToTheMountRequestIsNoMount)
{
    fw.script->mountAnswer = "DEACTIVATED";
    EXPECT_EQ("flashed 0", fw.Flash(id));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unknow response EFOTAM: DEACTIVATED"));
    EXPECT_EQ((std::vector<std::string>{"fota.txt", "stale.bin"}), kxtest::ListFolder(fw.drives.DriveFolder("2-1")));
    EXPECT_FALSE(fw.modem.WaitForCommand("AT*EFOTAM=0", 0));
}

// The flash job's last step (80 to 100) takes longer than the limit of
// the other steps but less than the flash's own: the flash succeeded, and
// the modem is rebooted.
TEST_F(VardoSTEFlashPtyTest, ALastFlashStepLongerThanTheStepLimitStillSucceeds)
{
    Delays d = Delays::Get();
    d.stepSilence = 1500;
    d.updateSilence = 30000;
    kxtest::SettingScope<Delays> limits(d);
    fw.script->flashStates = {"INITIATING", "APPLYING"};
    fw.script->flashStates.insert(fw.script->flashStates.end(), 120, "APPLYING");
    fw.script->flashStates.push_back("APPLIED");
    EXPECT_EQ("flashed 1", fw.Flash(id));
    EXPECT_TRUE(firmware == kxtest::ReadFile(fw.script->memoryFile));
    fw.modem.WithState([&](kxtest::ModemState&) { EXPECT_EQ(1, fw.script->reboots); });
}

} // namespace
