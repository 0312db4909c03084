/*
 * Runs the mobile panel: it turns clicks into connect and disconnect requests, shows the modem's
 * status and keeps the usage figures against the user's limits. Clicks go through Request, which
 * sets flags that hold back further clicks until a status in ManageChangedNetwork clears them.
 * That method is where progress, network changes and Reset meet. A connected status starts a timer
 * that refreshes the figures, and an ended one stops it and shows the billing period instead. The
 * period's stored sums are cached, so a tick needs no read of the store.
 */
#include "UI/plugins/wifi3gconnect/MobileNetworkPanelView.h"

#include "UI/plugins/wifi3gconnect/MainController.h"
#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/plugins/wifi3gconnect/NetworkSignal.h"
#include "UI/plugins/wifi3gconnect/Support.h"
#include "UI/plugins/wifi3gconnect/VoravEzivazoController.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "connection/ConnectionStatistic.h"
#include "connection/ConnectionStatisticsManager.h"
#include "connection/UserSettings.h"
#include "toolkit/data/DateTime.h"

namespace Wifi3GConnect {

namespace {

constexpr int c_nConnectId = 8020;
constexpr int c_nDisconnectId = 8021;
constexpr unsigned long long c_uMsPerMinute = 60000;

// A null label is skipped, so a layout may leave the control out. Comparing first spares the
// control a needless update, as statuses often repeat.
void SetLabelIfChanged(UIKit::StaticTextCtrl* label, const TString<wchar_t>& text)
{
    if (label && label->GetControlLabel() != text)
        label->SetControlLabel(text);
}

void EnableIfNot(UIKit::ButtonCtrl* button, bool enable)
{
    if (button && button->IsEnabled() != enable)
        button->Enable(enable);
}

// Long long keeps totals above 4 GiB and 49 days whole on the bar.
long long BarValue(unsigned long long value)
{
    // Larger values are cut to the signed maximum, since a plain cast could turn them negative. 5
    // GiB, 5368709120, passes unchanged.
    const unsigned long long most = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    return static_cast<long long>(value > most ? most : value);
}

} // namespace

// The timer's id is made at run time by NewControlId, so the table can't name it and takes any
// timer event of this panel.
wxBEGIN_EVENT_TABLE(MobileNetworkPanelView, NetworkPanelView)
    EVT_BUTTON(c_nConnectId, MobileNetworkPanelView::On3GConnect)
    EVT_BUTTON(c_nDisconnectId, MobileNetworkPanelView::On3GDisconnect)
    EVT_TIMER(wxID_ANY, MobileNetworkPanelView::OnTimer)
wxEND_EVENT_TABLE()

MobileNetworkPanelView::MobileNetworkPanelView(wxWindow* parent, int id, const wxRect& bounds)
    : NetworkPanelView(parent, id, bounds),
      m_pConnect(nullptr),
      m_pDisconnect(nullptr),
      m_pSignal(nullptr),
      m_pThisSession(nullptr),
      m_pDurationText(nullptr),
      m_pDurationBar(nullptr),
      m_pVolumeText(nullptr),
      m_pVolumeBar(nullptr),
      m_uDurationLimit(0),
      m_uVolumeLimit(0),
      m_uBillingDay(1),
      m_bWaitingForStatus(false),
      m_bConnectAsked(false),
      m_bStopAsked(false),
      m_bStopped(false),
      m_timer(this, wxWindow::NewControlId()),
      m_bTimerRunning(false),
      m_bPeriodRead(false),
      m_uPeriodDuration(0),
      m_uPeriodVolume(0)
{
}

// Stopped first, so no tick reaches the panel while its members go.
MobileNetworkPanelView::~MobileNetworkPanelView()
{
    m_timer.Stop();
    m_pConnectionStatistic = VoravEzivazo::NetworkStatisticPtr();
}

bool MobileNetworkPanelView::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!NetworkPanelView::LoadDescriptor(descriptor))
        return false;
    m_pConnect = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"Connect", true);
    m_pDisconnect = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"Disconnect", true);
    m_pSignal = UIKit::Util::FindControl<NetworkSignal>(this, L"Signal", true);
    m_pThisSession = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"ThisSession", true);
    m_pDurationText = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"DurationText", true);
    m_pDurationBar = UIKit::Util::FindControl<UIKit::ProgressBarCtrl>(this, L"DurationBar", true);
    m_pVolumeText = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"VolumeText", true);
    m_pVolumeBar = UIKit::Util::FindControl<UIKit::ProgressBarCtrl>(this, L"VolumeBar", true);
    SetPanelName(Text("LB_MOBILE"));
    return true;
}

bool MobileNetworkPanelView::IsWaitingForConnectionStatus() const
{
    return m_bWaitingForStatus;
}

// Called each time the main screen slides in, so changed limits or a new billing day take effect
// then. Without settings the earlier values stay, at first limits of 0 and billing day 1.
void MobileNetworkPanelView::Reset()
{
    if (Toolkit::smart_ptr<Connection::UserSettings> settings = Toolkit::Instance<Connection::UserSettings>()) {
        settings->GetStatisticsMaximums(m_uVolumeLimit, m_uDurationLimit);
        m_uBillingDay = settings->GetBillingDay();
    }
    // Makes the next PeriodSums read the store again. The explicit statistics update below is
    // needed because ManageChangedNetwork refreshes the figures itself only for a connected or
    // ended status.
    m_bPeriodRead = false;
    ManageChangedNetwork(VoravEzivazo::NetworkPtr());
    UpdateConnectionStatistics(VoravEzivazo::NetworkStatisticPtr());
}

// When the base class returns false the buttons keep their state, which Request may have set
// already.
bool MobileNetworkPanelView::SetActive(bool active)
{
    if (!NetworkPanelView::SetActive(active))
        return false;
    ShowConnectButton(!active);
    return true;
}

void MobileNetworkPanelView::ShowConnectButton(bool show)
{
    if (m_pConnect)
        m_pConnect->Show(show);
    if (m_pDisconnect)
        m_pDisconnect->Show(!show);
}

void MobileNetworkPanelView::On3GConnect(wxCommandEvent&)
{
    Request(true);
}

void MobileNetworkPanelView::On3GDisconnect(wxCommandEvent&)
{
    Request(false);
}

// Connect sets the waiting and connect-asked flags. A Disconnect while waiting then passes once
// and sets stop-asked; further clicks are dropped until a status clears the flags. A Disconnect
// from a standing connection isn't a stop: it leaves connect-asked false, so a second one is
// dropped too.
void MobileNetworkPanelView::Request(bool connect)
{
    // Waiting for a connection, Disconnect is still taken once: it stops
    // the attempt (a dial left unanswered would hold it for chat's 45 s).
    const bool stop = !connect && m_bWaitingForStatus;
    if (m_bWaitingForStatus && !(stop && m_bConnectAsked && !m_bStopAsked))
        return;
    MainControllerPtr controller = CurrentMainController();
    // A refused request, such as one while roaming isn't allowed, leaves before any flag changes,
    // so the user can click again at once.
    if (controller && !(connect ? controller->Request3GConnection() : controller->RequestDisconnection()))
        return;
    m_bWaitingForStatus = true;
    // Set only for a stop during an attempt. ManageChangedNetwork needs this to tell a stopped
    // attempt from an ordinary disconnection.
    m_bStopAsked = stop;
    if (!stop)
        m_bConnectAsked = connect;
    // The new attempt's first status takes the place of "stopped".
    if (connect)
        m_bStopped = false;
    ShowConnectButton(!connect);
    // The other button now lies under the pointer: a double click's second
    // half would stop the attempt just asked, or start one again once a
    // quick stop has ended.
    if (UIKit::ButtonCtrl* shown = connect ? m_pDisconnect : m_pConnect)
        shown->TakeClickInItsPlace();
}

void MobileNetworkPanelView::OnTimer(wxTimerEvent&)
{
    UpdateConnectionStatistics(m_pConnectionStatistic);
}

// The first refresh is made by hand, as the timer's own first tick comes only after c_nRefreshMs.
// Repeated connected statuses find the flag set and don't restart the interval.
void MobileNetworkPanelView::TimerStart()
{
    if (m_bTimerRunning)
        return;
    m_bTimerRunning = true;
    wxTimerEvent tick(m_timer);
    OnTimer(tick);
    m_timer.Start(c_nRefreshMs, wxTIMER_CONTINUOUS);
}

void MobileNetworkPanelView::TimerStop()
{
    if (!m_bTimerRunning)
        return;
    m_bTimerRunning = false;
    m_timer.Stop();
}

void MobileNetworkPanelView::OnConnectionProgressEvent(wxCommandEvent& event)
{
    auto* progress = dynamic_cast<ConnectionProgressEvent*>(&event);
    if (!progress)
        return;
    // The type may carry other bits besides the technology, so it is masked before the test.
    // Progress of Wi-Fi networks ends here.
    const unsigned int technology = static_cast<unsigned int>(progress->GetNetworkType()) & VoravEzivazo::c_uTechnologyMask;
    if (!(technology & VoravEzivazo::TechnologyModem))
        return;
    // The last steps of a modem unplugged while connected come after its
    // loss: shown from the network still there, they would bring back a
    // modem that is gone, with Connect enabled.
    VoravEzivazo::NetworkPtr network = progress->GetNetwork();
    // An emptied network makes ManageChangedNetwork fetch the current one. Without a controller
    // there is nothing to compare with, and the event's network is used as it is.
    VoravEzivazoControllerPtr controller = CurrentVoravEzivazoController();
    if (network && controller && controller->GetMobileNetwork().get() != network.get())
        network = VoravEzivazo::NetworkPtr();
    ManageChangedNetwork(network);
}

// Compares the objects themselves, not names: a change of another network is ignored. Two empty
// pointers match as well, which is how the loss of the modem reaches the display.
void MobileNetworkPanelView::OnNetworkChanged(wxCommandEvent& event)
{
    auto* changed = dynamic_cast<NetworkChangedEvent*>(&event);
    if (!changed)
        return;
    VoravEzivazo::NetworkPtr mobile = changed->GetMobileNetwork();
    if (changed->GetNetwork().get() == mobile.get())
        ManageChangedNetwork(mobile);
}

void MobileNetworkPanelView::ManageChangedNetwork(VoravEzivazo::NetworkPtr network)
{
    // An empty argument means "whatever is current"; if there is no current network either, the
    // panel shows none.
    if (!network) {
        if (VoravEzivazoControllerPtr controller = CurrentVoravEzivazoController())
            network = controller->GetMobileNetwork();
    }
    // A network without a name is treated like no network for the signal, the buttons and the
    // label, though its status still counts below.
    const TString<wchar_t> name = network ? network->GetName() : TString<wchar_t>();
    const bool named = !name.empty();
    if (m_pSignal) {
        if (named)
            m_pSignal->SetNetwork(network->GetKey(), network->GetLinkQuality());
        else
            m_pSignal->SetNetwork(TString<wchar_t>(), 0);
    }
    EnableIfNot(m_pConnect, named);
    EnableIfNot(m_pDisconnect, named);

    VoravEzivazo::ConnectionStatus status = VoravEzivazo::Disconnected;
    if (network) {
        UIKit::Util::ShowWindow(this, TString<wchar_t>(L"RoamingCtrl"), network->IsRoaming(), false);
        status = network->GetCurrentConnectionStatus();
    }
    // Must run before the flags are cleared below. Connect, Disconnect, then status Disconnected
    // sets m_bStopped. On a later refresh stop-asked is false and the status still Disconnected,
    // so neither branch runs and the "stopped" text stays. Another end status after a stop, or any
    // status of a new attempt, clears it.
    if (status > VoravEzivazo::Dissasociating && m_bStopAsked)
        m_bStopped = status == VoravEzivazo::Disconnected;
    else if (status != VoravEzivazo::Disconnected)
        m_bStopped = false;
    SetConnectionStatus(status, false);
    if (m_bStopped)
        SetLabelIfChanged(m_pConnectionStatus, Text("LB_CONNECT_STOPPED"));
    SetNetworkName(named ? name : Text("LB_NO_NETWORKS"));

    if (status == VoravEzivazo::Connected) {
        // Set before the timer starts, because TimerStart refreshes at once from this member.
        m_pConnectionStatistic = network->GetStats();
        TimerStart();
        m_bWaitingForStatus = false;
        m_bConnectAsked = false;
        m_bStopAsked = false;
        SetLabelIfChanged(m_pThisSession, Text("LB_IN_PROGRESS"));
    }
    else if (status > VoravEzivazo::Dissasociating) {
        // The ended connection's record is stored before its end is told.
        m_bPeriodRead = false;
        // Statuses in between, neither connected nor ended, reach neither branch: the waiting
        // flags hold and the timer keeps its state until the outcome is known.
        TimerStop();
        m_bWaitingForStatus = false;
        m_bConnectAsked = false;
        m_bStopAsked = false;
        ShowConnectButton(true);
        SetLabelIfChanged(m_pThisSession, Text("LB_STATISTICS_MONTH"));
        UpdateConnectionStatistics(VoravEzivazo::NetworkStatisticPtr());
    }
}

// While a statistic exists the texts show the connection's own figures and the bars the period's
// total; without one both show the total. With 30 minutes stored and a connection of 5, the text
// says 5 minutes and the bar stands at 35.
void MobileNetworkPanelView::UpdateConnectionStatistics(VoravEzivazo::NetworkStatisticPtr statistic)
{
    if (!statistic) {
        if (VoravEzivazoControllerPtr controller = CurrentVoravEzivazoController())
            if (VoravEzivazo::NetworkPtr mobile = controller->GetMobileNetwork())
                statistic = mobile->GetStats();
    }
    const bool running = static_cast<bool>(statistic);
    const unsigned long long connectionDuration = running ? statistic->GetDuration() : 0;
    const unsigned long long connectionVolume = running ? statistic->GetVolume() : 0;

    Toolkit::DateTime date;
    // Before the billing day the current period is the one begun in the month before. With billing
    // day 15, the 10th is moved back and the 20th isn't; with day 1 no date is moved.
    if (date.GetDay() < m_uBillingDay)
        date.Remove(0, 1, 0, 0);
    Toolkit::DateTime start, end;
    Toolkit::smart_ptr<Connection::UserSettings> settings = Toolkit::Instance<Connection::UserSettings>();
    unsigned long long periodDuration = 0;
    unsigned long long periodVolume = 0;
    if (settings) {
        settings->GetBillingPeriod(date, start, end, m_uBillingDay);
        PeriodSums(start, end, periodDuration, periodVolume);
    }

    const unsigned long long totalDuration = periodDuration + connectionDuration;
    // The limit comes in minutes and the durations in milliseconds: 600 minutes become 36000000.
    const unsigned long long durationLimitMs = m_uDurationLimit * c_uMsPerMinute;
    MainControllerPtr controller = CurrentMainController();
    // Warns only beyond the limit, not at it, and only with a statistic at hand, so a full period
    // alone raises nothing. It is repeated on each tick; the controller's flags keep it to one
    // warning.
    if (totalDuration > durationLimitMs && running && controller)
        controller->MaximumDurationExceeded(m_uDurationLimit);
    const unsigned long long totalVolume = periodVolume + connectionVolume;
    // Megabytes to bytes by a factor of 1048576: a limit of 500 becomes 524288000.
    const unsigned long long volumeLimitBytes = m_uVolumeLimit << 20;
    if (totalVolume > volumeLimitBytes && running && controller)
        controller->MaximumVolumeExceeded(m_uVolumeLimit);

    TString<wchar_t> text;
    UIKit::Util::FormatDuration(text, running ? connectionDuration : totalDuration);
    if (m_pDurationText)
        m_pDurationText->SetControlLabel(text);
    if (m_pDurationBar)
        m_pDurationBar->SetValues(0, BarValue(totalDuration), BarValue(durationLimitMs));
    text = TString<wchar_t>();
    UIKit::Util::FormatDataVolume(text, running ? connectionVolume : totalVolume);
    if (m_pVolumeText)
        m_pVolumeText->SetControlLabel(text);
    if (m_pVolumeBar)
        m_pVolumeBar->SetValues(0, BarValue(totalVolume), BarValue(volumeLimitBytes));
}

// Returns the stored sums for the period, reading them only when marked stale or when the bounds
// differ. So a new billing period is picked up even in the middle of a connection. The running
// connection's share is added by the caller.
void MobileNetworkPanelView::PeriodSums(const Toolkit::DateTime& start, const Toolkit::DateTime& end,
                                        unsigned long long& duration, unsigned long long& volume)
{
    if (!m_bPeriodRead || start != m_PeriodStart || end != m_PeriodEnd) {
        // A store that cannot answer (none yet, nothing stored) counts as
        // empty until the next change is told, not once a tick.
        Connection::ConnectionStatisticPtr summary;
        if (Connection::ConnectionStatisticsManagerPtr statistics =
                Toolkit::Instance<Connection::ConnectionStatisticsManager>())
            statistics->GetStatistic(summary, start, end);
        m_uPeriodDuration = summary ? summary->GetDuration() : 0;
        // Received and sent bytes count together against the one volume limit.
        m_uPeriodVolume = summary ? summary->GetBytesIn() + summary->GetBytesOut() : 0;
        m_PeriodStart = start;
        m_PeriodEnd = end;
        m_bPeriodRead = true;
    }
    duration = m_uPeriodDuration;
    volume = m_uPeriodVolume;
}

} // namespace Wifi3GConnect
