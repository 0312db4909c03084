// UIKit::NumericUpDownCtrl: a whole number in a range, typed into the
// child edit "Value" or stepped by the buttons "Up" (8043) and "Down"
// (8044). Every change made through the control queues EVT_VALUE_CHANGED
// to it; the owner then reads m_nValue. Steps saturate at the 64-bit
// limits. GUI thread.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "toolkit/core/Export.h"

#include <cstdint>

namespace UIKit {

class ButtonCtrl;
class EditTextCtrl;

class KX_EXPORT NumericUpDownCtrl : public PanelCtrl
{
public:
    NumericUpDownCtrl(wxWindow* parent, int id, const wxRect& rect);
    ~NumericUpDownCtrl() override;

    // False unless the three children are there.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    // Refreshes buttons and text first, also when hiding.
    bool Show(bool show = true) override;

    void SetRange(long long minimum, long long maximum);
    void SetValue(long long value);
    // 0 is taken as 1.
    void SetStep(unsigned long long step);
    void UpdateUpDown(bool notify);

    void OnEvent(wxCommandEvent& event);
    void OnTextChange(wxCommandEvent& event);
    void OnEditTextKillFocus(wxCommandEvent& event);

    // value + step and value - step, held at the 64-bit limits.
    static long long StepUp(long long value, unsigned long long step);
    static long long StepDown(long long value, unsigned long long step);

    static constexpr int c_nUpId = 8043;
    static constexpr int c_nDownId = 8044;
    static const wxEventType EVT_VALUE_CHANGED;

    long long m_nValue;
    long long m_nMinimum;
    long long m_nMaximum;
    unsigned long long m_uStep;

private:
    // The edit's number: false when its text holds no digit.
    bool ReadEdit(long long& value) const;
    void ShowValue();
    void TakeTypedValue(bool refresh);

    ButtonCtrl* m_pDown;
    ButtonCtrl* m_pUp;
    EditTextCtrl* m_pValue;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
