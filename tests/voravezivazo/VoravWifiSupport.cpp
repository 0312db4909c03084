#include "VoravWifiSupport.h"


#include "support/Wait.h"

#include <gtest/gtest.h>

namespace kxvoravtest {

const char* const c_TestWifiPlugin = "KxTestLinuxNM07Wifi.so.plugin";

namespace {

std::vector<std::string> WithWifiPlugin(std::vector<std::string> plugins)
{
    plugins.push_back(c_TestWifiPlugin);
    return plugins;
}

} // namespace

VoravWifiEnvironment::VoravWifiEnvironment(const std::vector<std::string>& plugins,
                                           const VoravEzivazo::ManagerDelays& delays)
    : m_Plugins(WithWifiPlugin(plugins)), m_Wifi(m_Plugins.Path()), m_Vorav(delays)
{
}

void VoravWifiEnvironment::Pass()
{
    kxwifitest::World& world = WifiWorld();
    // The reports of a pass follow its start on the discovery thread: a
    // second pass, asked for once the first has begun, ends them.
    for (int round = 0; round < 2; ++round) {
        const int before = world.Passes();
        WifiManager().RescanNetworks();
        ASSERT_TRUE(kxtest::WaitFor([&] { return world.Passes() > before; }));
    }
}

void VoravWifiEnvironment::StartWifi(const std::vector<kxwifitest::WorldNetwork>& networks)
{
    WifiWorld().SetAdapters({"wlan0"});
    for (const kxwifitest::WorldNetwork& n : networks)
        WifiWorld().SetNetwork(n);
    ASSERT_TRUE(WifiManager().Start());
    for (const kxwifitest::WorldNetwork& n : networks)
        ASSERT_TRUE(kxtest::WaitFor([&] { return static_cast<bool>(WifiManager().GetNetwork(n.ssid)); }));
}

} // namespace kxvoravtest
