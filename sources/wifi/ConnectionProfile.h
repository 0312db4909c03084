// ConnectionProfile: the saved parameters of one Wi-Fi network (by SSID or
// by access-point address): security, key, hotspot login, hidden flag, and
// whether it came from the read-only default store. A plain value without
// lock, shared through smart pointers and never changed after creation.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/MacAddr.h"
#include "wifi/WifiTypes.h"

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Wifi {

class KX_EXPORT ConnectionProfile
{
public:
    ConnectionProfile(bool builtIn, const TString<wchar_t>& ssid, const MacAddr& bssid,
                      AuthenticationMode authentication, EncryptionMode encryption, bool is8021x, KeyType keyType,
                      const TString<wchar_t>& key, SmartClientType smartClientType,
                      const TString<wchar_t>& smartClientUser, const TString<wchar_t>& smartClientPassword,
                      bool hidden);
    ConnectionProfile(const ConnectionProfile&) = default;
    ConnectionProfile& operator=(const ConnectionProfile&) = default;

    const TString<wchar_t>& GetSSID() const { return m_strSSID; }
    const MacAddr& GetMacAddress() const { return m_MacAddr; }
    AuthenticationMode GetAuthenticationMode() const { return m_Authentication; }
    EncryptionMode GetEncryptionMode() const { return m_Encryption; }
    bool Is8021x() const { return m_b8021x; }
    KeyType GetKeyType() const { return m_KeyType; }
    // The WEP key or WPA pass phrase as typed: never to be logged.
    const TString<wchar_t>& GetKey() const { return m_strKey; }
    SmartClientType GetSmartClientType() const { return m_SmartClientType; }
    const TString<wchar_t>& GetSmartClientUser() const { return m_strSmartClientUser; }
    // Never to be logged.
    const TString<wchar_t>& GetSmartClientPassword() const { return m_strSmartClientPassword; }
    bool IsHidden() const { return m_bHidden; }
    bool IsBuiltIn() const { return m_bBuiltIn; }

    // Ready to connect without asking for hotspot credentials: no login, a
    // login plug-in, or a user and a password present.
    bool IsComplete() const;

private:
    TString<wchar_t> m_strSSID;
    MacAddr m_MacAddr;
    AuthenticationMode m_Authentication;
    EncryptionMode m_Encryption;
    bool m_b8021x;
    KeyType m_KeyType;
    TString<wchar_t> m_strKey;
    SmartClientType m_SmartClientType;
    TString<wchar_t> m_strSmartClientUser;
    TString<wchar_t> m_strSmartClientPassword;
    bool m_bHidden;
    bool m_bBuiltIn;
};

typedef Toolkit::smart_ptr<ConnectionProfile, Toolkit::smart_ptr_policy> ConnectionProfilePtr;

} // namespace Wifi
