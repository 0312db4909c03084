// The numbers every part of the network choice shares: technologies and
// network types, protection, the status of a connection attempt as the
// listeners see it, the results of connect and disconnect, and the answer
// to a roaming question. Fixed values: the monitors map their libraries'
// numbers onto them, the settings file stores the technology mask and the
// connect screen shows the status names.
#pragma once

#include <cstdint>

namespace VoravEzivazo {

// One bit of the top byte per technology; OR-ed into a mask of allowed
// technologies. 0 in statistics queries stands for every technology.
typedef uint32_t NetworkTechnology;
const NetworkTechnology TechnologyModem = 0x01000000;
const NetworkTechnology TechnologyWifi = 0x02000000;
const NetworkTechnology TechnologyAll = 0xFF000000;

// Technology bit in the top byte, the monitor's subtype in the low 24 bits;
// a larger subtype ranks higher within a technology.
typedef uint32_t NetworkType;
const NetworkType c_uTechnologyMask = 0xFF000000;
const NetworkType c_uSubtypeMask = 0x00FFFFFF;

inline bool IsModemNetwork(NetworkType type) { return (type & TechnologyModem) != 0; }
inline bool IsWifiNetwork(NetworkType type) { return (type & TechnologyWifi) != 0; }

// 0 for open networks and every modem network; the Wi-Fi encryption mode
// otherwise. Only ever tested against 0.
typedef uint32_t NetworkProtection;
const NetworkProtection ProtectionNone = 0;

// The state of a connection attempt. 13 and 15 to 27 are final.
enum ConnectionStatus : uint32_t
{
    Init = 1,
    InitModem = 2,
    Dialing = 3,
    Associating = 4,
    Associated = 5,
    Connecting = 6,
    Authenticating = 7,
    Connected = 8,
    SmartClientLogin = 9,
    SmartClientLogoff = 10,
    Disconnecting = 11,
    Dissasociating = 12,
    Disconnected = 13,
    NeedAdminCredentials = 14,
    Error = 15,
    ErrorInit = 16,
    ErrorInitModem = 17,
    ErrorDialing = 18,
    ErrorAssociating = 19,
    ErrorAssociated = 20,
    ErrorAuthenticating = 21,
    ErrorDissasociating = 22,
    ErrorDisconnecting = 23,
    ErrorNeedAdminCredentials = 24,
    Rejected = 25,
    DisconnectionError = 26,
    ErrorRoamingConnection = 27
};

// Disconnected or any error: the attempt is over and its statistic goes.
inline bool IsEndStatus(ConnectionStatus status) { return status == Disconnected || status >= Error; }

// The result of connect and disconnect, of a network and of the manager.
enum ConnectionError : uint32_t
{
    NoError = 0,
    GeneralFailure = 1,
    NoConnectionJob = 2,
    Refused = 3,
    NoProfile = 4,
    Busy = 5,
    NotConnected = 6,
    ModemInitFailed = 7,
    DialingFailed = 8,
    AuthenticationFailed = 9,
    RejectedByNetwork = 10,
    Cancelled = 11,
    RoamingConnectionError = 12,
    NoNetwork = 13,
    Interrupted = 14,
    // The system refused the administrator rights the connection needs
    // (no sudo rule for the dial-up program).
    AdminCredentialsRefused = 15,
    // The dial-up program is missing or cannot run (package ppp).
    DialupProgramMissing = 16,
    // The dial-up program refused its options or lacks the rights.
    DialupNotPermitted = 17,
    // The line was cut once the call was made (modem hung up, peer silent).
    LineCut = 18,
    // The modem's port is locked by another program or cannot be opened.
    ModemPortUnavailable = 19
};

// What a listener writes into the reference of a roaming question.
enum RoamingConnectionState : uint32_t
{
    RoamingUnanswered = 0,
    RoamingAccepted = 1,
    RoamingRefused = 2
};

} // namespace VoravEzivazo
