/*
 * Connects and disconnects one modem through a ConnectionModule and translates the module's
 * numbers into those of the network choice. Connect settles roaming and the profile before it
 * starts the module, and shares m_connectionMutex with Disconnect. Progress comes back through
 * ModemConnectionEventSink to OnConnectionProgress, which maps the status, asks the listeners and
 * turns their cancel into a disconnection. Statuses are translated by a table, results by the
 * cause of the failure first and then by the code.
 */
#include "voravezivazo/modem/ModemNetwork.h"

#include "voravezivazo/modem/ModemStatistic.h"
#include "connection/ConnectionProfilesManager.h"
#include "connection/UserSettings.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/core/PluginObject.h"
#include "toolkit/core/Instance.h"

namespace VoravEzivazo {

namespace {

// Keeps this plug-in's library loaded under what it hands out.
const char c_ModemNetworkAnchor = 0;

// The module's listener list holds this, not the network.
class ModemConnectionEventSink : public Connection::ConnectionEvent
{
public:
    explicit ModemConnectionEventSink(ModemNetwork& network) : m_network(network) {}
    void OnConnectionProgress(Connection::ConnectionStatus status, bool& cancel) override
    {
        m_network.OnConnectionProgress(status, cancel);
    }

private:
    ModemNetwork& m_network;
};

Connection::ConnectionProfilePtr First(const Connection::ConnectionProfileList& profiles)
{
    return profiles.empty() ? Connection::ConnectionProfilePtr() : profiles.front();
}

// A missing store and a name without a profile look the same to the caller: an empty pointer.
Connection::ConnectionProfilePtr UserProfile(const TString<wchar_t>& name)
{
    Connection::ConnectionProfileList profiles;
    if (Connection::ConnectionProfilesManagerPtr store = Toolkit::Instance<Connection::ConnectionProfilesManager>())
        store->GetUserProfiles(name, profiles);
    return First(profiles);
}

} // namespace

// The base class needs signal and roaming in its initializer, before a constructor body could take
// the lock, so the public constructor reads both here, as one pair, and passes them on.
ModemNetwork::Radio ModemNetwork::ReadRadio(Devices::Device& device)
{
    Toolkit::MutexLocker lock(device.GetInformationLock());
    return Radio{device.GetSignalStrength(), device.IsRoaming()};
}

ModemNetwork::ModemNetwork(const TString<wchar_t>& key, Devices::DevicePtr device, NetworkType type)
    : ModemNetwork(key, device, type, ReadRadio(*device))
{
}

ModemNetwork::ModemNetwork(const TString<wchar_t>& key, Devices::DevicePtr device, NetworkType type, Radio radio)
    : Network(key, device->GetParameters()->GetFullName(), TString<wchar_t>(), type, ProtectionNone, radio.signal,
              radio.roaming, false),
      m_device(device), m_sink(new ModemConnectionEventSink(*this)),
      m_connectionModule(new Connection::ConnectionModule(*device))
{
    m_connectionModule->AddListener(m_sink);
    // The name so far is the modem's own full name, and it stays when there is no operator.
    Devices::OperatorPtr op = device->GetOperator();
    if (op)
        SetName(Toolkit::UTF8::ToUNICODE(op->GetName()));
}

ModemNetwork::~ModemNetwork()
{
    // The order matters. Disconnect waits for a Connect still running, since both take
    // m_connectionMutex; then the sink leaves the module's list, and only then are module and sink
    // let go. The sink refers to this network, so no progress may reach it afterwards.
    Disconnect();
    m_connectionModule->RemoveListener(m_sink);
    m_connectionModule = Connection::ConnectionModulePtr();
    m_sink = Toolkit::smart_ptr<Connection::ConnectionEvent, Toolkit::smart_ptr_policy>();
}

// Four sources in turn, and the first hit wins: the user's profile named for this network, the
// default set for this IMEI and IMSI, the first profile the store gives for the IMSI, and last the
// listeners' answer.
Connection::ConnectionProfilePtr ModemNetwork::ChooseProfile()
{
    TString<wchar_t> name;
    GetProfileName(name);
    Connection::ConnectionProfilePtr profile = UserProfile(name);
    if (profile)
        return profile;
    const unsigned long long imei = m_device->GetUid();
    const unsigned long long imsi = m_device->GetImsi();
    if (Connection::UserSettingsPtr settings = Toolkit::Instance<Connection::UserSettings>())
        profile = settings->GetDefaultProfile(imei, imsi);
    if (profile)
        return profile;
    Connection::ConnectionProfileList profiles;
    if (Connection::ConnectionProfilesManagerPtr store = Toolkit::Instance<Connection::ConnectionProfilesManager>())
        store->GetProfiles(imsi, profiles);
    if (!profiles.empty())
        return profiles.front();
    // The variable still holds the profile name tried above; uncleared, a question nobody answers
    // would look like an answer.
    name.clear();
    SendConnectionProfileRequested(name);
    // An answer that matches no user profile gives an empty pointer, which Connect reports as
    // NoProfile.
    return name.empty() ? Connection::ConnectionProfilePtr() : UserProfile(name);
}

ConnectionError ModemNetwork::Connect()
{
    // Held until the module's Connect returns, the questions to the listeners included, so a
    // Disconnect from another thread waits that long. A cancel given in OnConnectionProgress does
    // not take this lock and can stop the attempt sooner.
    Toolkit::MutexLocker lock(m_connectionMutex);
    // True means the connection must not go on. Asked first, so that a refusal neither looks for a
    // profile nor starts the module.
    if (SendRoamingConnectionRequested())
        return RoamingConnectionError;
    Connection::ConnectionProfilePtr profile = ChooseProfile();
    if (!profile) {
        KX_LOG_WARNING("No profile for " << GetKey());
        return NoProfile;
    }
    KX_LOG_INFO("Connecting " << GetKey() << " with profile " << profile->GetName());
    const Connection::ConnectionError result = m_connectionModule->Connect(profile);
    // The cause is read under the same lock, so no other Connect of this network can come between
    // the result and its cause.
    return MapErrorCode(result, m_connectionModule->GetEndCause());
}

ConnectionError ModemNetwork::Disconnect()
{
    Toolkit::MutexLocker lock(m_connectionMutex);
    return MapErrorCode(m_connectionModule->Disconnect());
}

NetworkStatisticPtr ModemNetwork::CreateStats()
{
    Connection::ConnectionStatisticPtr live = m_connectionModule->GetStats();
    if (!live)
        return NetworkStatisticPtr();
    return Toolkit::KeepingLibrary(NetworkStatisticPtr(new ModemStatistic(GetKey(), live)), &c_ModemNetworkAnchor);
}

void ModemNetwork::OnConnectionProgress(Connection::ConnectionStatus status, bool& cancel)
{
    SendConnectionProgress(MapConnectionStatus(status), cancel);
    // A stop our listeners ask (a disconnection waiting for the attempt) is
    // a requested one: its end is "stopped", not a failure of the stage it
    // came in.
    if (cancel)
        m_connectionModule->DisconnectAsync();
}

ConnectionStatus ModemNetwork::MapConnectionStatus(Connection::ConnectionStatus status)
{
    // Indexed by the module's number, so the order must not change. The two scales differ: the
    // module's 4 is Connecting, which is 6 here, and its 8 is Disconnected, which is 13.
    static const ConnectionStatus c_table[] = {
        Error,                     // 0: a poll, never a status to show
        Init,                      // 1
        InitModem,                 // 2
        Dialing,                   // 3
        Connecting,                // 4
        Authenticating,            // 5
        Connected,                 // 6
        Disconnecting,             // 7
        Disconnected,              // 8
        NeedAdminCredentials,      // 9
        Error,                     // 10
        ErrorInitModem,            // 11
        ErrorDialing,              // 12
        ErrorAuthenticating,       // 13
        ErrorNeedAdminCredentials, // 14
        Rejected,                  // 15
        DisconnectionError,        // 16
        ErrorRoamingConnection,    // 17
    };
    // The table has 18 entries, so 18 and above would read past its end. 0 is turned away too; its
    // entry only keeps the others in place.
    if (status == 0 || status >= sizeof(c_table) / sizeof(c_table[0])) {
        KX_LOG_ERROR("Unsupported status : " << status);
        return Error;
    }
    return c_table[status];
}

ConnectionError ModemNetwork::MapErrorCode(Connection::ConnectionError error, Connection::ConnectionCause cause)
{
    // Only a failure's end has a cause; a stop on request keeps its 8.
    const bool failed = error >= Connection::c_uStatusFailed && error <= Connection::c_uStatusRoamingRefused;
    if (failed) {
        // The cause tells more than the code, so it is asked first: a dialing failure whose cause
        // is a cut line gives LineCut, not DialingFailed.
        switch (cause) {
        case Connection::c_uCauseProgramMissing:
            return DialupProgramMissing;
        case Connection::c_uCauseNotPermitted:
            return DialupNotPermitted;
        case Connection::c_uCauseNoAnswer:
            return DialingFailed;
        case Connection::c_uCauseAuthentication:
            return AuthenticationFailed;
        case Connection::c_uCauseLineCut:
            return LineCut;
        case Connection::c_uCausePort:
            return ModemPortUnavailable;
        case Connection::c_uCauseProgramFailed:
            return GeneralFailure;
        // A cause without a result of its own leaves the answer to the code below.
        default:
            break;
        }
    }
    switch (error) {
    case Connection::c_uConnectionSuccess:
        return NoError;
    case Connection::c_uStatusEnded:
        // Stopped on request before it was up: no failure to tell.
        return Interrupted;
    case Connection::c_uStatusFailed:
        return GeneralFailure;
    case Connection::c_uStatusFailedInitializing:
        return ModemInitFailed;
    case Connection::c_uStatusFailedDialing:
        return DialingFailed;
    case Connection::c_uStatusFailedAuthenticating:
        return AuthenticationFailed;
    case Connection::c_uStatusRejected:
        return RejectedByNetwork;
    case Connection::c_uStatusNeedAdminCredentials:
        return AdminCredentialsRefused;
    case Connection::c_uStatusRoamingRefused:
        return RoamingConnectionError;
    case Connection::c_uConnectionNoPlugin:
        return NoConnectionJob;
    case Connection::c_uConnectionRefusedByDevice:
        return Refused;
    case Connection::c_uConnectionEmptyProfile:
        return NoProfile;
    case Connection::c_uConnectionInProgress:
        return Busy;
    case Connection::c_uConnectionNothingToStop:
        return NotConnected;
    // A code without a case here is logged and told as a general failure, so a new one in the
    // module needs its own case to be told apart.
    default:
        KX_LOG_ERROR("Unsupported error : " << error);
        return GeneralFailure;
    }
}

} // namespace VoravEzivazo
