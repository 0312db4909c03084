// The subscription panel's three rows: the duration limit (minutes) and
// the volume limit (megabytes), each with its warning switch, and the
// billing day. Each row shows what the user's connection settings hold
// and writes every change at once (no apply step). The spinner's value is
// set before its range, so a stored value outside the range (a limit above
// 65535, a billing day outside 1 to 31) is shown and stored clamped soon
// after the row loads.
//
// Children looked up by name: the spinner ("DurationMax", "VolumeMax",
// "BillingPeriod"), the warning button "CheckBox" (under the spinner's
// parent; ids 8051 duration, 8050 volume) and the states box "StatesBox"
// (0 on, 1 off). A missing or mistyped child leaves the row showing less.
// GUI thread; the rows live while their panel shows.
#pragma once

#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/lists/ListItemCtrl.h"

namespace UIKit {
class ButtonCtrl;
class NumericUpDownCtrl;
class StatesBoxCtrl;
} // namespace UIKit

namespace UIGsmSettings {

// What the duration and volume rows share; they differ in their names,
// their check-box id and which stored values they touch.
class LimitItem : public UIKit::ListItemCtrl
{
public:
    LimitItem(wxWindow* parent, int id, const wxRect& bounds);

    // Always true, whatever was found.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnMaxValueUpdated(wxCommandEvent& event);
    // Toggles the warning (the cached flag, not re-read) and stores it.
    void OnSetWarning(wxCommandEvent& event);

    bool GetWarning() const { return m_bWarning; }

    static constexpr long long c_nMaximum = 65535;

protected:
    virtual const wchar_t* SpinnerName() const = 0;
    // This row's limit among the two stored together.
    virtual unsigned long long& Limit(unsigned long long& volume, unsigned long long& duration) const = 0;
    virtual bool ReadWarning() const = 0;
    virtual void WriteWarning(bool warning) const = 0;

private:
    void ShowWarning();

    UIKit::NumericUpDownCtrl* m_pSpinner;
    UIKit::ButtonCtrl* m_pCheckBox;
    bool m_bWarning;
    // Owned by the row as its child window.
    UIKit::StatesBoxCtrl* m_pStatesBox;
};

class DurationItem : public LimitItem
{
public:
    DurationItem(wxWindow* parent, int id, const wxRect& bounds) : LimitItem(parent, id, bounds) {}
    static constexpr int c_nCheckBoxId = 8051;

protected:
    const wchar_t* SpinnerName() const override { return L"DurationMax"; }
    unsigned long long& Limit(unsigned long long&, unsigned long long& duration) const override { return duration; }
    bool ReadWarning() const override;
    void WriteWarning(bool warning) const override;

private:
    wxDECLARE_EVENT_TABLE();
};

class VolumeItem : public LimitItem
{
public:
    VolumeItem(wxWindow* parent, int id, const wxRect& bounds) : LimitItem(parent, id, bounds) {}
    static constexpr int c_nCheckBoxId = 8050;

protected:
    const wchar_t* SpinnerName() const override { return L"VolumeMax"; }
    unsigned long long& Limit(unsigned long long& volume, unsigned long long&) const override { return volume; }
    bool ReadWarning() const override;
    void WriteWarning(bool warning) const override;

private:
    wxDECLARE_EVENT_TABLE();
};

class BillingItem : public UIKit::ListItemCtrl
{
public:
    BillingItem(wxWindow* parent, int id, const wxRect& bounds);

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnMaxValueUpdated(wxCommandEvent& event);

private:
    UIKit::NumericUpDownCtrl* m_pSpinner;

    wxDECLARE_EVENT_TABLE();
};

class DurationItemCtrlGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, DurationItem>
{
};
class VolumeItemCtrlGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, VolumeItem>
{
};
class BillingItemCtrlGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, BillingItem>
{
};

} // namespace UIGsmSettings
