/*
 * Edits the usage limits, their warning switches and the billing day straight in
 * Connection::UserSettings. LoadDescriptor finds a row's child controls and fills them from the
 * settings; after that, the spinner's change event and the check box's button event write back.
 * LimitItem holds the common flow and asks its subclass for the spinner name, the limit and the
 * warning flag, while BillingItem is a smaller row of its own. The settings are fetched anew at
 * each use, and a row without them shows defaults and stores nothing.
 */
#include "UI/plugins/gsmsettings/LimitItems.h"

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/NumericUpDownCtrl.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "connection/UserSettings.h"
#include "toolkit/core/Instance.h"

namespace UIGsmSettings {

namespace {

Connection::UserSettingsPtr Settings()
{
    return Toolkit::Instance<Connection::UserSettings>();
}

// The control of that name and type below `root`; null otherwise.
template <class T>
T* Find(wxWindow* root, const wchar_t* name)
{
    return root ? UIKit::Util::FindControl<T>(root, name, true) : nullptr;
}

} // namespace

wxBEGIN_EVENT_TABLE(DurationItem, LimitItem)
    wx__DECLARE_EVT1(UIKit::NumericUpDownCtrl::EVT_VALUE_CHANGED, wxID_ANY,
                     wxCommandEventHandler(DurationItem::OnMaxValueUpdated))
    EVT_BUTTON(DurationItem::c_nCheckBoxId, DurationItem::OnSetWarning)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(VolumeItem, LimitItem)
    wx__DECLARE_EVT1(UIKit::NumericUpDownCtrl::EVT_VALUE_CHANGED, wxID_ANY,
                     wxCommandEventHandler(VolumeItem::OnMaxValueUpdated))
    EVT_BUTTON(VolumeItem::c_nCheckBoxId, VolumeItem::OnSetWarning)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(BillingItem, UIKit::ListItemCtrl)
    wx__DECLARE_EVT1(UIKit::NumericUpDownCtrl::EVT_VALUE_CHANGED, wxID_ANY,
                     wxCommandEventHandler(BillingItem::OnMaxValueUpdated))
wxEND_EVENT_TABLE()

LimitItem::LimitItem(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ListItemCtrl(parent, id, bounds),
      m_pSpinner(nullptr),
      m_pCheckBox(nullptr),
      m_bWarning(false),
      m_pStatesBox(nullptr)
{
}

bool LimitItem::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ListItemCtrl::LoadDescriptor(descriptor);
    // These defaults remain in place when there is no settings instance.
    unsigned long long volume = Connection::UserSettings::c_uDefaultVolumeMax;
    unsigned long long duration = Connection::UserSettings::c_uDefaultDurationMax;
    if (Connection::UserSettingsPtr settings = Settings())
        settings->GetStatisticsMaximums(volume, duration);
    m_bWarning = ReadWarning();
    m_pSpinner = Find<UIKit::NumericUpDownCtrl>(this, SpinnerName());
    if (m_pSpinner) {
        // Value before range: a stored value out of range is clamped and
        // the clamped one stored by the change it reports.
        m_pSpinner->SetValue(static_cast<long long>(Limit(volume, duration)));
        // With a stored limit of 70000, the range cuts the spinner to 65535, and the change event
        // then sends 65535 through OnMaxValueUpdated.
        m_pSpinner->SetRange(0, c_nMaximum);
        // Searched from the spinner's parent, so without a spinner there is no check box either
        // and m_pCheckBox stays null.
        m_pCheckBox = Find<UIKit::ButtonCtrl>(m_pSpinner->GetParent(), L"CheckBox");
    }
    m_pStatesBox = Find<UIKit::StatesBoxCtrl>(this, L"StatesBox");
    ShowWarning();
    return true;
}

void LimitItem::ShowWarning()
{
    if (m_pCheckBox)
        m_pCheckBox->Select(m_bWarning);
    if (m_pStatesBox) {
        m_pStatesBox->m_state = m_bWarning ? UIKit::StatesBoxCtrl::c_nActive : UIKit::StatesBoxCtrl::c_nInactive;
        m_pStatesBox->RefreshUpdate(true);
    }
}

// The two limits are stored as a pair, so both are read, this row's is replaced and both are
// written. With volume 500 and duration 60 stored, setting the duration row to 90 writes 500 and
// 90.
void LimitItem::OnMaxValueUpdated(wxCommandEvent&)
{
    Connection::UserSettingsPtr settings = Settings();
    if (!settings)
        return;
    unsigned long long volume = 0, duration = 0;
    settings->GetStatisticsMaximums(volume, duration);
    // Limit returns a reference to one of the two locals, so this assignment changes what
    // SetStatisticsMaximums receives.
    if (m_pSpinner)
        Limit(volume, duration) = static_cast<unsigned long long>(m_pSpinner->m_nValue);
    settings->SetStatisticsMaximums(volume, duration);
}

void LimitItem::OnSetWarning(wxCommandEvent&)
{
    m_bWarning = !m_bWarning;
    // Does nothing when there are no settings; the flag has still flipped and is shown.
    WriteWarning(m_bWarning);
    ShowWarning();
}

bool DurationItem::ReadWarning() const
{
    Connection::UserSettingsPtr settings = Settings();
    return settings && settings->GetWarningOnDurationOverflow();
}

void DurationItem::WriteWarning(bool warning) const
{
    if (Connection::UserSettingsPtr settings = Settings())
        settings->SetWarningOnDurationOverflow(warning);
}

bool VolumeItem::ReadWarning() const
{
    Connection::UserSettingsPtr settings = Settings();
    return settings && settings->GetWarningOnVolumeOverflow();
}

void VolumeItem::WriteWarning(bool warning) const
{
    if (Connection::UserSettingsPtr settings = Settings())
        settings->SetWarningOnVolumeOverflow(warning);
}

BillingItem::BillingItem(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ListItemCtrl(parent, id, bounds), m_pSpinner(nullptr)
{
}

bool BillingItem::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ListItemCtrl::LoadDescriptor(descriptor);
    m_pSpinner = Find<UIKit::NumericUpDownCtrl>(this, L"BillingPeriod");
    if (!m_pSpinner)
        return true;
    Connection::UserSettingsPtr settings = Settings();
    // Day 1 is used when there are no settings. As in the limit rows, the range comes second: a
    // stored 40 becomes 31.
    m_pSpinner->SetValue(settings ? settings->GetBillingDay() : 1);
    m_pSpinner->SetRange(1, 31);
    return true;
}

// The new day is read from the spinner, not from the event.
void BillingItem::OnMaxValueUpdated(wxCommandEvent&)
{
    if (!m_pSpinner)
        return;
    if (Connection::UserSettingsPtr settings = Settings())
        settings->SetBillingDay(static_cast<unsigned int>(m_pSpinner->m_nValue));
}

} // namespace UIGsmSettings
