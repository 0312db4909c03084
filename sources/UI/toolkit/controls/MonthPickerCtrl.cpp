// The month picker: range, month steps, the label and the notification.
// GUI thread.
#include "UI/toolkit/controls/MonthPickerCtrl.h"

#include "UI/toolkit/controls/UIUtil.h"

#include <vector>

namespace UIKit {

const wxEventType MonthPickerCtrl::EVT_MONTH_CHANGED = wxNewEventType();

wxBEGIN_EVENT_TABLE(MonthPickerCtrl, PanelCtrl)
    EVT_BUTTON(MonthPickerCtrl::c_nDownId, MonthPickerCtrl::OnEvent)
    EVT_BUTTON(MonthPickerCtrl::c_nUpId, MonthPickerCtrl::OnEvent)
wxEND_EVENT_TABLE()

namespace {

const wchar_t* const c_szLabelName = L"DateTimeLbl";

typedef Toolkit::smart_ptr<Toolkit::DateTime> DatePtr;

// The first moment of the date's month; empty for empty.
DatePtr FirstOfMonth(const DatePtr& date)
{
    if (!date)
        return DatePtr();
    return DatePtr(new Toolkit::DateTime(static_cast<unsigned int>(date->GetYear()), date->GetMonth(), 1, 0, 0, 0));
}

bool SameBound(const DatePtr& a, const DatePtr& b)
{
    if (!a || !b)
        return !a && !b;
    return !(*a != *b);
}

} // namespace

MonthPickerCtrl::MonthPickerCtrl(wxWindow* parent, int id, const wxRect& rect)
    : PanelCtrl(parent, id, rect, wxBORDER_NONE), m_pDate(new Toolkit::DateTime)
{
}

MonthPickerCtrl::~MonthPickerCtrl() {}

const TString<char>& MonthPickerCtrl::MonthKey(unsigned int month)
{
    static const std::vector<TString<char>> keys = [] {
        std::vector<TString<char>> k(1);
        for (int m = 1; m <= 12; ++m)
            k.push_back("LB_MONTH_F" + std::to_string(m));
        return k;
    }();
    return keys[month < keys.size() ? month : 0];
}

bool MonthPickerCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    return PanelCtrl::LoadDescriptor(descriptor);
}

bool MonthPickerCtrl::Show(bool show)
{
    const bool changed = wxWindow::Show(show);
    if (show)
        UpdatePicker(false);
    return changed;
}

void MonthPickerCtrl::SetRange(DatePtr lower, DatePtr upper)
{
    DatePtr first = FirstOfMonth(lower);
    DatePtr last = FirstOfMonth(upper);
    if (SameBound(first, m_pLower) && SameBound(last, m_pUpper))
        return;
    m_pLower = first;
    m_pUpper = last;
    UpdatePicker(false);
}

void MonthPickerCtrl::SetDate(const Toolkit::DateTime& date)
{
    if (!(date != *m_pDate))
        return;
    *m_pDate = date;
    UpdatePicker(true);
}

void MonthPickerCtrl::UpdatePicker(bool notify)
{
    if (m_pLower && *m_pDate < *m_pLower) {
        *m_pDate = *m_pLower;
        notify = true;
    }
    if (m_pUpper && *m_pDate > *m_pUpper) {
        *m_pDate = *m_pUpper;
        notify = true;
    }
    Toolkit::DateTime previous(*m_pDate);
    previous.Remove(0, 1, 0, 0);
    SetDownEnabled(!m_pLower || !(previous < *m_pLower));
    Toolkit::DateTime next(*m_pDate);
    next.Add(0, 1, 0, 0);
    SetUpEnabled(!m_pUpper || !(next > *m_pUpper));

    TString<wchar_t> label;
    Util::FormatMonthTitle(label, m_pDate->GetMonth(), m_pDate->GetYear());
    Util::SetWindowLabel(this, TString<wchar_t>(c_szLabelName), label);

    if (notify) {
        wxCommandEvent changed(EVT_MONTH_CHANGED, -1);
        AddPendingEvent(changed);
    }
}

void MonthPickerCtrl::SetUpEnabled(bool enable)
{
    Util::EnableWindow(this, c_nUpId, enable);
}

void MonthPickerCtrl::SetDownEnabled(bool enable)
{
    Util::EnableWindow(this, c_nDownId, enable);
}

void MonthPickerCtrl::OnEvent(wxCommandEvent& event)
{
    if (event.GetId() == c_nUpId)
        m_pDate->Add(0, 1, 0, 0);
    else if (event.GetId() == c_nDownId)
        m_pDate->Remove(0, 1, 0, 0);
    else {
        event.Skip();
        return;
    }
    UpdatePicker(true);
}

} // namespace UIKit
