/*
 * Sums the connection records of a billing period and shows them as texts, limit bars and picker
 * arrows. Entering the screen or choosing another month stores the month under m_lock, sets the
 * wait cursor and calls RequestDoWork. OnDoWork then takes a snapshot of that month, adds up its
 * records in a local RefreshEvent and posts it, unless the month has changed in between.
 * OnRefreshNeeded copies the figures into the screen, redraws through UpdateStats and takes the
 * wait cursor off again.
 */
#include "UI/plugins/wifi3gconnect/StatisticsScreen.h"

#include "UI/toolkit/controls/MonthPickerCtrl.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "connection/ConnectionStatistic.h"
#include "connection/ConnectionStatisticsManager.h"
#include "connection/UserSettings.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"

#include <limits>

namespace UIGsmConnect {

namespace {

// Multiplying before dividing keeps the fraction: 500 bytes in 2000 ms give 500000 / 2000 = 250
// bytes per second, where dividing first would give 0. A record without any time yields 0 instead
// of a division by zero.
unsigned long long PerSecond(unsigned long long bytes, unsigned long long ms)
{
    return ms == 0 ? 0 : bytes * 1000 / ms;
}

// The bars take signed values, so anything above the largest long long is held at that maximum; a
// plain cast could turn it negative.
long long StatisticsBarValue(unsigned long long value)
{
    const unsigned long long most = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    return static_cast<long long>(value > most ? most : value);
}

Toolkit::smart_ptr<Connection::UserSettings> StatisticsSettings()
{
    return Toolkit::Instance<Connection::UserSettings>();
}

Connection::ConnectionStatisticsManagerPtr StatisticsManager()
{
    return Toolkit::Instance<Connection::ConnectionStatisticsManager>();
}

} // namespace

// The speeds come from the running totals, not from averaging the speeds of single records. After
// 1000 bytes in 1000 ms and 1000 bytes in 3000 ms, the speed is 2000 * 1000 / 4000 = 500 bytes per
// second, while the mean of the two speeds would be about 666. The connection count is not touched
// here; the caller raises it for each record.
void StatisticsFigures::Add(unsigned long long recordDuration, unsigned long long in, unsigned long long out,
                            unsigned long long activeIn, unsigned long long activeOut)
{
    duration += recordDuration;
    volume += in + out;
    volumeIn += in;
    volumeOut += out;
    activeDurationIn += activeIn;
    activeDurationOut += activeOut;
    speedIn = PerSecond(volumeIn, duration);
    speedOut = PerSecond(volumeOut, duration);
    activeSpeedIn = PerSecond(volumeIn, activeDurationIn);
    activeSpeedOut = PerSecond(volumeOut, activeDurationOut);
}

const wxEventType StatisticsScreen::EVT_REFRESH_VIEW = wxNewEventType();

StatisticsScreen::RefreshEvent::RefreshEvent() : wxCommandEvent(EVT_REFRESH_VIEW, -1) {}

// Only the figures are taken over; the wxCommandEvent part is built afresh with the same type and
// id -1. A new field of this event must be added to the initializer list, or the queued copy loses
// it.
StatisticsScreen::RefreshEvent::RefreshEvent(const RefreshEvent& other)
    : wxCommandEvent(EVT_REFRESH_VIEW, -1), m_figures(other.m_figures)
{
}

// AddPendingEvent queues a clone, so the figures outlive the local event of the worker that posted
// them.
wxEvent* StatisticsScreen::RefreshEvent::Clone() const
{
    return new RefreshEvent(*this);
}

wxBEGIN_EVENT_TABLE(StatisticsScreen, UIKit::ScreenCtrl)
    wx__DECLARE_EVT1(UIKit::MonthPickerCtrl::EVT_MONTH_CHANGED, wxID_ANY,
                     wxCommandEventHandler(StatisticsScreen::OnSelectedMonthChanged))
    wx__DECLARE_EVT1(StatisticsScreen::EVT_REFRESH_VIEW, wxID_ANY, wxCommandEventHandler(StatisticsScreen::OnRefreshNeeded))
wxEND_EVENT_TABLE()

StatisticsScreen::StatisticsScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false), m_pDateTime(nullptr), m_pVolume(nullptr), m_pDuration(nullptr)
{
}

// The members of this class are destroyed before the base destructor runs, so the worker has to be
// stopped here and not left to the base.
StatisticsScreen::~StatisticsScreen()
{
    // OnDoWork reads the lock and the month.
    Stop();
}

// The lookups run even when the base failed to load, which leaves the three pointers either valid
// or null. The bars are optional, and their users test them for null; only the month picker
// decides the result.
bool StatisticsScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    const bool loaded = UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_pDateTime = UIKit::Util::FindControl<UIKit::MonthPickerCtrl>(this, L"DateTime", true);
    m_pVolume = UIKit::Util::FindControl<UIKit::ProgressBarCtrl>(this, L"Volume", true);
    m_pDuration = UIKit::Util::FindControl<UIKit::ProgressBarCtrl>(this, L"Duration", true);
    return loaded && m_pDateTime;
}

Toolkit::DateTime StatisticsScreen::GetSelectedMonth() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_SelectedMonth;
}

// Runs on each entry, so the picker goes back to the current billing period whatever month was
// chosen last time.
void StatisticsScreen::ScreenSlideEnter()
{
    if (m_pDateTime) {
        Toolkit::DateTime now;
        Connection::ConnectionStatisticsManager::DateTimePtr first, last;
        if (Connection::ConnectionStatisticsManagerPtr statistics = StatisticsManager())
            statistics->GetDateRange(first, last);
        // With no recorded range, both ends fall back to the present, so the picker still gets a
        // range to work with.
        if (!first)
            first = Connection::ConnectionStatisticsManager::DateTimePtr(new Toolkit::DateTime(now));
        if (!last)
            last = Connection::ConnectionStatisticsManager::DateTimePtr(new Toolkit::DateTime(now));
        first->Remove(0, 1, 0, 0);
        last->Add(0, 1, 0, 0);
        Toolkit::smart_ptr<Connection::UserSettings> settings = StatisticsSettings();
        // Before the billing day, the running period still belongs to the previous month: with
        // billing day 15, the 10th of May lies in the period named April. The lower end moves back
        // by the same step, so the month preselected below stays inside the range.
        if (settings && now.GetDay() < settings->GetBillingDay()) {
            now.Remove(0, 1, 0, 0);
            first->Remove(0, 1, 0, 0);
        }
        m_pDateTime->SetRange(Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(*first)),
                              Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(*last)));
        m_pDateTime->SetDate(Toolkit::DateTime(now.GetYear(), now.GetMonth(), 1, 0, 0, 0));
        {
            // The picker's change of month arrives later: the read asked
            // for below must not sum the month left last time (or, the
            // first time, the month of now) under this one's name.
            Toolkit::MutexLocker lock(m_lock);
            // The month is read back from the picker after SetDate, so the worker sums exactly
            // what the picker shows.
            if (m_pDateTime->m_pDate)
                m_SelectedMonth = *m_pDateTime->m_pDate;
        }
        // The wait cursor stays until OnRefreshNeeded receives the figures of a finished run.
        SetCursor(wxCursor(wxCURSOR_WAIT));
        RequestDoWork();
    }
    UIKit::ScreenCtrl::ScreenSlideEnter();
}

// The new month is stored before the work is requested, so the requested run reads it. Until its
// result arrives, the cleared figures empty the bars, while the texts keep their previous values
// because UpdateStats gets false. The inner block releases m_lock before UpdateStats takes it
// again.
void StatisticsScreen::OnSelectedMonthChanged(wxCommandEvent&)
{
    {
        Toolkit::MutexLocker lock(m_lock);
        if (m_pDateTime && m_pDateTime->m_pDate)
            m_SelectedMonth = *m_pDateTime->m_pDate;
    }
    m_figures = StatisticsFigures();
    SetCursor(wxCursor(wxCURSOR_WAIT));
    UpdateStats(false);
    RequestDoWork();
}

void StatisticsScreen::OnDoWork()
{
    // This copy stays fixed for the whole run; comparing it with m_SelectedMonth later shows
    // whether the user has moved on.
    Toolkit::DateTime month = GetSelectedMonth();
    Toolkit::DateTime start, end;
    if (Toolkit::smart_ptr<Connection::UserSettings> settings = StatisticsSettings())
        settings->GetBillingPeriod(month, start, end);
    Connection::ConnectionStatisticList records;
    if (Connection::ConnectionStatisticsManagerPtr statistics = StatisticsManager())
        statistics->GetStatistics(records, start, end);
    // The sums build up in this local event and not in m_figures, which the GUI thread reads
    // without expecting changes from the worker.
    RefreshEvent refresh;
    for (const Connection::ConnectionStatisticPtr& record : records) {
        // Offers the processor to other threads between records. As the lock is also taken per
        // record, the GUI thread never waits for the whole sum when it stores a new month.
        Toolkit::Thread::Sleep(0);
        if (!record)
            continue;
        Toolkit::MutexLocker lock(m_lock);
        // A changed month makes the partial sum worthless: it is dropped with the local event, and
        // another run is requested to start from the new month.
        if (m_SelectedMonth != month) {
            RequestDoWork();
            return;
        }
        ++refresh.m_figures.connections;
        refresh.m_figures.Add(record->GetDuration(), record->GetBytesIn(), record->GetBytesOut(),
                              record->GetActiveDurationIn(), record->GetActiveDurationOut());
    }
    {
        // A month chosen after the last record (or in a period without
        // any) must not get this month's figures.
        Toolkit::MutexLocker lock(m_lock);
        if (m_SelectedMonth != month) {
            RequestDoWork();
            return;
        }
    }
    // Queues the event for the GUI thread; the worker itself touches no control.
    AddPendingEvent(refresh);
}

void StatisticsScreen::OnRefreshNeeded(wxCommandEvent& event)
{
    auto* refresh = dynamic_cast<RefreshEvent*>(&event);
    if (!refresh)
        return;
    // The figures are replaced as a whole, not added to, so a repeated run for the same month does
    // not count its records twice.
    m_figures = refresh->m_figures;
    UpdateStats(true);
    SetCursor(wxNullCursor);
}

// Called on the GUI thread without m_lock held, since it takes the lock itself for reading
// m_SelectedMonth.
void StatisticsScreen::UpdateStats(bool texts)
{
    Toolkit::MutexLocker lock(m_lock);
    if (texts) {
        TString<wchar_t> text(std::to_wstring(m_figures.connections));
        UIKit::Util::SetWindowLabel(this, TString<wchar_t>(L"ConnectionNumber"), text);
        // Each row ties a label's control name to its figure and formatter. The formatters share
        // one signature, so a further text needs only another row; the connection count stands
        // apart because it is a plain number.
        const struct
        {
            const wchar_t* name;
            unsigned long long value;
            void (*format)(TString<wchar_t>&, unsigned long long);
        } rows[] = {{L"DurationText", m_figures.duration, &UIKit::Util::FormatDuration},
                    {L"VolumeText", m_figures.volume, &UIKit::Util::FormatDataVolume},
                    {L"VolumeIn", m_figures.volumeIn, &UIKit::Util::FormatDataVolume},
                    {L"VolumeOut", m_figures.volumeOut, &UIKit::Util::FormatDataVolume},
                    {L"SpeedIn", m_figures.speedIn, &UIKit::Util::FormatDataSpeed},
                    {L"SpeedOut", m_figures.speedOut, &UIKit::Util::FormatDataSpeed},
                    {L"ActiveSpeedIn", m_figures.activeSpeedIn, &UIKit::Util::FormatDataSpeed},
                    {L"ActiveSpeedOut", m_figures.activeSpeedOut, &UIKit::Util::FormatDataSpeed}};
        for (const auto& row : rows) {
            TString<wchar_t> formatted;
            row.format(formatted, row.value);
            UIKit::Util::SetWindowLabel(this, TString<wchar_t>(row.name), formatted);
        }
    }
    // The limits stay 0 without settings. The shift turns megabytes into bytes (500 becomes
    // 524288000) and the factor 60000 turns minutes into milliseconds (60 becomes 3600000), the
    // units in which the figures are summed.
    unsigned long long volumeLimit = 0, durationLimit = 0;
    Toolkit::smart_ptr<Connection::UserSettings> settings = StatisticsSettings();
    if (settings)
        settings->GetStatisticsMaximums(volumeLimit, durationLimit);
    if (m_pVolume)
        m_pVolume->SetValues(0, StatisticsBarValue(m_figures.volume), StatisticsBarValue(volumeLimit << 20));
    if (m_pDuration)
        m_pDuration->SetValues(0, StatisticsBarValue(m_figures.duration), StatisticsBarValue(durationLimit * 60000));

    Toolkit::DateTime start, end;
    if (settings)
        settings->GetBillingPeriod(m_SelectedMonth, start, end);
    Connection::ConnectionStatisticsManager::DateTimePtr first, last;
    if (Connection::ConnectionStatisticsManagerPtr statistics = StatisticsManager())
        statistics->GetDateRange(first, last);
    const Toolkit::DateTime now;
    if (m_pDateTime) {
        // An arrow is enabled when records, or the present, lie beyond that end of the period
        // shown. For a period covering March, with the first record on 10 February, the last on 20
        // March and today the 25th, down is enabled and up is not. Without a recorded range both
        // are disabled.
        m_pDateTime->SetDownEnabled(first && (*first < start || now < start));
        m_pDateTime->SetUpEnabled(last && (*last > end || now > end));
    }
}

} // namespace UIGsmConnect
