#include "UI/plugins/wifi3gconnect/ConnectionStatusHelper.h"

namespace Wifi3GConnect {

const TString<wchar_t> ConnectionStatusHelper::c_strInit = L"Init";
const TString<wchar_t> ConnectionStatusHelper::c_strInitModem = L"InitModem";
const TString<wchar_t> ConnectionStatusHelper::c_strDialing = L"Dialing";
const TString<wchar_t> ConnectionStatusHelper::c_strAssociating = L"Associating";
const TString<wchar_t> ConnectionStatusHelper::c_strAssociated = L"Associated";
const TString<wchar_t> ConnectionStatusHelper::c_strAuthenticating = L"Authenticating";
const TString<wchar_t> ConnectionStatusHelper::c_strConnected = L"Connected";
const TString<wchar_t> ConnectionStatusHelper::c_strSmartClientLogin = L"SmartClientLogin";
const TString<wchar_t> ConnectionStatusHelper::c_strSmartClientLogoff = L"SmartClientLogoff";
const TString<wchar_t> ConnectionStatusHelper::c_strDisconnecting = L"Disconnecting";
const TString<wchar_t> ConnectionStatusHelper::c_strDissasociating = L"Dissasociating";
const TString<wchar_t> ConnectionStatusHelper::c_strDisconnected = L"Disconnected";
const TString<wchar_t> ConnectionStatusHelper::c_strNeedAdminCredentials = L"NeedAdminCredentials";
const TString<wchar_t> ConnectionStatusHelper::c_strError = L"Error";
const TString<wchar_t> ConnectionStatusHelper::c_strErrorInit = L"ErrorInit";
const TString<wchar_t> ConnectionStatusHelper::c_strErrorInitModem = L"ErrorInitModem";
const TString<wchar_t> ConnectionStatusHelper::c_strErrorDialing = L"ErrorDialing";
const TString<wchar_t> ConnectionStatusHelper::c_strErrorAssociating = L"ErrorAssociating";
const TString<wchar_t> ConnectionStatusHelper::c_strErrorAssociated = L"ErrorAssociated";
const TString<wchar_t> ConnectionStatusHelper::c_strErrorAuthenticating = L"ErrorAuthenticating";
const TString<wchar_t> ConnectionStatusHelper::c_strErrorDissasociating = L"ErrorDissasociating";
const TString<wchar_t> ConnectionStatusHelper::c_strErrorDisconnecting = L"ErrorDisconnecting";
const TString<wchar_t> ConnectionStatusHelper::c_strRejected = L"Rejected";
const TString<wchar_t> ConnectionStatusHelper::c_strDisconnectionError = L"DisconnectionError";
const TString<wchar_t> ConnectionStatusHelper::c_strErrorRoamingConnection = L"ErrorRoamingConnection";

const TString<wchar_t>& ConnectionStatusHelper::StatusLabel(VoravEzivazo::ConnectionStatus status)
{
    // Indexed by status; 0 and 6 have no name.
    static const TString<wchar_t>* const names[] = {
        nullptr, &c_strInit, &c_strInitModem, &c_strDialing, &c_strAssociating, &c_strAssociated, nullptr,
        &c_strAuthenticating, &c_strConnected, &c_strSmartClientLogin, &c_strSmartClientLogoff,
        &c_strDisconnecting, &c_strDissasociating, &c_strDisconnected, &c_strNeedAdminCredentials, &c_strError,
        &c_strErrorInit, &c_strErrorInitModem, &c_strErrorDialing, &c_strErrorAssociating,
        &c_strErrorAssociated, &c_strErrorAuthenticating, &c_strErrorDissasociating, &c_strErrorDisconnecting,
        &c_strNeedAdminCredentials, &c_strRejected, &c_strDisconnectionError, &c_strErrorRoamingConnection,
    };
    const size_t index = static_cast<size_t>(status);
    if (index >= sizeof(names) / sizeof(names[0]) || names[index] == nullptr)
        return TString<wchar_t>::Empty();
    return *names[index];
}

} // namespace Wifi3GConnect
