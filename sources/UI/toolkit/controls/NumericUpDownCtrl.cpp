// The numeric up-down control: range, steps, reading the typed text and
// the notification. GUI thread.
#include "UI/toolkit/controls/NumericUpDownCtrl.h"

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"

#include <climits>
#include <cwchar>

namespace UIKit {

const wxEventType NumericUpDownCtrl::EVT_VALUE_CHANGED = wxNewEventType();

wxBEGIN_EVENT_TABLE(NumericUpDownCtrl, PanelCtrl)
    EVT_BUTTON(wxID_ANY, NumericUpDownCtrl::OnEvent)
    EVT_COMMAND(wxID_ANY, EditTextCtrl::EVT_EDIT_TEXT_KILL_FOCUS, NumericUpDownCtrl::OnEditTextKillFocus)
    EVT_TEXT(wxID_ANY, NumericUpDownCtrl::OnTextChange)
wxEND_EVENT_TABLE()

NumericUpDownCtrl::NumericUpDownCtrl(wxWindow* parent, int id, const wxRect& rect)
    : PanelCtrl(parent, id, rect, wxBORDER_NONE), m_nValue(0), m_nMinimum(LLONG_MIN), m_nMaximum(LLONG_MAX),
      m_uStep(1), m_pDown(nullptr), m_pUp(nullptr), m_pValue(nullptr)
{
}

NumericUpDownCtrl::~NumericUpDownCtrl() {}

bool NumericUpDownCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    if (!PanelCtrl::LoadDescriptor(descriptor))
        return false;
    m_pDown = dynamic_cast<ButtonCtrl*>(wxWindow::FindWindowByName(wxS("Down"), this));
    m_pUp = dynamic_cast<ButtonCtrl*>(wxWindow::FindWindowByName(wxS("Up"), this));
    m_pValue = dynamic_cast<EditTextCtrl*>(wxWindow::FindWindowByName(wxS("Value"), this));
    return m_pDown && m_pUp && m_pValue;
}

bool NumericUpDownCtrl::Show(bool show)
{
    UpdateUpDown(false);
    return wxWindow::Show(show);
}

long long NumericUpDownCtrl::StepUp(long long value, unsigned long long step)
{
    // Unsigned differences are exact over the whole signed range.
    const unsigned long long room =
        static_cast<unsigned long long>(LLONG_MAX) - static_cast<unsigned long long>(value);
    return step > room ? LLONG_MAX : static_cast<long long>(static_cast<unsigned long long>(value) + step);
}

long long NumericUpDownCtrl::StepDown(long long value, unsigned long long step)
{
    const unsigned long long room =
        static_cast<unsigned long long>(value) - static_cast<unsigned long long>(LLONG_MIN);
    return step > room ? LLONG_MIN : static_cast<long long>(static_cast<unsigned long long>(value) - step);
}

void NumericUpDownCtrl::SetRange(long long minimum, long long maximum)
{
    if (minimum == m_nMinimum && maximum == m_nMaximum)
        return;
    m_nMinimum = minimum;
    m_nMaximum = maximum;
    UpdateUpDown(false);
}

void NumericUpDownCtrl::SetValue(long long value)
{
    if (value == m_nValue)
        return;
    m_nValue = value;
    UpdateUpDown(true);
}

void NumericUpDownCtrl::SetStep(unsigned long long step)
{
    m_uStep = step ? step : 1;
}

void NumericUpDownCtrl::ShowValue()
{
    if (m_pValue)
        m_pValue->SetControlLabel(TString<wchar_t>(m_nValue));
}

void NumericUpDownCtrl::UpdateUpDown(bool notify)
{
    if (m_nValue < m_nMinimum) {
        m_nValue = m_nMinimum;
        notify = true;
    } else if (m_nValue > m_nMaximum) {
        m_nValue = m_nMaximum;
        notify = true;
    }
    if (m_pDown)
        m_pDown->Enable(m_nValue > m_nMinimum);
    if (m_pUp)
        m_pUp->Enable(m_nValue < m_nMaximum);
    ShowValue();
    if (notify) {
        wxCommandEvent changed(EVT_VALUE_CHANGED, -1);
        AddPendingEvent(changed);
    }
}

// A text with a digit somewhere is read from its start as a decimal number
// (leading blanks skipped, up to the first character that cannot go on;
// 0 when none starts there); a number beyond the 64-bit range is held at
// its limit.
bool NumericUpDownCtrl::ReadEdit(long long& value) const
{
    const TString<wchar_t> text = m_pValue->GetControlLabel();
    if (text.find_first_of(L"0123456789") == TString<wchar_t>::npos)
        return false;
    value = std::wcstoll(text.c_str(), nullptr, 10);
    return true;
}

void NumericUpDownCtrl::OnEvent(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id != c_nUpId && id != c_nDownId) {
        event.Skip();
        return;
    }
    // A number still being typed counts first.
    OnEditTextKillFocus(event);
    m_nValue = id == c_nUpId ? StepUp(m_nValue, m_uStep) : StepDown(m_nValue, m_uStep);
    UpdateUpDown(true);
}

// Takes the edit's number as the value; `refresh` refreshes buttons and
// text even when it did not change. Text without a number shows the value
// again.
void NumericUpDownCtrl::TakeTypedValue(bool refresh)
{
    if (!m_pValue)
        return;
    long long typed = 0;
    if (!ReadEdit(typed)) {
        ShowValue();
        return;
    }
    const long long previous = m_nValue;
    m_nValue = typed;
    if (refresh || typed != previous)
        UpdateUpDown(typed != previous);
}

void NumericUpDownCtrl::OnTextChange(wxCommandEvent& event)
{
    event.Skip();
    TakeTypedValue(false);
}

void NumericUpDownCtrl::OnEditTextKillFocus(wxCommandEvent& event)
{
    event.Skip();
    TakeTypedValue(true);
}

} // namespace UIKit
