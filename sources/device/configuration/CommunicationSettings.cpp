#include "device/configuration/CommunicationSettings.h"

#include "detection/Port.h"
#include "device/configuration/DeviceSettingsDataBag.h"
#include "toolkit/core/ILogger.h"

namespace Devices {

CommunicationSettings::CommunicationSettings()
    : m_uPortAccessTimeout(3000), m_uProtocolEventPeriod(1000),
      m_pATProtocolConfiguration(new ComCore::ATProtocolConfiguration())
{
}

void CommunicationSettings::LoadFromDataBag(const DeviceSettingsDataBag& bag)
{
    bag.TrySetUint32("PortAccessTimeout", m_uPortAccessTimeout);
    bag.TrySetUint32("ProtocolEventPeriod", m_uProtocolEventPeriod);
}

ConnectionSettings::ConnectionSettings()
    : m_uContext(0), m_uAltContext(0), m_bInitStringWorkaround(false), m_bIPCPCompression(true),
      m_bShouldWaitForDisconnectionOnPowerSuspendOnLinux(true)
{
}

void ConnectionSettings::LoadFromDataBag(const DeviceSettingsDataBag& bag)
{
    bag.TrySetUString("Dial", m_strDial);
    bag.TrySetUint32("Context", m_uContext);
    bag.TrySetUint32("AltContext", m_uAltContext);
    bag.TrySetBool("InitStringWorkaround", m_bInitStringWorkaround);
    bag.TrySetUString("GetUserContext", m_strGetUserContext);
    bag.TrySetString("ConnectionStatus", m_strConnectionStatus);
    bag.TrySetString("ConnectionStatusToken", m_strConnectionStatusToken);
    bag.TrySetString("ConnectionStatusConnecting", m_strConnectionStatusConnecting);
    bag.TrySetString("ConnectionStatusConnected", m_strConnectionStatusConnected);
    bag.TrySetString("ConnectionStatusDisconnected", m_strConnectionStatusDisconnected);
    bag.TrySetString("ConnectionStatusDisconnecting", m_strConnectionStatusDisconnecting);
    bag.TrySetUString("PluginLib", m_strPluginLib);
    bag.TrySetUString("PluginEntry", m_strPluginEntry);
    bag.TrySetUString("NdisPluginLib", m_strNdisPluginLib);
    bag.TrySetUString("NdisPluginEntry", m_strNdisPluginEntry);
    bag.TrySetUString("MbnPluginLib", m_strMbnPluginLib);
    bag.TrySetUString("MbnPluginEntry", m_strMbnPluginEntry);
    bag.TrySetBool("IPCPCompression", m_bIPCPCompression);
    bag.TrySetBool("ShouldWaitForDisconnectionOnPowerSuspendOnLinux",
                   m_bShouldWaitForDisconnectionOnPowerSuspendOnLinux);
}

const TString<wchar_t>& ConnectionSettings::GetPluginLib(unsigned int features) const
{
    if (features & Detection::FeatureMbn)
        return m_strMbnPluginLib;
    if (features & Detection::FeatureNdis)
        return m_strNdisPluginLib;
    return m_strPluginLib;
}

const TString<wchar_t>& ConnectionSettings::GetPluginEntry(unsigned int features) const
{
    if (features & Detection::FeatureMbn)
        return m_strMbnPluginEntry;
    if (features & Detection::FeatureNdis)
        return m_strNdisPluginEntry;
    return m_strPluginEntry;
}

bool ConnectionSettings::GetDialNumber(TString<wchar_t>& out, unsigned int context) const
{
    // The placeholder is "{" and three more characters, whatever they are.
    const size_t c_uPlaceholderLength = 4;
    const size_t brace = m_strDial.find(L'{');
    if (brace == TString<wchar_t>::npos) {
        out = m_strDial;
        return true;
    }
    if (m_strDial.size() - brace < c_uPlaceholderLength) {
        KX_LOG_ERROR("Dial string " << m_strDial << " : its context placeholder is cut off");
        return false;
    }
    TString<wchar_t> dial(m_strDial.substr(0, brace));
    dial.append(TString<wchar_t>(context));
    dial.append(m_strDial, brace + c_uPlaceholderLength, TString<wchar_t>::npos);
    out = dial;
    return true;
}

bool ConnectionSettings::GetDefaultDialNumber(TString<wchar_t>& out) const
{
    return GetDialNumber(out, m_uContext);
}

} // namespace Devices
