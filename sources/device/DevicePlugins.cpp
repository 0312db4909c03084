#include "device/DevicePlugins.h"

#include "device/Device.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

#include <string>

namespace Devices {

const TString<char> NetworkManager::c_strOperatorHive("op");
const TString<char> NetworkManager::c_strLastManualSimKey("lms");
int DeviceManufacturerAPIPluginLoader::s_dummy = 0;

namespace {

// The entry each device plug-in kind exports. The names come from the
// device database; any other would be looked up in the plug-in file and
// called as this kind's entry (another kind's entry, or a libc function
// such as abort or system, resolves there too). The manufacturer API has no
// entry of its own: whatever the database names for it is refused.
const wchar_t* const c_szInfoEntry = L"GetDeviceInfoPlugin";
const wchar_t* const c_szNetworkEntry = L"GetNetworkPlugin";
const wchar_t* const c_szSimEntry = L"GetSimAdapterPlugin";

// `pattern` when `entry` is the one `accepted` (null: none is), else an
// empty pattern, with which the loader loads nothing.
TString<wchar_t> CheckedPattern(const TString<wchar_t>& pattern, const TString<wchar_t>& entry,
                                const wchar_t* accepted, const char* kind)
{
    if (pattern.empty() || (accepted && entry == accepted))
        return pattern;
    KX_LOG_ERROR("Refused " << kind << " plug-in entry [" << entry << "] of " << pattern);
    return TString<wchar_t>();
}

TString<wchar_t> InfoPattern(Device& device)
{
    const InfoSettings& info = device.GetParameters()->GetInfoSettings();
    return CheckedPattern(info.m_strInfoPlugin, info.m_strInfoEntry, c_szInfoEntry, "information");
}

TString<wchar_t> NetworkPattern(Device& device)
{
    const InfoSettings& info = device.GetParameters()->GetInfoSettings();
    return CheckedPattern(info.m_strNetworkPlugin, info.m_strNetworkEntry, c_szNetworkEntry, "network");
}

TString<wchar_t> SimPattern(Device& device)
{
    const InfoSettings& info = device.GetParameters()->GetInfoSettings();
    return CheckedPattern(info.m_strSimPlugin, info.m_strSimEntry, c_szSimEntry, "SIM");
}

TString<wchar_t> ManufacturerAPIPattern(Device& device)
{
    const DeviceSettings& settings = device.GetParameters()->GetDeviceSettings();
    return CheckedPattern(settings.m_strManufacturerAPIPlugin, settings.m_strManufacturerAPIEntry, nullptr,
                          "manufacturer API");
}

} // namespace

TString<wchar_t> GetPluginFolder()
{
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    return paths ? paths->m_strPluginsPath : TString<wchar_t>();
}

DeviceInfoPlugin::DeviceInfoPlugin(Device& device)
    : CommunicationJob(device.GetParameters()->GetInfoSettings().m_uRefresh), m_device(device), m_uBatteryLevel(c_uBatteryLevelUnknown),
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
    Toolkit::IPluginLoader<SimAdapter, Device> loader(SimPattern(device), c_szSimEntry, device, GetPluginFolder(),
                                                      Toolkit::IPluginLoader<SimAdapter, Device>::PluginName);
    if (loader.Load() == 0)
        return SimAdapterPtr();
    return loader.GetResults().front();
}

// A refused entry leaves the pattern empty: Load then logs and loads
// nothing.
DeviceInfoPluginLoader::DeviceInfoPluginLoader(Device& device)
    : Toolkit::IPluginLoader<DeviceInfoPlugin, Device>(InfoPattern(device), c_szInfoEntry, device, GetPluginFolder(),
                                                       PluginName)
{
}

NetworkManagerPluginLoader::NetworkManagerPluginLoader(Device& device)
    : Toolkit::IPluginLoader<NetworkManager, Device>(NetworkPattern(device), c_szNetworkEntry, device,
                                                     GetPluginFolder(), PluginName)
{
}

DeviceManufacturerAPIPluginLoader::DeviceManufacturerAPIPluginLoader(Device& device)
    : Toolkit::IPluginLoader<DeviceManufacturerAPI, int>(
          ManufacturerAPIPattern(device), device.GetParameters()->GetDeviceSettings().m_strManufacturerAPIEntry,
          s_dummy, GetPluginFolder(), PluginName)
{
}

} // namespace Devices
