#include "voravezivazo/Network.h"

#include "voravezivazo/VoravEzivazoManager.h"
#include "toolkit/core/UTF8.h"

namespace VoravEzivazo {

const TString<char> Network::c_strProfileKey("prf");

Network::Network(const TString<wchar_t>& key, const TString<wchar_t>& deviceName, const TString<wchar_t>& name,
                 NetworkType type, NetworkProtection protection, unsigned int linkQuality, bool roaming, bool hidden)
    : m_mutex(false), m_name(name), m_deviceName(deviceName), m_linkQuality(linkQuality), m_roaming(roaming),
      m_hidden(hidden), m_limitedConnectivity(false), m_type(type), m_protection(protection), m_key(key),
      m_status(Disconnected), m_connectionMutex(false)
{
}

Network::~Network() {}

ConnectionError Network::Connect()
{
    return Refused;
}

ConnectionError Network::Disconnect()
{
    return Refused;
}

NetworkStatisticPtr Network::CreateStats()
{
    return NetworkStatisticPtr();
}

TString<wchar_t> Network::GetName() const
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_name;
}

NetworkType Network::GetType() const
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_type;
}

unsigned int Network::GetLinkQuality() const
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_linkQuality;
}

bool Network::IsRoaming() const
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_roaming;
}

bool Network::IsHidden() const
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_hidden;
}

bool Network::IsLimitedConnectivity() const
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_limitedConnectivity;
}

ConnectionStatus Network::GetCurrentConnectionStatus() const
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_status;
}

NetworkStatisticPtr Network::GetStats()
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_stats;
}

void Network::SetName(const TString<wchar_t>& name)
{
    Toolkit::MutexLocker lock(m_mutex);
    m_name = name;
}

void Network::SetLinkQuality(unsigned int quality)
{
    Toolkit::MutexLocker lock(m_mutex);
    m_linkQuality = quality;
}

void Network::SetRoaming(bool roaming)
{
    Toolkit::MutexLocker lock(m_mutex);
    m_roaming = roaming;
}

void Network::SetHidden(bool hidden)
{
    Toolkit::MutexLocker lock(m_mutex);
    m_hidden = hidden;
}

void Network::SetType(NetworkType type)
{
    Toolkit::MutexLocker lock(m_mutex);
    m_type = (m_type & c_uTechnologyMask) | (type & c_uSubtypeMask);
}

void Network::GetProfileName(TString<wchar_t>& name) const
{
    Preferences::DictionaryPtr hive = VoravEzivazoManager::GetPreferences(Toolkit::UTF8::ToUTF8(m_key));
    if (!hive || !hive->Get(c_strProfileKey, name))
        name.clear();
}

void Network::SetProfileName(const TString<wchar_t>& name)
{
    Preferences::DictionaryPtr hive = VoravEzivazoManager::GetPreferences(Toolkit::UTF8::ToUTF8(m_key));
    if (hive)
        hive->Set(c_strProfileKey, name);
}

void Network::SendConnectionProfileRequested(TString<wchar_t>& name)
{
    ForEachListener([&](ListenerPtr& l) { l->OnConnectionProfileRequested(*this, name); });
}

void Network::SendSmartClientParametersRequested(TString<wchar_t>& user, TString<wchar_t>& password)
{
    ForEachListener([&](ListenerPtr& l) { l->OnSmartClientParametersRequested(*this, user, password); });
}

void Network::SendUpdateLimitedConnectivity(bool limited)
{
    ConnectionStatus status;
    {
        Toolkit::MutexLocker lock(m_mutex);
        m_limitedConnectivity = limited;
        status = m_status;
    }
    bool ignored = false;
    ForEachListener([&](ListenerPtr& l) { l->OnConnectionProgress(*this, status, ignored); });
}

void Network::SendConnectionProgress(ConnectionStatus status, bool& cancel)
{
    {
        Toolkit::MutexLocker lock(m_mutex);
        m_status = status;
        if (status == Connected && !m_stats)
            m_stats = CreateStats();
        else if (IsEndStatus(status))
            m_stats = NetworkStatisticPtr();
    }
    ForEachListener([&](ListenerPtr& l) { l->OnConnectionProgress(*this, status, cancel); });
}

bool Network::SendRoamingConnectionRequested()
{
    if (!IsRoaming())
        return false;
    RoamingConnectionState state = RoamingUnanswered;
    ForEachListener([&](ListenerPtr& l) { l->OnRoamingConnectionRequested(*this, state); });
    if (state == RoamingAccepted)
        return false;
    bool cancel = true;
    SendConnectionProgress(ErrorRoamingConnection, cancel);
    return true;
}

} // namespace VoravEzivazo
