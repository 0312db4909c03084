// The built plug-in file as the device core uses it: the scripted modem
// (the generic model of the sample database) is found on a port, the real
// device manager initialises it, the device's loaders load
// DeviceInfoLib.plugin from the build's plug-in folder, and its three
// objects work through the device: information reaching the device
// listeners, flight mode, the operator list and selection, the SIM.
#include "support/DeviceFixture.h"

#include "support/Gate.h"
#include "support/LoadedLibrary.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

using namespace devtest;

namespace {

const unsigned long long c_uSerial = 353270040000001ULL;
const unsigned long long c_uImsi = 1010123456789ULL;
// The generic model polls every 5 s and has no refresh token: a change
// reaches the device at the next period.
const std::chrono::milliseconds c_NextCycle(20000);

class DeviceInfoLibPtyTest : public ::testing::Test
{
protected:
    // The fixture's plug-in folder is the build's (see CMakeLists.txt).
    DeviceInfoLibPtyTest()
    {
        modem.WithState([](kxtest::ModemState& st) { st.rssi = 20; });
    }

    Devices::DevicePtr Start()
    {
        world.Plug(3, modem, c_uSerial, L"KX-100");
        world.Manager().OnPortFound(3);
        Devices::DevicePtr device = world.Manager().GetDevice(c_uSerial);
        if (device)
            world.listener->WaitFor("completed");
        return device;
    }

    kxtest::ScriptedModem modem;
    DeviceWorld world;
};

bool Sent(kxtest::ScriptedModem& modem, const std::string& command)
{
    for (const auto& c : modem.Commands())
        if (c == command)
            return true;
    return false;
}

} // namespace

TEST_F(DeviceInfoLibPtyTest, InformationFromThePluginReachesTheDeviceAndItsListeners)
{
    Devices::DevicePtr device = Start();
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->GetInfoPlugin()) << "DeviceInfoLib.plugin loaded from the plug-in folder";
    EXPECT_TRUE(device->GetNetworkManager());
    EXPECT_TRUE(device->GetSimAdapter());
    EXPECT_EQ(c_uImsi, device->GetImsi());

    // +CSQ 20 on the generic scale; +COPS? names the operator.
    ASSERT_TRUE(kxtest::WaitFor([&] {
        Devices::OperatorPtr op = device->GetOperator();
        return device->GetSignalStrength() > 0 && op && op->GetName() == "KX Network";
    }));
    EXPECT_TRUE(world.listener->WaitFor("info"));
    const unsigned int signal = device->GetSignalStrength();
    EXPECT_FALSE(device->IsRoaming());
    EXPECT_EQ(Devices::NetworkModeFull, device->GetNetworkMode());

    // The modem registers as roaming and its signal drops: the next cycle
    // tells the listeners.
    const size_t before = world.listener->Count("info");
    modem.WithState([](kxtest::ModemState& st) { st.rssi = 5; });
    modem.SetRegistration(5);
    EXPECT_TRUE(kxtest::WaitFor([&] { return device->IsRoaming(); }, c_NextCycle));
    EXPECT_LT(device->GetSignalStrength(), signal);
    EXPECT_TRUE(kxtest::WaitFor([&] { return world.listener->Count("info") > before; }));
}

TEST_F(DeviceInfoLibPtyTest, FlightModeOnAndOff)
{
    Devices::DevicePtr device = Start();
    ASSERT_TRUE(device);
    Devices::NetworkManagerPtr manager = device->GetNetworkManager();
    ASSERT_TRUE(manager);

    EXPECT_EQ(Devices::NetworkManager::Success, manager->SetMode(Devices::NetworkModeFlight));
    EXPECT_EQ(Devices::NetworkModeFlight, device->GetNetworkMode()) << "stored at once";
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ(4, st.functionality); });
    Devices::NetworkMode mode = Devices::NetworkModeNone;
    EXPECT_EQ(Devices::NetworkManager::Success, manager->GetMode(mode));
    EXPECT_EQ(Devices::NetworkModeFlight, mode);

    EXPECT_EQ(Devices::NetworkManager::Success, manager->SetMode(Devices::NetworkModeFull));
    EXPECT_EQ(Devices::NetworkModeFull, device->GetNetworkMode());
    EXPECT_EQ(Devices::NetworkManager::Success, manager->GetMode(mode));
    EXPECT_EQ(Devices::NetworkModeFull, mode);
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ(1, st.functionality); });

    // The generic model has no selection commands: nothing sent.
    modem.ClearRecord();
    Devices::NetworkSelectionMode selection;
    Devices::NetworkAcquisitionMode acquisition;
    EXPECT_EQ(Devices::NetworkManager::Refused, manager->GetNetworkSelection(selection, acquisition));
    EXPECT_EQ(Devices::NetworkManager::Refused,
              manager->SetNetworkSelection(Devices::NetworkSelectionMode2G, Devices::NetworkAcquisitionMode2G));
    for (const auto& c : modem.Commands())
        EXPECT_EQ(std::string::npos, c.find("COPS=")) << c;
}

// What the network type screen offers is what the model can set: nothing
// on the generic model, all three choices on the selection test model; a
// choice the model has no number for is refused, nothing sent in its
// place (automatic used to go out, told as the choice taken).
TEST_F(DeviceInfoLibPtyTest, ANetworkTypeTheModelHasNoNumberForIsRefused)
{
    const Devices::NetworkSelectionMode modes[] = {Devices::NetworkSelectionModeAutomatic,
                                                   Devices::NetworkSelectionMode3G, Devices::NetworkSelectionMode2G};
    Devices::DevicePtr generic = Start();
    ASSERT_TRUE(generic && generic->GetParameters());
    for (Devices::NetworkSelectionMode mode : modes)
        EXPECT_FALSE(generic->GetParameters()->CanSetNetworkSelection(mode)) << mode;
    world.Manager().OnPortLost(3);
    ASSERT_TRUE(kxtest::WaitFor([&] { return !world.Manager().GetDevice(c_uSerial); }));
    generic = Devices::DevicePtr();

    kxtest::ScriptedModem netsel;
    netsel.WithState([](kxtest::ModemState& st) { st.model = "KX-NETSEL"; });
    world.Plug(4, netsel, c_uSerial + 1, L"KX-NETSEL");
    world.Manager().OnPortFound(4);
    Devices::DevicePtr device = world.Manager().GetDevice(c_uSerial + 1);
    ASSERT_TRUE(device && device->GetParameters());
    world.listener->WaitFor("completed");
    for (Devices::NetworkSelectionMode mode : modes)
        EXPECT_TRUE(device->GetParameters()->CanSetNetworkSelection(mode)) << mode;

    // The model loses its number for 2G only.
    Devices::InfoSettings& info = const_cast<Devices::InfoSettings&>(device->GetParameters()->GetInfoSettings());
    info.m_NetworkSelectionModes.erase(Devices::NetworkSelectionMode2G);
    EXPECT_FALSE(device->GetParameters()->CanSetNetworkSelection(Devices::NetworkSelectionMode2G));
    netsel.ClearRecord();
    Devices::NetworkManagerPtr manager = device->GetNetworkManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(Devices::NetworkManager::Refused,
              manager->SetNetworkSelection(Devices::NetworkSelectionMode2G, Devices::NetworkAcquisitionModeAutomatic));
    for (const auto& c : netsel.Commands())
        EXPECT_EQ(std::string::npos, c.find("SYSCFG=")) << c;
    EXPECT_EQ(Devices::NetworkSelectionModeAutomatic, device->GetNetworkSelectionMode());
    EXPECT_EQ(Devices::NetworkManager::Success,
              manager->SetNetworkSelection(Devices::NetworkSelectionMode3G, Devices::NetworkAcquisitionModeAutomatic));
    EXPECT_TRUE(Sent(netsel, "AT^SYSCFG=2,0,3FFFFFFF,1,2"));
    EXPECT_EQ(Devices::NetworkSelectionMode3G, device->GetNetworkSelectionMode());
}

TEST_F(DeviceInfoLibPtyTest, OperatorScanAndSelectionRecordedForTheSim)
{
    Devices::DevicePtr device = Start();
    ASSERT_TRUE(device);
    Devices::NetworkManagerPtr manager = device->GetNetworkManager();
    ASSERT_TRUE(manager);

    std::vector<Devices::OperatorPtr> list;
    ASSERT_EQ(Devices::NetworkManager::Success, manager->GetOperators(list));
    Devices::OperatorPtr barred, other;
    for (const auto& op : list) {
        if (op->GetNumericName() == "00103")
            barred = op;
        if (op->GetNumericName() == "00102")
            other = op;
    }
    ASSERT_TRUE(barred && other) << list.size() << " operators";
    EXPECT_EQ(Devices::OperatorStatusForbidden, barred->GetStatus());

    // The barred network refuses: the device keeps its operator and no
    // choice by hand is remembered for the SIM.
    // (The information cycle may replace the operator object meanwhile:
    // compare the network, not the object.)
    const Devices::OperatorPtr current = device->GetOperator();
    ASSERT_TRUE(current);
    EXPECT_EQ(Devices::NetworkManager::Failed, manager->SetOperator(barred));
    ASSERT_TRUE(device->GetOperator());
    EXPECT_EQ(current->GetNumericName(), device->GetOperator()->GetNumericName());
    EXPECT_EQ(0ULL, manager->GetLastManualSimCard());

    EXPECT_EQ(Devices::NetworkManager::Success, manager->SetOperator(other));
    ASSERT_TRUE(device->GetOperator());
    EXPECT_EQ("Other Net", device->GetOperator()->GetName());
    EXPECT_EQ(Devices::OperatorModeManual, device->GetOperator()->GetMode());
    EXPECT_EQ(c_uImsi, manager->GetLastManualSimCard());
    EXPECT_TRUE(Sent(modem, "AT+COPS=1,2,\"00102\",0")) << modem.ReceivedText();

    EXPECT_EQ(Devices::NetworkManager::Success, manager->SetOperator(Devices::OperatorPtr()));
    EXPECT_EQ(Devices::OperatorModeAutomatic, device->GetOperator()->GetMode());
    EXPECT_EQ(0ULL, manager->GetLastManualSimCard());
}

TEST_F(DeviceInfoLibPtyTest, SimIdentityWithAndWithoutOwnNumber)
{
    Devices::DevicePtr device = Start();
    ASSERT_TRUE(device);
    Devices::SimAdapterPtr sim = device->GetSimAdapter();
    ASSERT_TRUE(sim);

    TString<wchar_t> iccid, msisdn;
    EXPECT_EQ(0u, sim->GetICCID(iccid));
    EXPECT_EQ(L"89010100000000000000", iccid);
    EXPECT_EQ(0u, sim->GetMSISDN(msisdn));
    EXPECT_EQ(L"+15551234567", msisdn);

    // A SIM without a stored number: +CNUM answers OK alone.
    modem.WithState([](kxtest::ModemState& st) { st.msisdn.clear(); });
    msisdn = L"stale";
    EXPECT_EQ(3u, sim->GetMSISDN(msisdn));
    EXPECT_TRUE(msisdn.empty());
}

namespace {

// A job that holds the device and lets it go while it runs on the device's
// own channel, once the test opens its gate.
class DeviceDroppingJob : public devtest::RecordingJob
{
public:
    explicit DeviceDroppingJob(Devices::DevicePtr device) : devtest::RecordingJob(0x10000), m_pDevice(device) {}
    void DoOperation() override
    {
        devtest::RecordingJob::DoOperation();
        m_pDevice = Devices::DevicePtr();
        // The plug-in's objects go with the device, the waiting
        // information job among them: its library is no longer mapped.
        m_bLibraryGone = !kxtest::IsLibraryLoaded(std::string(KX_DEVICE_PLUGIN_DIR) + "/DeviceInfoLib.plugin");
        m_bDone = true;
    }
    Devices::DevicePtr m_pDevice;
    std::atomic<bool> m_bLibraryGone{false};
    std::atomic<bool> m_bDone{false};
};

} // namespace

TEST_F(DeviceInfoLibPtyTest, DeviceReleasedOnItsChannelWhileItsInformationJobWaits)
{
    Devices::DevicePtr device = Start();
    ASSERT_TRUE(device);
    ASSERT_TRUE(kxtest::WaitFor([&] { return device->GetSignalStrength() != 0; }, c_NextCycle))
        << "the information job ran once and waits for its next period";
    devtest::Gate gate;
    gate.Close();
    Toolkit::smart_ptr<DeviceDroppingJob> job(new DeviceDroppingJob(device));
    job->m_pGate = &gate;
    // Whatever fails below, the job does not wait on this test's gate.
    std::shared_ptr<void> cleanup(nullptr, [&](void*) {
        gate.Open();
        job->WaitEnded(30000);
    });
    ASSERT_TRUE(device->AddOperation(job, true));
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    // From here on the job holds the device's last reference.
    world.Release();
    device = Devices::DevicePtr();
    gate.Open();
    ASSERT_TRUE(kxtest::WaitFor([&] { return job->m_bDone.load(); }));
    EXPECT_TRUE(job->m_bLibraryGone.load()) << "the queued information job outlived its device";
    EXPECT_FALSE(kxtest::Log().Contains(L"released on its own job thread"));
}

// A retried initialisation that failed took the port out of the device's
// only channel, and the channel went with the information job queued in
// it; the next initialisation builds a new channel, and the information job
// runs there again (it was taken for queued and never ran again).
TEST_F(DeviceInfoLibPtyTest, InformationRunsAgainOnTheChannelOfARetriedInitialisation)
{
    Devices::DevicePtr device = Start();
    ASSERT_TRUE(device);
    ASSERT_TRUE(modem.WaitForCommand("AT+CSQ", 20000)) << "the information job runs";
    Devices::DeviceInfoPluginPtr before = device->GetInfoPlugin();

    // The SIM asks for its PIN and the user cancels.
    modem.WithState([](kxtest::ModemState& st) { st.pinState = "SIM PIN"; });
    EXPECT_FALSE(world.Manager().ReinitializeDevice(c_uSerial));
    EXPECT_EQ(0u, device->GetChannelCount());
    EXPECT_FALSE(device->IsInfoPluginQueued());
    EXPECT_TRUE(before->IsCancelRequested()) << "the old job never runs again";
    before = Devices::DeviceInfoPluginPtr();

    modem.WithState([](kxtest::ModemState& st) { st.pinState = "READY"; });
    ASSERT_TRUE(world.Manager().ReinitializeDevice(c_uSerial));
    EXPECT_EQ(1u, device->GetChannelCount());
    EXPECT_TRUE(device->IsInfoPluginQueued());
    modem.ClearRecord();
    EXPECT_TRUE(modem.WaitForCommand("AT+CSQ", 20000)) << "the information job runs on the new channel";
}
