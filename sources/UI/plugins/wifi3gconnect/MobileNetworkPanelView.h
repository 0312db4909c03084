// Wifi3GConnect::MobileNetworkPanelView: the main screen's mobile network
// panel. Shows the modem network (name, signal, roaming mark, status), a
// Connect and a Disconnect button (one at a time) and the connection time
// and data volume against the user's limits: while connected, those of the
// running connection every 500 ms, else those of the billing period. The
// main controller decides whether to warn about a passed limit.
//
// GUI thread: clicks, the refresh timer and the posted network events.
// A child window owned by its parent; child pointers not owned.
#pragma once

#include "UI/plugins/wifi3gconnect/NetworkPanelView.h"
#include "toolkit/data/DateTime.h"
#include "voravezivazo/Network.h"
#include "voravezivazo/NetworkStatistic.h"

#include <wx/timer.h>

namespace UIKit {
class ButtonCtrl;
class ProgressBarCtrl;
} // namespace UIKit

namespace Wifi3GConnect {

class MobileNetworkPanelView : public NetworkPanelView
{
public:
    MobileNetworkPanelView(wxWindow* parent, int id, const wxRect& bounds);
    ~MobileNetworkPanelView() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    bool IsWaitingForConnectionStatus() const override;
    // Re-reads the limits and the billing day, then shows everything anew.
    void Reset() override;
    // The base's, with Disconnect shown while active.
    bool SetActive(bool active) override;
    void OnNetworkChanged(wxCommandEvent& event) override;
    void OnConnectionProgressEvent(wxCommandEvent& event) override;

    // True: Connect shown, Disconnect hidden; false the reverse.
    void ShowConnectButton(bool show);
    void On3GConnect(wxCommandEvent& event);
    void On3GDisconnect(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void TimerStart();
    void TimerStop();
    // An empty network: the controller's mobile network.
    void ManageChangedNetwork(VoravEzivazo::NetworkPtr network);
    // An empty statistic: the mobile network's current one.
    void UpdateConnectionStatistics(VoravEzivazo::NetworkStatisticPtr statistic);

    bool IsTimerRunning() const { return m_bTimerRunning; }

    // Period of the refresh while connected.
    static constexpr int c_nRefreshMs = 500;

private:
    void Request(bool connect);
    // The sums of the stored connections of the period, read from the
    // store only when the period moved or a connection may have been
    // stored since (reading the store on every tick cost more than the
    // tick's budget).
    void PeriodSums(const Toolkit::DateTime& start, const Toolkit::DateTime& end, unsigned long long& duration,
                    unsigned long long& volume);

    UIKit::ButtonCtrl* m_pConnect;
    UIKit::ButtonCtrl* m_pDisconnect;
    NetworkSignal* m_pSignal;
    UIKit::StaticTextCtrl* m_pThisSession;
    UIKit::StaticTextCtrl* m_pDurationText;
    UIKit::ProgressBarCtrl* m_pDurationBar;
    UIKit::StaticTextCtrl* m_pVolumeText;
    UIKit::ProgressBarCtrl* m_pVolumeBar;
    unsigned long long m_uDurationLimit; // minutes
    unsigned long long m_uVolumeLimit;   // MiB
    unsigned int m_uBillingDay;
    bool m_bWaitingForStatus;
    // The request waited for is a Connect.
    bool m_bConnectAsked;
    // A Disconnect taken while a connection was prepared or dialled: a
    // second one is not, and the attempt's end reads "stopped".
    bool m_bStopAsked;
    // The last attempt ended at the user's stop: said until the next
    // status other than Disconnected, or the next Connect.
    bool m_bStopped;
    wxTimer m_timer;
    bool m_bTimerRunning;
    VoravEzivazo::NetworkStatisticPtr m_pConnectionStatistic;
    bool m_bPeriodRead;
    Toolkit::DateTime m_PeriodStart;
    Toolkit::DateTime m_PeriodEnd;
    unsigned long long m_uPeriodDuration; // ms
    unsigned long long m_uPeriodVolume;   // bytes

    wxDECLARE_EVENT_TABLE();
};

class MobileNetworkPanelViewGenerator
    : public UIKit::ControlGenerator<UIKit::PanelCtrlDescriptor, MobileNetworkPanelView>
{
};

} // namespace Wifi3GConnect
