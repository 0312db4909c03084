// The events through which the connect plug-in's views learn of network
// and connection-status changes, posted by the VoravEzivazo controller
// (one copy per registered view, through Clone), and the event that ends a
// Wi-Fi attempt, posted by the main controller. Their fields are set at
// construction and copied by Clone (smart pointers shared), so a view
// reads them on the GUI thread without a lock.
#pragma once

#include "toolkit/core/TString.h"
#include "voravezivazo/Network.h"

#include <wx/event.h>

namespace Wifi3GConnect {

class NetworkChangedEvent : public wxCommandEvent
{
public:
    enum ChangeKind
    {
        NetworkFound = 0,
        NetworkLost = 1,
        NetworkUpdated = 2
    };

    NetworkChangedEvent(int kind, VoravEzivazo::NetworkPtr network, VoravEzivazo::NetworkPtr mobile,
                        VoravEzivazo::NetworkPtr wifi);
    wxEvent* Clone() const override;

    int GetChangeKind() const { return m_nKind; }
    VoravEzivazo::NetworkPtr GetNetwork() const { return m_pNetwork; }
    VoravEzivazo::NetworkPtr GetMobileNetwork() const { return m_pMobile; }
    VoravEzivazo::NetworkPtr GetWifiNetwork() const { return m_pWifi; }

    static const wxEventType EVT_NETWORK_CHANGED;

private:
    int m_nKind;
    VoravEzivazo::NetworkPtr m_pNetwork;
    VoravEzivazo::NetworkPtr m_pMobile;
    VoravEzivazo::NetworkPtr m_pWifi;
};

class ConnectionProgressEvent : public wxCommandEvent
{
public:
    ConnectionProgressEvent(const TString<wchar_t>& key, int type, VoravEzivazo::NetworkPtr network, int status);
    wxEvent* Clone() const override;

    const TString<wchar_t>& GetKey() const { return m_strKey; }
    int GetNetworkType() const { return m_nType; }
    VoravEzivazo::NetworkPtr GetNetwork() const { return m_pNetwork; }
    int GetStatus() const { return m_nStatus; }

    static const wxEventType EVENT;

private:
    TString<wchar_t> m_strKey;
    int m_nType;
    VoravEzivazo::NetworkPtr m_pNetwork;
    int m_nStatus;
};

// A Wi-Fi attempt of the main controller ended without connecting.
class CancelConnectionEvent : public wxCommandEvent
{
public:
    CancelConnectionEvent();
    wxEvent* Clone() const override;

    static const wxEventType EVENT;
};

} // namespace Wifi3GConnect
