// Network: one network of any technology as the network choice shows and
// connects it. A monitor plug-in derives from it (modem, Wi-Fi) and gives
// the connection procedure (Connect, Disconnect) and the statistic of a
// running connection (CreateStats); the base keeps the descriptive fields,
// the current status and that statistic, relays the connection's events to
// its listeners (the VoravEzivazo manager) and keeps the name of the
// connection profile chosen for the network in the settings file.
//
// Threads: monitor sources, the thread driving a connection and the GUI
// thread. Fields are guarded by m_mutex, except the key, the device name
// and the protection, which never change. Listeners are called under the
// listener list's lock with m_mutex released. m_connectionMutex is the
// subclasses' own: held for the whole of their Connect and Disconnect
// (taken before m_mutex).
//
// Always owned through a smart pointer.
#pragma once

#include "voravezivazo/NetworkStatistic.h"
#include "voravezivazo/VoravEzivazoEvents.h"
#include "voravezivazo/VoravEzivazoTypes.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace VoravEzivazo {

class KX_EXPORT Network : public Toolkit::EventNotifier<VoravEzivazoEvents>
{
public:
    Network(const TString<wchar_t>& key, const TString<wchar_t>& deviceName, const TString<wchar_t>& name,
            NetworkType type, NetworkProtection protection, unsigned int linkQuality, bool roaming, bool hidden);
    virtual ~Network();

    // Blocks until connected or given up. The base refuses (Refused).
    virtual ConnectionError Connect();
    virtual ConnectionError Disconnect();
    // The statistic of the connection that just came up; the base has none.
    virtual NetworkStatisticPtr CreateStats();

    const TString<wchar_t>& GetKey() const { return m_key; }
    const TString<wchar_t>& GetDeviceName() const { return m_deviceName; }
    NetworkProtection GetProtection() const { return m_protection; }
    TString<wchar_t> GetName() const;
    NetworkType GetType() const;
    unsigned int GetLinkQuality() const;
    bool IsRoaming() const;
    bool IsHidden() const;
    bool IsLimitedConnectivity() const;
    ConnectionStatus GetCurrentConnectionStatus() const;
    NetworkStatisticPtr GetStats();

    void SetName(const TString<wchar_t>& name);
    void SetLinkQuality(unsigned int quality);
    void SetRoaming(bool roaming);
    void SetHidden(bool hidden);
    // Takes only the subtype: a network never changes technology.
    void SetType(NetworkType type);

    // The profile chosen for this network (key "prf" of the network's hive
    // of the settings file); empty when none is stored or the file cannot
    // be opened.
    void GetProfileName(TString<wchar_t>& name) const;
    // Stores nothing when the settings file cannot be opened.
    void SetProfileName(const TString<wchar_t>& name);

    // Event senders of the subclasses' connection procedures.
    void SendConnectionProfileRequested(TString<wchar_t>& name);
    void SendSmartClientParametersRequested(TString<wchar_t>& user, TString<wchar_t>& password);
    // Reports the unchanged status with the new flag.
    void SendUpdateLimitedConnectivity(bool limited);
    // Stores the status (creating the statistic at Connected, dropping it
    // at the end), then tells the listeners.
    void SendConnectionProgress(ConnectionStatus status, bool& cancel);
    // Before connecting a roaming network: true when the listeners did not
    // accept (status 27 has then been reported), so the caller must not
    // connect. False at once for a network that is not roaming.
    bool SendRoamingConnectionRequested();

    // The settings key of the chosen profile.
    static const TString<char> c_strProfileKey;

    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

protected:
    mutable Toolkit::Mutex m_mutex;
    TString<wchar_t> m_name;
    const TString<wchar_t> m_deviceName;
    unsigned int m_linkQuality;
    bool m_roaming;
    bool m_hidden;
    bool m_limitedConnectivity;
    NetworkType m_type;
    const NetworkProtection m_protection;
    const TString<wchar_t> m_key;
    NetworkStatisticPtr m_stats;
    ConnectionStatus m_status;
    Toolkit::Mutex m_connectionMutex;
};

typedef Toolkit::smart_ptr<Network, Toolkit::smart_ptr_policy> NetworkPtr;
typedef std::vector<NetworkPtr> NetworkList;

} // namespace VoravEzivazo
