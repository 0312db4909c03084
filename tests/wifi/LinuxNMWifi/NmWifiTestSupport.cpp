#include "NmWifiTestSupport.h"

#include "wifi/PluginsHelper.h"

#include "support/LogCapture.h"
#include "support/WifiTestSupport.h"

namespace nmtest {

Wifi::Delays DelaysScope::Fast()
{
    return kxwifitest::DelaysScope::Fast();
}

std::string Fixture(const std::string& name)
{
    return std::string(KX_TEST_SOURCE_DIR) + "/tests/data/nmwifi/" + name;
}

std::string OwnPackageDatabase()
{
    return Fixture(KX_NM_BUILD == 7 ? "debian-lenny.available" : "debian-squeeze.available");
}

std::string OtherPackageDatabase()
{
    return Fixture(KX_NM_BUILD == 7 ? "debian-squeeze.available" : "debian-lenny.available");
}

PackageDatabaseScope::PackageDatabaseScope(const std::string& path)
    : m_strPrevious(Wifi::PluginsHelper::GetPackageDatabase())
{
    Set(path);
}

PackageDatabaseScope::~PackageDatabaseScope()
{
    Wifi::PluginsHelper::SetPackageDatabase(m_strPrevious);
}

void PackageDatabaseScope::Set(const std::string& path)
{
    Wifi::PluginsHelper::SetPackageDatabase(path);
}

std::string BuildVersion()
{
    return KX_NM_BUILD == 7 ? "0.7" : "0.8";
}

void EventRecorder::OnConnectionStatusChanged(const TString<char>& devicePath, Wifi::ConnectionStatus status)
{
    Add("status " + std::string(devicePath) + " " + std::to_string(static_cast<unsigned int>(status)));
}

void EventRecorder::OnActiveConnectionStateChanged(const TString<char>& path,
                                                   LinuxNMWifi::ActiveConnectionStatus state)
{
    Add("active " + std::string(path) + " " + std::to_string(static_cast<unsigned int>(state)));
}

NmFixture::NmFixture() {}

NmFixture::~NmFixture()
{
    m_Plugin.Release();
}

kxtest::NmModel NmFixture::Model(const std::vector<kxtest::NmAccessPoint>& accessPoints)
{
    kxtest::NmModel model;
    model.version = BuildVersion();
    model.devices.push_back(kxtest::NmDevice::Wireless("wlan0", accessPoints));
    return model;
}

void NmFixture::StartFake(const kxtest::NmModel& model, const std::vector<std::string>& services)
{
    m_pNm.reset(new kxtest::NetworkManagerFake(m_BusFolder.Path(), model));
    m_Folders.Environment().Env().Set("DBUS_SYSTEM_BUS_ADDRESS", m_pNm->Address());
    ASSERT_TRUE(m_pNm->Start(services)) << m_pNm->Log();
}

void NmFixture::StartPlugin(size_t devices)
{
    ASSERT_TRUE(m_Plugin.Initialize());
    m_bStarted = true;
    ASSERT_TRUE(WaitForRule({"path='/org/freedesktop/NetworkManager'", "interface='org.freedesktop.NetworkManager'"}));
    ASSERT_TRUE(
        WaitForRule({"path='/org/freedesktop/NetworkManagerSettings'", "interface='org.freedesktop.NetworkManagerSettings'"}));
    for (size_t i = 0; i < devices; ++i)
        ASSERT_TRUE(WaitForDevice(i));
}

LinuxNMWifi::DBusApiWrapper& NmFixture::Wrapper()
{
    return *LinuxNMWifi::DBusApiWrapper::GetInstance();
}

EventRecorderPtr NmFixture::Record()
{
    EventRecorderPtr recorder(new EventRecorder);
    Wrapper().AddListener(recorder);
    return recorder;
}

bool NmFixture::WaitForDevice(size_t index)
{
    return WaitForRule({"path='" + m_pNm->DevicePath(index) + "'", "interface='org.freedesktop.NetworkManager.Device'"});
}

bool NmFixture::WaitForRule(const std::vector<std::string>& parts)
{
    return m_pNm->Matches().WaitForRule(parts);
}

size_t NmFixture::LogCount(const std::wstring& text)
{
    size_t n = 0;
    for (const std::wstring& line : kxtest::Log().Lines())
        n += line.find(text) != std::wstring::npos;
    return n;
}

} // namespace nmtest
