// The firmware controller and its two jobs on a scripted modem of the
// Icera test model found by the real device manager: the background check
// once per modem until it is lost, the vendor library's choice among the
// "firmwares" folder, the flash through the tests' Icera stand-in over the
// modem's firmware port with the port held until released, failures and
// their codes, a stop while a flash still waits in the modem's queue, and
// the held port given up when the modem goes or nobody acknowledges.
#include "FirmwareUiWorld.h"

#include "UI/plugins/firmwareupgrade/UpdaterOperation.h"
#include "support/ChannelFixtures.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using UIFirmwareUpgrade::FirmwareControler;

class FirmwareControlerPtyTest : public ::testing::Test
{
protected:
    // Runs the flash as the screen's worker does; it returns once the
    // job has ended.
    std::future<void> Flash(const std::string& file)
    {
        Devices::DevicePtr device = w.device;
        UIFirmwareUpgrade::FirmwareControlerPtr controler = w.Controler();
        return std::async(std::launch::async,
                          [controler, device, file] { controler->UpdateFirmware(device, TString<char>(file.c_str())); });
    }
    static bool Returns(std::future<void>& f, std::chrono::milliseconds within = std::chrono::milliseconds(20000))
    {
        return f.wait_for(kxtest::Patient(within)) == std::future_status::ready;
    }
    // An AT command through the modem's channel, as every other job sends
    // one; true when the modem answered.
    bool AtWorks()
    {
        devtest::CommandJobPtr job(new devtest::CommandJob(*w.device->GetParameters(), "AT+CSQ"));
        if (!w.device->AddOperation(Devices::CommunicationJobPtr(job), false))
            return false;
        return job->WaitEnded(kxtest::Patient(std::chrono::milliseconds(10000)).count()) && job->m_bSucceeded;
    }

    kxtest::TempDir runtime;
    kxtest::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.Path().c_str()};
    fwuitest::FirmwareUiWorld w;
};

TEST_F(FirmwareControlerPtyTest, ABackgroundCheckOffersTheVendorsChoiceOncePerModemUntilItIsLost)
{
    w.AddVendorLibrary();
    const std::string firmware = w.AddFirmware("modem.bin", std::string(4096, 'F'));
    w.AddFirmware("notes.txt", "read me");
    w.AddFirmware("README", "no dot: not offered");
    std::filesystem::create_directories(w.resources.File("firmwares/older.d"));
    w.Controler()->Start();
    ASSERT_TRUE(w.Plug());

    EXPECT_EQ("available " + firmware, w.events.WaitFor("available"));
    // The vendor library chose from every "*.*" entry, folders included,
    // after the modem's identity was read on its firmware port.
    std::string checking;
    for (const std::wstring& line : kxtest::Log().Lines())
        if (line.find(L"Checking firmware files: ") != std::wstring::npos)
            checking = Toolkit::UTF8::ToUTF8(TString<wchar_t>(line.c_str())).c_str();
    ASSERT_FALSE(checking.empty());
    for (const char* name : {"modem.bin", "notes.txt", "older.d"})
        EXPECT_NE(std::string::npos, checking.find(w.resources.File(std::string("firmwares/") + name))) << name;
    EXPECT_EQ(std::string::npos, checking.find("README"));
    EXPECT_TRUE(w.modem.WaitForCommand("ATI", 5000));

    // Updates of the same modem queue nothing more.
    ASSERT_TRUE(kxtest::WaitFor([&] { return w.Controler()->LiveOperations() == 0; }));
    for (int i = 0; i < 3; ++i)
        w.Controler()->OnDeviceUpdated(*w.device);
    EXPECT_EQ(0, w.Controler()->LiveOperations());
    EXPECT_TRUE(w.Controler()->IsSynchroOK(fwuitest::FirmwareUiWorld::c_uSerial));

    // Lost: no firmware any more; found again, checked again.
    const size_t before = w.events.Lines().size();
    w.Unplug();
    EXPECT_EQ("none", w.events.WaitFor("none", before));
    EXPECT_FALSE(w.Controler()->IsSynchroOK(fwuitest::FirmwareUiWorld::c_uSerial));
    w.modem.Plug();
    const size_t after = w.events.Lines().size();
    ASSERT_TRUE(w.Plug());
    EXPECT_EQ("available " + firmware, w.events.WaitFor("available", after));
}

TEST_F(FirmwareControlerPtyTest, ACheckWithoutAChoiceOffersNothing)
{
    struct Case
    {
        const char* name;
        bool library;
        std::vector<std::string> files;
        const char* select;
    };
    const std::vector<Case> cases = {
        {"no vendor library", false, {"modem.bin"}, nullptr},
        {"an empty firmware folder", true, {}, nullptr},
        {"no file of the folder suits the modem", true, {"modem.bin"}, "none"},
        {"only files the library does not take", true, {"notes.txt"}, nullptr},
    };
    w.Controler()->Start();
    ASSERT_TRUE(w.Plug());
    // The check the found modem starts has told its answer and ended: the
    // plug returns once the test's listener heard the modem, maybe before
    // the controller did, and no job runs then either.
    ASSERT_TRUE(kxtest::WaitFor(
        [&] { return !w.events.Lines().empty() && w.Controler()->LiveOperations() == 0; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(w.resources.File("firmwares"));
        std::filesystem::create_directories(w.resources.File("firmwares"));
        std::filesystem::remove(w.plugins.File("icerafirmware.plugin"));
        if (c.library)
            w.AddVendorLibrary();
        for (const std::string& f : c.files)
            w.AddFirmware(f, "bytes");
        std::unique_ptr<kxtest::ScopedEnv> select;
        if (c.select)
            select.reset(new kxtest::ScopedEnv("KX_TEST_ICERA_SELECT", c.select));
        w.events.Clear();
        // The foreground check returns once its job has ended.
        w.Controler()->CheckFirmware(w.device);
        EXPECT_EQ((std::vector<std::string>{"none"}), w.events.Lines());
    }
}

TEST_F(FirmwareControlerPtyTest, AFlashSendsTheFileOverTheFirmwarePortAndHoldsItUntilReleased)
{
    w.AddVendorLibrary();
    const std::string bytes = fwuitest::FirmwareBytes(64 * 1024);
    const std::string firmware = w.AddFirmware("modem.bin", bytes);
    w.Controler()->Start();
    ASSERT_TRUE(w.Plug());
    ASSERT_EQ("available " + firmware, w.events.WaitFor("available"));

    int step = -1, percent = -1;
    w.Controler()->GetProgress(step, percent);
    EXPECT_EQ(-1, step) << "no flash yet: nothing asked";
    std::future<void> flash = Flash(firmware);
    EXPECT_EQ("end", w.events.WaitFor("end"));
    EXPECT_TRUE(bytes == kxtest::ReadFile(w.script->memoryFile));
    w.Controler()->GetProgress(step, percent);
    EXPECT_EQ(5, step);
    EXPECT_EQ(100, percent);
    // The flash's outcome is shown: the port stays away from AT commands.
    EXPECT_FALSE(Returns(flash, std::chrono::milliseconds(300)));
    w.modem.ClearRecord();
    w.Controler()->ReleaseUpdatePort();
    ASSERT_TRUE(Returns(flash));
    EXPECT_TRUE(AtWorks());
    // The vendor's log in the private runtime folder.
    EXPECT_NE(std::string::npos, kxtest::ReadFile(runtime.File("IceraUpdater.log")).find("modem.bin"));
    // The last flash job stays for its progress until the stop.
    EXPECT_EQ(1, w.Controler()->LiveOperations());
    w.Controler()->Stop();
    EXPECT_EQ(0, w.Controler()->LiveOperations());
}

TEST_F(FirmwareControlerPtyTest, FailuresSendTheirCodes)
{
    const std::string firmware = w.AddFirmware("modem.bin", "firmware");
    w.Controler()->Start();
    ASSERT_TRUE(w.Plug());
    ASSERT_EQ("none", w.events.WaitFor("none"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return w.Controler()->LiveOperations() == 0; }));
    // Without the vendor library the port is never taken: the flash
    // returns at once with 100, and so does every progress query.
    w.events.Clear();
    std::future<void> flash = Flash(firmware);
    EXPECT_TRUE(Returns(flash));
    EXPECT_EQ((std::vector<std::string>{"error 100"}), w.events.Lines());
    int step = 0, percent = 0;
    w.Controler()->GetProgress(step, percent);
    EXPECT_EQ("error 100", w.events.WaitFor("error", 1));
    EXPECT_TRUE(AtWorks());
    // The updater's own code.
    w.AddVendorLibrary();
    {
        kxtest::ScopedEnv fail("KX_TEST_ICERA_FAIL", "5");
        w.events.Clear();
        std::future<void> failed = Flash(firmware);
        EXPECT_EQ("error 5", w.events.WaitFor("error"));
        w.Controler()->ReleaseUpdatePort();
        EXPECT_TRUE(Returns(failed));
    }
    EXPECT_TRUE(AtWorks());
    // No device: nothing sent, nothing blocks.
    w.events.Clear();
    w.Controler()->CheckFirmware(Devices::DevicePtr());
    w.Controler()->UpdateFirmware(Devices::DevicePtr(), TString<char>(firmware.c_str()));
    EXPECT_TRUE(w.events.Lines().empty());
}

// A release given while the flash job still waited behind another job of
// the modem's channel (the program closing) must not be lost: the job then
// gives the port back at its end, and the stop's wait for the live jobs
// ends.
TEST_F(FirmwareControlerPtyTest, AStopWhileTheFlashWaitsInTheQueueStillEnds)
{
    w.AddVendorLibrary();
    const std::string firmware = w.AddFirmware("modem.bin", "firmware");
    w.Controler()->Start();
    ASSERT_TRUE(w.Plug());
    ASSERT_FALSE(w.events.WaitFor("available").empty());
    ASSERT_TRUE(kxtest::WaitFor([&] { return w.Controler()->LiveOperations() == 0; }));

    devtest::Gate gate;
    gate.Close();
    devtest::RecordingJobPtr holder(new devtest::RecordingJob(Detection::FeatureFirmwareUpgrade));
    holder->m_pGate = &gate;
    ASSERT_TRUE(w.device->AddOperation(Devices::CommunicationJobPtr(holder), true));
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    std::future<void> flash = Flash(firmware);
    ASSERT_TRUE(kxtest::WaitFor([&] { return w.Controler()->LiveOperations() == 1; }));
    UIFirmwareUpgrade::FirmwareControlerPtr controler = w.Controler();
    std::future<void> stop = std::async(std::launch::async, [controler] { controler->Stop(); });
    // Stop is waiting for the queued flash job.
    EXPECT_FALSE(Returns(stop, std::chrono::milliseconds(300)));
    gate.Open();
    EXPECT_EQ("end", w.events.WaitFor("end"));
    EXPECT_TRUE(Returns(flash));
    EXPECT_TRUE(Returns(stop));
    EXPECT_TRUE(AtWorks());
}

// Once its outcome is sent the flash job holds the port for the screen's
// OK. Pulled out then, the modem's channel goes and cancels the job: the
// unplug must not wait for an OK nobody gives (the discovery thread runs
// it, and a close waits for that thread).
TEST_F(FirmwareControlerPtyTest, AnUnplugWhileTheOutcomeWaitsForItsOkEndsTheFlash)
{
    w.AddVendorLibrary();
    const std::string firmware = w.AddFirmware("modem.bin", "firmware");
    w.Controler()->Start();
    ASSERT_TRUE(w.Plug());
    ASSERT_FALSE(w.events.WaitFor("available").empty());
    std::future<void> flash = Flash(firmware);
    ASSERT_EQ("end", w.events.WaitFor("end"));
    std::future<void> unplug = std::async(std::launch::async, [this] { w.Unplug(); });
    const bool unplugged = Returns(unplug);
    // A hang is ended as the OK would, so that the test ends.
    if (!unplugged)
        w.Controler()->ReleaseUpdatePort();
    EXPECT_TRUE(unplugged) << "the unplug waited for the outcome's OK";
    EXPECT_TRUE(Returns(flash));
    unplug.wait();
}

// An outcome left unacknowledged gives the port back after its bound, and
// says so in the log.
TEST_F(FirmwareControlerPtyTest, AnOutcomeNobodyAcknowledgesGivesThePortBackAfterItsBound)
{
    struct Bound
    {
        Bound() { UIFirmwareUpgrade::UpdaterOperation::SetPortHoldBound(300); }
        ~Bound()
        {
            UIFirmwareUpgrade::UpdaterOperation::SetPortHoldBound(UIFirmwareUpgrade::UpdaterOperation::c_uPortHoldMs);
        }
    } bound;
    w.AddVendorLibrary();
    const std::string firmware = w.AddFirmware("modem.bin", "firmware");
    w.Controler()->Start();
    ASSERT_TRUE(w.Plug());
    ASSERT_FALSE(w.events.WaitFor("available").empty());
    std::future<void> flash = Flash(firmware);
    ASSERT_EQ("end", w.events.WaitFor("end"));
    const bool ended = Returns(flash);
    if (!ended)
        w.Controler()->ReleaseUpdatePort();
    EXPECT_TRUE(ended) << "the port is still held";
    flash.wait();
    EXPECT_TRUE(kxtest::Log().Contains(L"The flash's outcome was not acknowledged within "))
        << kxtest::CapturedLogText();
    EXPECT_TRUE(AtWorks());
}

} // namespace
