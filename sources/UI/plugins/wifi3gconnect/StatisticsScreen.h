// UIGsmConnect::StatisticsScreen: the mobile connections of one billing
// period (count, time, volumes, average and active speeds, time and
// volume against the user's limits), the period chosen with a month
// picker. The figures are summed on the screen's worker thread and handed
// over in a RefreshEvent; a run whose month changed meanwhile posts
// nothing and the worker runs again for the month now chosen.
//
// Threads: the GUI thread, but OnDoWork on the screen's worker. The
// selected month is the only value both touch, under m_lock; the figures
// belong to the GUI thread. Owned by the dashboard's screen placeholder.
#pragma once

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/data/DateTime.h"

#include <cstdint>

namespace UIKit {
class MonthPickerCtrl;
class ProgressBarCtrl;
} // namespace UIKit

namespace UIGsmConnect {

// One period's sums; the speeds in bytes per second (0 without time).
struct StatisticsFigures
{
    uint32_t connections = 0;
    unsigned long long duration = 0;
    unsigned long long volume = 0;
    unsigned long long volumeIn = 0;
    unsigned long long volumeOut = 0;
    unsigned long long speedIn = 0;
    unsigned long long speedOut = 0;
    unsigned long long activeDurationIn = 0;
    unsigned long long activeDurationOut = 0;
    unsigned long long activeSpeedIn = 0;
    unsigned long long activeSpeedOut = 0;

    // Adds one record and recomputes the speeds.
    void Add(unsigned long long recordDuration, unsigned long long in, unsigned long long out,
             unsigned long long activeIn, unsigned long long activeOut);
};

class StatisticsScreen : public UIKit::ScreenCtrl
{
public:
    class RefreshEvent : public wxCommandEvent
    {
    public:
        RefreshEvent();
        RefreshEvent(const RefreshEvent& other);
        wxEvent* Clone() const override;

        StatisticsFigures m_figures;
    };
    static const wxEventType EVT_REFRESH_VIEW;

    StatisticsScreen(wxWindow* parent, int id, const wxRect& rect);
    ~StatisticsScreen() override;

    // False without the month picker "DateTime".
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    // The picker's range and month set, then one computation requested.
    void ScreenSlideEnter() override;
    void OnDoWork() override;

    void OnSelectedMonthChanged(wxCommandEvent& event);
    void OnRefreshNeeded(wxCommandEvent& event);
    // With `texts`, the texts too; the bars and the picker's arrows always.
    void UpdateStats(bool texts);

    Toolkit::DateTime GetSelectedMonth() const;
    const StatisticsFigures& GetFigures() const { return m_figures; }

private:
    UIKit::MonthPickerCtrl* m_pDateTime;
    UIKit::ProgressBarCtrl* m_pVolume;
    UIKit::ProgressBarCtrl* m_pDuration;
    mutable Toolkit::Mutex m_lock;
    Toolkit::DateTime m_SelectedMonth;
    StatisticsFigures m_figures;

    wxDECLARE_EVENT_TABLE();
};

class StatisticsScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, StatisticsScreen>
{
};

} // namespace UIGsmConnect
