// The network choice beside the Wi-Fi library: the Wi-Fi library's own test
// environment (the test Wi-Fi plug-in and its world, the Wi-Fi singletons,
// fast Wi-Fi delays, the thread pool and a system notification manager),
// with a plug-in folder of the test's own that holds the test Wi-Fi plug-in
// and the network choice's plug-ins the test names, and the network
// choice's singletons.
#pragma once

#include "VoravTestSupport.h"
#include "support/WifiTestSupport.h"

namespace kxvoravtest {

// The test Wi-Fi plug-in's file (one of its two builds).
extern const char* const c_TestWifiPlugin;

class VoravWifiEnvironment
{
public:
    explicit VoravWifiEnvironment(const std::vector<std::string>& plugins,
                                  const VoravEzivazo::ManagerDelays& delays = FastDelays());

    VoravEzivazo::VoravEzivazoManager& Manager() { return m_Vorav.Manager(); }
    VoravEzivazo::NetworkStatisticsManager& Statistics() { return m_Vorav.Statistics(); }
    kxwifitest::WifiEnvironment& Wifi() { return m_Wifi; }
    Wifi::NetworkManager& WifiManager() { return m_Wifi.Manager(); }
    kxwifitest::World& WifiWorld() { return m_Wifi.TheWorld(); }
    kxtest::ProgramFoldersScope& Folders() { return m_Wifi.Folders(); }
    // The plug-in folder the loaders use.
    const std::string& PluginPath() const { return m_Plugins.Path(); }
    TestStrategy& Strategy() { return m_Vorav.Strategy(); }
    TestMonitor& Monitor(VoravEzivazo::NetworkTechnology technology) { return m_Vorav.Monitor(technology); }

    // Starts the Wi-Fi manager with these networks in range and waits until
    // it has reported each.
    void StartWifi(const std::vector<kxwifitest::WorldNetwork>& networks);
    // Runs a discovery pass now and waits until its reports are out.
    void Pass();

private:
    PluginFolder m_Plugins;
    kxwifitest::WifiEnvironment m_Wifi;
    VoravSingletons m_Vorav;
};

} // namespace kxvoravtest
