#include "wifi/ConnectionProfile.h"

namespace Wifi {

ConnectionProfile::ConnectionProfile(bool builtIn, const TString<wchar_t>& ssid, const MacAddr& bssid,
                                     AuthenticationMode authentication, EncryptionMode encryption, bool is8021x,
                                     KeyType keyType, const TString<wchar_t>& key, SmartClientType smartClientType,
                                     const TString<wchar_t>& smartClientUser,
                                     const TString<wchar_t>& smartClientPassword, bool hidden)
    : m_strSSID(ssid), m_MacAddr(bssid), m_Authentication(authentication), m_Encryption(encryption),
      m_b8021x(is8021x), m_KeyType(keyType), m_strKey(key), m_SmartClientType(smartClientType),
      m_strSmartClientUser(smartClientUser), m_strSmartClientPassword(smartClientPassword), m_bHidden(hidden),
      m_bBuiltIn(builtIn)
{
}

bool ConnectionProfile::IsComplete() const
{
    if (m_SmartClientType == NoSmartClient || m_SmartClientType == Plugin)
        return true;
    return !m_strSmartClientUser.empty() && !m_strSmartClientPassword.empty();
}

} // namespace Wifi
