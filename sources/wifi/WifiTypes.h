// The enumerations that travel with Wi-Fi networks, profiles and
// connections between the Wi-Fi library, its plug-in and their users. The
// numbers are fixed: stored files, plug-ins and the choice between Wi-Fi
// and mobile networks rely on them (a connection's status only ever moves
// to higher numbers once it is 9 or more).
#pragma once

#include <cstdint>

namespace Wifi {

// The state of a network's connection.
enum ConnectionStatus : uint32_t
{
    Unchanged = 0,          // re-announce the current status; asks whether to cancel
    Init = 1,
    Associating = 2,
    Associated = 3,
    Connecting = 4,
    Authenticating = 5,
    Connected = 6,
    SmartClientLogin = 7,   // hotspot login running
    SmartClientLogoff = 8,
    Disconnecting = 9,
    Dissasociating = 10,
    Disconnected = 11,      // also the state of a network never connected
    Error = 12,
    ErrorInit = 13,
    ErrorAssociating = 14,
    ErrorAssociated = 15,
    ErrorAuthenticating = 16,
    ErrorDissasociating = 17,
    ErrorDisconnecting = 18
};

// The result of Network::Connect and Network::Disconnect (1 and 6 are
// never returned).
enum ConnectionError : uint32_t
{
    NoError = 0,
    Cancelled = 2,
    ConnectionFailed = 3,
    ConnectionInProgress = 4,
    NotConnected = 5,
    SmartClientLoginFailed = 7
};

enum AuthenticationMode : uint32_t
{
    Open = 0,
    Shared = 1,
    Wpa = 2,        // WPA with 802.1X
    WpaPsk = 3,
    Wpa2 = 4,       // WPA2 with 802.1X
    Wpa2Psk = 5
};

// 1 to 4 name the pairwise cipher, 8 to 11 the group cipher; 5 and 6 are
// not assigned.
enum EncryptionMode : uint32_t
{
    None = 0,
    Wep40 = 1,
    Tkip = 2,
    Ccmp = 3,
    Wep104 = 4,
    Wep = 7,        // WEP with a key length not stated
    GroupWep40 = 8,
    GroupWep104 = 9,
    GroupTkip = 10,
    GroupCcmp = 11
};

// The hotspot-login method of a profile.
enum SmartClientType : uint32_t
{
    NoSmartClient = 0,
    Wispr = 1,      // the built-in WISPr 1.0 client
    Plugin = 2      // a hotspot-login plug-in
};

// Stored with each profile and copied unchanged; 0 for every profile the
// system makes, interpreted nowhere.
typedef uint32_t KeyType;

} // namespace Wifi
