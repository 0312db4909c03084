// The Wi-Fi library's module and its fixed values: the singletons it makes
// and drops, the plug-in's pattern and entry, the delays the program waits.
#include "wifi/ConnectionProfilesManager.h"
#include "wifi/ConnectionStatisticsManager.h"
#include "wifi/Delays.h"
#include "wifi/Discovery.h"
#include "wifi/NetworkManager.h"
#include "wifi/PluginsHelper.h"
#include "wifi/WifiModule.h"

#include "support/ProgramFoldersScope.h"
#include "support/SingletonScope.h"

#include <gtest/gtest.h>

namespace {

using namespace Wifi;

// Runs the module's set-up and tear-down twice each and pins the constants the library is built
// with. The four singleton slots start out null, so whatever is found in them after Initialize was
// made by it. The second test reads the plug-in names and compares a fresh set of delays with the
// shared one.
TEST(WifiModuleTest, InitializeMakesTheFourSingletonsOnceAndReleaseDropsThem)
{
    kxtest::ProgramFoldersScope folders;
    kxtest::SingletonScope<Discovery> discovery(nullptr);
    kxtest::SingletonScope<NetworkManager> manager(nullptr);
    kxtest::SingletonScope<ConnectionProfilesManager> profiles(nullptr);
    kxtest::SingletonScope<ConnectionStatisticsManager> statistics(nullptr);
    ASSERT_TRUE(WifiModuleInstance());
    WifiModule& module = *WifiModuleInstance();

    module.Initialize();
    ASSERT_TRUE(Discovery::s_pInstance && NetworkManager::s_pInstance && ConnectionProfilesManager::s_pInstance &&
                ConnectionStatisticsManager::s_pInstance);
    // The raw address is kept because a second Initialize must leave the existing object in place;
    // a replacement would break pointers already handed out.
    NetworkManager* first = NetworkManager::s_pInstance->get();
    module.Initialize();
    EXPECT_EQ(first, NetworkManager::s_pInstance->get());
    // Nothing started: the discovery waits for the manager's Start.
    EXPECT_FALSE((*Discovery::s_pInstance)->IsRunning());
    EXPECT_EQ(NetworkAdapter::Unavailable, (*NetworkManager::s_pInstance)->GetAdapterState());

    module.Release();
    EXPECT_FALSE(Discovery::s_pInstance || NetworkManager::s_pInstance || ConnectionProfilesManager::s_pInstance ||
                 ConnectionStatisticsManager::s_pInstance);
    // With all four already gone, another Release must simply do nothing.
    module.Release();
}

TEST(WifiModuleTest, FixedValues)
{
    EXPECT_EQ(L"*LinuxNM??Wifi.so.plugin", std::wstring(PluginsHelper::GetPluginLib()));
    // This must match the exported C function of the plug-in, as in TestWifiPlugin.cpp, because it
    // is looked up by name.
    EXPECT_EQ(L"GetWifiPlugin", std::wstring(PluginsHelper::GetEntryPoint()));
    EXPECT_EQ(0u, *PluginsHelper::GetDumbInteger());
    // What the program waits unless a test changes it.
    const Delays program;
    EXPECT_EQ(15000u, program.discoveryIdleWait);
    EXPECT_EQ(500u, program.connectPoll);
    EXPECT_EQ(120000u, program.jobEndWait);
    EXPECT_EQ(1500u, program.loginTryWait);
    EXPECT_EQ(2000u, program.loginRetryWait);
    EXPECT_EQ(1500u, program.logoffRetryWait);
    EXPECT_EQ(1000u, program.gatewayDelayPerMille);
    EXPECT_EQ(15000u, Delays::Get().discoveryIdleWait);
    // At 1000 per mille the gateway's delay passes unchanged: 5000 * 1000 / 1000 = 5000.
    EXPECT_EQ(5000u, Delays::GatewayDelay(5000));
}

} // namespace
