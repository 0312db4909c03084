// Wifi3GConnect::ConnectionStatusHelper: the names of the connection
// statuses of the network choice ("Init", "Connected", ...), spelled as
// the status set spells them. Built when the library is loaded; read-only
// afterwards, any thread.
#pragma once

#include "toolkit/core/TString.h"
#include "voravezivazo/VoravEzivazoTypes.h"

namespace Wifi3GConnect {

class ConnectionStatusHelper
{
public:
    // The status's name; the empty string for 0, 6 and anything above 27.
    static const TString<wchar_t>& StatusLabel(VoravEzivazo::ConnectionStatus status);

    static const TString<wchar_t> c_strInit;
    static const TString<wchar_t> c_strInitModem;
    static const TString<wchar_t> c_strDialing;
    static const TString<wchar_t> c_strAssociating;
    static const TString<wchar_t> c_strAssociated;
    static const TString<wchar_t> c_strAuthenticating;
    static const TString<wchar_t> c_strConnected;
    static const TString<wchar_t> c_strSmartClientLogin;
    static const TString<wchar_t> c_strSmartClientLogoff;
    static const TString<wchar_t> c_strDisconnecting;
    static const TString<wchar_t> c_strDissasociating;
    static const TString<wchar_t> c_strDisconnected;
    static const TString<wchar_t> c_strNeedAdminCredentials;
    static const TString<wchar_t> c_strError;
    static const TString<wchar_t> c_strErrorInit;
    static const TString<wchar_t> c_strErrorInitModem;
    static const TString<wchar_t> c_strErrorDialing;
    static const TString<wchar_t> c_strErrorAssociating;
    static const TString<wchar_t> c_strErrorAssociated;
    static const TString<wchar_t> c_strErrorAuthenticating;
    static const TString<wchar_t> c_strErrorDissasociating;
    static const TString<wchar_t> c_strErrorDisconnecting;
    static const TString<wchar_t> c_strRejected;
    static const TString<wchar_t> c_strDisconnectionError;
    static const TString<wchar_t> c_strErrorRoamingConnection;
};

} // namespace Wifi3GConnect
