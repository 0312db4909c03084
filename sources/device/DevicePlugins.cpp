#include "device/DevicePlugins.h"

#include "device/Device.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

#include <string>

namespace Devices {

const TString<char> NetworkManager::c_strOperatorHive("op");
const TString<char> NetworkManager::c_strLastManualSimKey("lms");
int DeviceManufacturerAPIPluginLoader::s_dummy = 0;

TString<wchar_t> GetPluginFolder()
{
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    return paths ? paths->m_strPluginsPath : TString<wchar_t>();
}

DeviceInfoPlugin::DeviceInfoPlugin(Device& device)
    : CommunicationJob(device.GetParameters()->GetInfoSettings().m_uRefresh), m_device(device), m_uBatteryLevel(0),
      m_bChargerConnected(false), m_uSignalStrength(0), m_bRoaming(false), m_pOperator(new Operator()),
      m_eNetworkType(NetworkTypeUnknown), m_eNetworkMode(NetworkModeNone),
      m_eNetworkSelectionMode(NetworkSelectionModeAutomatic), m_uOperatorSelectionMenu(1),
      m_eRegistrationStatus(RegistrationNone), m_mtxAttached(false), m_bDeviceAttached(true)
{
}

void DeviceInfoPlugin::SendInformationToDevice()
{
    Toolkit::MutexLocker lock(m_mtxAttached);
    if (m_bDeviceAttached)
        m_device.UpdateDeviceInformation();
}

void DeviceInfoPlugin::DetachDevice()
{
    Toolkit::MutexLocker lock(m_mtxAttached);
    m_bDeviceAttached = false;
}

bool DeviceInfoPlugin::IsDeviceAttached() const
{
    Toolkit::MutexLocker lock(m_mtxAttached);
    return m_bDeviceAttached;
}

NetworkManager::Error NetworkManager::SetOperator(OperatorPtr op)
{
    const Error result = DoSetOperator(op);
    // Only a selection the modem accepted is remembered: a failed one would
    // make the next start take a choice for this SIM that never happened.
    if (result != Success)
        return result;
    const bool automatic = !op || op->GetMode() == OperatorModeAutomatic;
    RegisterOperatorMode(automatic);
    return result;
}

void NetworkManager::RegisterOperatorMode(bool automatic)
{
    Preferences::DictionaryPtr hive = m_device.GetPreferences(c_strOperatorHive);
    if (!hive)
        return;
    if (automatic) {
        hive->Delete(c_strLastManualSimKey);
        return;
    }
    const unsigned long long imsi = m_device.GetImsi();
    hive->Set(c_strLastManualSimKey, TString<char>(std::to_string(imsi)));
}

unsigned long long NetworkManager::GetLastManualSimCard() const
{
    Preferences::DictionaryPtr hive = m_device.GetPreferences(c_strOperatorHive);
    if (!hive)
        return 0;
    TString<char> text;
    if (!hive->Get(c_strLastManualSimKey, text))
        return 0;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    unsigned long long imsi = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        imsi = imsi * 10 + static_cast<unsigned long long>(text[i] - '0');
    return imsi;
}

void NetworkManager::ForceDeviceOperator(OperatorPtr op)
{
    m_device.ForceOperator(op);
}

void NetworkManager::ForceDeviceNetworkMode(NetworkMode mode)
{
    m_device.ForceNetworkMode(mode);
}

void NetworkManager::ForceDeviceNetworkSelectionMode(NetworkSelectionMode mode)
{
    m_device.ForceNetworkSelectionMode(mode);
}

NetworkManagerPtr NetworkManager::Create(Device& device)
{
    NetworkManagerPluginLoader loader(device);
    if (loader.Load() == 0)
        return NetworkManagerPtr();
    return loader.GetResults().front();
}

SimAdapterPtr SimAdapter::Create(Device& device)
{
    const InfoSettings& info = device.GetParameters()->GetInfoSettings();
    Toolkit::IPluginLoader<SimAdapter, Device> loader(info.m_strSimPlugin, info.m_strSimEntry, device,
                                                      GetPluginFolder(),
                                                      Toolkit::IPluginLoader<SimAdapter, Device>::PluginName);
    if (loader.Load() == 0)
        return SimAdapterPtr();
    return loader.GetResults().front();
}

DeviceInfoPluginLoader::DeviceInfoPluginLoader(Device& device)
    : Toolkit::IPluginLoader<DeviceInfoPlugin, Device>(device.GetParameters()->GetInfoSettings().m_strInfoPlugin,
                                                       device.GetParameters()->GetInfoSettings().m_strInfoEntry,
                                                       device, GetPluginFolder(), PluginName)
{
}

NetworkManagerPluginLoader::NetworkManagerPluginLoader(Device& device)
    : Toolkit::IPluginLoader<NetworkManager, Device>(device.GetParameters()->GetInfoSettings().m_strNetworkPlugin,
                                                     device.GetParameters()->GetInfoSettings().m_strNetworkEntry,
                                                     device, GetPluginFolder(), PluginName)
{
}

DeviceManufacturerAPIPluginLoader::DeviceManufacturerAPIPluginLoader(Device& device)
    : Toolkit::IPluginLoader<DeviceManufacturerAPI, int>(
          device.GetParameters()->GetDeviceSettings().m_strManufacturerAPIPlugin,
          device.GetParameters()->GetDeviceSettings().m_strManufacturerAPIEntry, s_dummy, GetPluginFolder(),
          PluginName)
{
}

} // namespace Devices
