// The device without a modem: its preferences file, the network plug-in's
// memory of a manual operator choice, the plug-in loaders on the test
// models, the user settings and the information senders.
#include "support/DeviceFixture.h"
#include "device/UserSettings.h"
#include "device/configuration/DriverManager.h"
#include "plugin/DeviceTestPlugin.h"
#include "support/LoadedLibrary.h"
#include "support/LogCapture.h"
#include "toolkit/core/Instance.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace devtest;

namespace {

class DeviceTest : public ::testing::Test
{
protected:
    Devices::ParametersPtr Model(const wchar_t* model)
    {
        return Toolkit::Instance<Devices::DriverManager>()->Find(L"KXTEST", model);
    }

    DeviceWorld world;
};

// A network plug-in whose operator selection answers what the test says.
class ScriptedNetwork : public Devices::NetworkManager
{
public:
    explicit ScriptedNetwork(Devices::Device& d) : Devices::NetworkManager(d) {}
    Error GetOperator(Devices::OperatorPtr&) override { return Refused; }
    Error GetOperators(std::vector<Devices::OperatorPtr>&) override { return Refused; }
    Error SetMode(Devices::NetworkMode) override { return Refused; }
    Error GetMode(Devices::NetworkMode&) override { return Refused; }
    Error GetNetworkSelection(Devices::NetworkSelectionMode&, Devices::NetworkAcquisitionMode&) override
    {
        return Refused;
    }
    Error SetNetworkSelection(Devices::NetworkSelectionMode, Devices::NetworkAcquisitionMode) override
    {
        return Refused;
    }
    Error SetNetworkSelectionAsync(Devices::NetworkSelectionMode, Devices::NetworkAcquisitionMode) override
    {
        return Refused;
    }
    Error DoSetOperator(Devices::OperatorPtr) override { return result; }
    Error result = Success;
};

TEST_F(DeviceTest, PreferencesFileIsNamedAfterTheUid)
{
    Devices::Device device(7);
    EXPECT_TRUE(device.GetPreferences("op"));
    EXPECT_TRUE(Toolkit::PathManager::FileExists(world.m_Data.WFile("7.kxf")));
}

TEST_F(DeviceTest, OnlyAnAcceptedManualSelectionRemembersTheSim)
{
    Devices::Device device(7);
    device.SetImsi(1010123456789ULL);
    ScriptedNetwork network(device);
    Devices::OperatorPtr manual(new Devices::Operator("KX", "KX", "00101", Devices::OperatorStatusAvailable,
                                                      Devices::PlmnUtran));
    Devices::OperatorPtr automatic(new Devices::Operator("KX", Devices::OperatorNameLong,
                                                         Devices::OperatorModeAutomatic, Devices::PlmnUtran));
    struct
    {
        Devices::OperatorPtr op;
        Devices::NetworkManager::Error result;
        unsigned long long before;
        unsigned long long after;
    } cases[] = {
        {manual, Devices::NetworkManager::Success, 0, 1010123456789ULL},
        {Devices::OperatorPtr(), Devices::NetworkManager::Success, 1010123456789ULL, 0},
        {manual, Devices::NetworkManager::Success, 5, 1010123456789ULL},
        {automatic, Devices::NetworkManager::Success, 5, 0},
        {manual, Devices::NetworkManager::Refused, 5, 5},
        {manual, Devices::NetworkManager::Unsupported, 5, 5},
        // The modem refused the choice: nothing to remember.
        {manual, Devices::NetworkManager::Failed, 5, 5},
        {Devices::OperatorPtr(), Devices::NetworkManager::Failed, 5, 5},
    };
    for (const auto& c : cases) {
        Preferences::DictionaryPtr hive = device.GetPreferences("op");
        ASSERT_TRUE(hive);
        if (c.before)
            hive->Set("lms", TString<char>(std::to_string(c.before)));
        else
            hive->Delete("lms");
        network.result = c.result;
        EXPECT_EQ(c.result, network.SetOperator(c.op));
        EXPECT_EQ(c.after, network.GetLastManualSimCard()) << c.result;
    }
    for (const char* text : {"abc", "", "-3"}) {
        device.GetPreferences("op")->Set("lms", TString<char>(text));
        EXPECT_EQ(0ULL, network.GetLastManualSimCard()) << text;
    }
    device.GetPreferences("op")->Set("lms", TString<char>(" 42x"));
    EXPECT_EQ(42ULL, network.GetLastManualSimCard());
}

TEST_F(DeviceTest, PluginsOfTheModelAreLoadedAndUnloadedWithTheirObjects)
{
    Devices::ParametersPtr p = Model(L"KX-DEV");
    ASSERT_TRUE(p);
    Devices::Device device(L"KXTEST", L"KX-DEV", 40, p);
    {
        Devices::NetworkManagerPtr network = Devices::NetworkManager::Create(device);
        Devices::SimAdapterPtr sim = Devices::SimAdapter::Create(device);
        Devices::DeviceInfoPluginLoader loader(device);
        ASSERT_EQ(1, loader.Load());
        ASSERT_TRUE(network);
        ASSERT_TRUE(sim);
        void* handle = dlopen((std::string(KX_DEVICE_PLUGIN_DIR) + "/DeviceTestPlugin.plugin").c_str(),
                              RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(nullptr, handle);
        auto live = reinterpret_cast<int (*)()>(dlsym(handle, "DeviceTestPluginLiveObjects"));
        EXPECT_EQ(3, live());
        dlclose(handle);
    }
    EXPECT_FALSE(kxtest::IsLibraryLoaded(std::string(KX_DEVICE_PLUGIN_DIR) + "/DeviceTestPlugin.plugin"))
        << "the library goes with the last object";

    Devices::Device bare(L"KXTEST", L"KX-DEV-NOPL", 41, Model(L"KX-DEV-NOPL"));
    EXPECT_FALSE(Devices::NetworkManager::Create(bare));
    EXPECT_FALSE(Devices::SimAdapter::Create(bare));
}

TEST_F(DeviceTest, PluginNamesWithWildcardsFromTheDatabaseLoadNothing)
{
    // The test plug-in is in the folder: each of these names would match it.
    Devices::ParametersPtr p = Model(L"KX-DEV-WILD");
    ASSERT_TRUE(p);
    Devices::Device device(L"KXTEST", L"KX-DEV-WILD", 42, p);
    Devices::DeviceInfoPluginLoader loader(device);
    EXPECT_EQ(0, loader.Load());
    EXPECT_FALSE(Devices::NetworkManager::Create(device));
    EXPECT_FALSE(Devices::SimAdapter::Create(device));
    EXPECT_TRUE(kxtest::Log().Contains(L"Refused plug-in name [*TestPlugin.plugin]"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Refused plug-in name [DeviceTest?lugin.plugin]"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Refused plug-in name [DeviceTestPlugin.[p]lugin]"));
}

// The entry names come from the database too: only each kind's own entry
// is looked up. Another kind's entry, a libc function or any other symbol
// of the plug-in's file would be called as the entry; the manufacturer API
// has no entry of its own.
TEST_F(DeviceTest, OnlyEachPluginKindsOwnEntryIsLookedUp)
{
    struct Case
    {
        const char* name;
        std::wstring info, network, sim;
    };
    const Case cases[] = {
        {"another kind's entries", L"GetNetworkPlugin", L"GetSimAdapterPlugin", L"GetDeviceInfoPlugin"},
        {"a libc function", L"abort", L"system", L"exit"},
        {"another symbol of the file", L"DeviceTestPluginLiveObjects", L"DeviceTestPluginLiveObjects", L"_init"},
        {"a case variant", L"getdeviceinfoplugin", L"GetNetworkPlugin ", L" GetSimAdapterPlugin"},
        {"none", L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Devices::ParametersPtr p = Model(L"KX-DEV");
        ASSERT_TRUE(p);
        auto& info = const_cast<Devices::InfoSettings&>(p->GetInfoSettings());
        info.m_strInfoEntry = c.info;
        info.m_strNetworkEntry = c.network;
        info.m_strSimEntry = c.sim;
        Devices::Device device(L"KXTEST", L"KX-DEV", 40, p);
        Devices::DeviceInfoPluginLoader loader(device);
        EXPECT_EQ(0, loader.Load());
        EXPECT_FALSE(Devices::NetworkManager::Create(device));
        EXPECT_FALSE(Devices::SimAdapter::Create(device));
        EXPECT_TRUE(kxtest::Log().Contains(L"Refused information plug-in entry [" + c.info +
                                           L"] of DeviceTestPlugin.plugin"));
        EXPECT_TRUE(kxtest::Log().Contains(L"Refused network plug-in entry [" + c.network +
                                           L"] of DeviceTestPlugin.plugin"));
        EXPECT_TRUE(kxtest::Log().Contains(L"Refused SIM plug-in entry [" + c.sim + L"] of DeviceTestPlugin.plugin"));
    }

    Devices::ParametersPtr p = Model(L"KX-DEV");
    ASSERT_TRUE(p);
    auto& settings = const_cast<Devices::DeviceSettings&>(p->GetDeviceSettings());
    settings.m_strManufacturerAPIPlugin = L"DeviceTestPlugin.plugin";
    settings.m_strManufacturerAPIEntry = L"GetDeviceInfoPlugin";
    Devices::Device device(L"KXTEST", L"KX-DEV", 40, p);
    device.InitializeManufacturerApi();
    EXPECT_TRUE(kxtest::Log().Contains(
        L"Refused manufacturer API plug-in entry [GetDeviceInfoPlugin] of DeviceTestPlugin.plugin"));
    EXPECT_EQ(nullptr, dlopen((std::string(KX_DEVICE_PLUGIN_DIR) + "/DeviceTestPlugin.plugin").c_str(),
                              RTLD_NOW | RTLD_NOLOAD));
    device.ReleaseManufacturerApi();
}

TEST_F(DeviceTest, UserSettingsPersistAndStartFalse)
{
    Devices::UserSettingsPtr settings = Toolkit::Instance<Devices::UserSettings>();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->IsSetOperatorToAutoOnRestart());
    EXPECT_FALSE(settings->IsSetNetworkTypeToAutoOnRestart());
    EXPECT_TRUE(settings->SetNetworkTypeToAutoOnRestart(true));
    EXPECT_TRUE(Devices::UserSettings().IsSetNetworkTypeToAutoOnRestart());
    EXPECT_FALSE(settings->IsSetOperatorToAutoOnRestart());
    EXPECT_TRUE(settings->SetNetworkTypeToAutoOnRestart(false));
    EXPECT_FALSE(settings->IsSetNetworkTypeToAutoOnRestart());
}

TEST_F(DeviceTest, JobsNeedAChannelThatCoversThem)
{
    Devices::Device device(7);
    EXPECT_FALSE(device.AddOperation(Devices::CommunicationJobPtr(), true));
    EXPECT_FALSE(device.AddOperation(RecordingJobPtr(new RecordingJob(0x10000)), false));
    world.table.Serial(600, "/dev/null", 0x100000);
    device.AddPortToCommunicationChannel(600, 0x100000);
    EXPECT_EQ(1u, device.GetChannelCount());
    EXPECT_FALSE(device.AddOperation(RecordingJobPtr(new RecordingJob(0x10000)), false));
    RecordingJobPtr ndis(new RecordingJob(0x100000));
    EXPECT_TRUE(device.AddOperation(ndis, false));
    device.RemovePortFromCommunicationChannel(600);
    EXPECT_EQ(0u, device.GetChannelCount());
    EXPECT_FALSE(device.HasChannels());
}

// Channels over scripted modems' ports.
class DeviceChannelsPtyTest : public DeviceTest
{
};

TEST_F(DeviceChannelsPtyTest, MultiplexedModelGetsOneChannelPerGroupSharingItsQueues)
{
    Devices::ParametersPtr p = StandardParameters();
    const_cast<Devices::DeviceSettings&>(p->GetDeviceSettings()).m_bMultiplex = true;
    Devices::Device device(L"KXTEST", L"KX-DEV", 7, p);
    kxtest::ScriptedModem modems[3];
    for (unsigned short port : {600, 601, 602}) {
        world.table.Serial(port, modems[port - 600].Path(), 0x100000);
        Detection::PortLock record(*world.table, port);
        record->info.multiplexGroup = port == 602 ? 2 : 1;
    }
    for (unsigned short port : {600, 601, 602})
        device.AddPortToCommunicationChannel(port, 0x100000);
    EXPECT_EQ(2u, device.GetChannelCount());
    // Group 2's own job reaches group 2's channel through the shared queues.
    RecordingJobPtr second(new RecordingJob(0x100000, 2));
    ASSERT_TRUE(device.AddOperation(second, false));
    EXPECT_TRUE(second->WaitEnded(10000));
    EXPECT_EQ(std::vector<int>{602}, second->Ports());

    device.RemovePortFromCommunicationChannel(600);
    EXPECT_EQ(2u, device.GetChannelCount()) << "group 1 keeps port 601";
    device.RemovePortFromCommunicationChannel(602);
    EXPECT_EQ(1u, device.GetChannelCount());
    // A port the table does not know gets no slot.
    device.AddPortToCommunicationChannel(900, 0x100000);
    EXPECT_EQ(1u, device.GetChannelCount());
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to access data for port : 900"));
}

} // namespace
