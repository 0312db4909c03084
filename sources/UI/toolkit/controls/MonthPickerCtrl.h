// UIKit::MonthPickerCtrl: chooses one calendar month. The child
// "DateTimeLbl" shows the month's name, ", " and the year; the buttons
// 8043 (next) and 8044 (previous) step one month and are disabled where the
// step would leave the range. Every change queues EVT_MONTH_CHANGED to the
// control; the owner then reads m_pDate. GUI thread.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "toolkit/core/Export.h"
#include "toolkit/data/DateTime.h"

namespace UIKit {

class KX_EXPORT MonthPickerCtrl : public PanelCtrl
{
public:
    MonthPickerCtrl(wxWindow* parent, int id, const wxRect& rect);
    ~MonthPickerCtrl() override;

    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    bool Show(bool show = true) override;

    // Either may be empty (no limit); each stands for its whole month.
    void SetRange(Toolkit::smart_ptr<Toolkit::DateTime> lower, Toolkit::smart_ptr<Toolkit::DateTime> upper);
    void SetDate(const Toolkit::DateTime& date);
    // Clamps into the range (which notifies), sets the buttons and the
    // label, and queues the event when `notify`.
    void UpdatePicker(bool notify);
    void SetUpEnabled(bool enable);
    void SetDownEnabled(bool enable);
    void OnEvent(wxCommandEvent& event);

    const Toolkit::smart_ptr<Toolkit::DateTime>& GetLower() const { return m_pLower; }
    const Toolkit::smart_ptr<Toolkit::DateTime>& GetUpper() const { return m_pUpper; }

    static constexpr int c_nUpId = 8043;
    static constexpr int c_nDownId = 8044;
    static const wxEventType EVT_MONTH_CHANGED;
    // String-table keys of the month names, 1 to 12 (0 is empty).
    static const TString<char>& MonthKey(unsigned int month);

    // The shown date: any moment of the month shown.
    Toolkit::smart_ptr<Toolkit::DateTime> m_pDate;

private:
    Toolkit::smart_ptr<Toolkit::DateTime> m_pLower;
    Toolkit::smart_ptr<Toolkit::DateTime> m_pUpper;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
