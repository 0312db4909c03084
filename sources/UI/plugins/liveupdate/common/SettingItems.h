// The live update plug-in's two setting items and the period row:
// - CheckUpdateSettingItem ("LiveUpdate::CheckUpdate"): a check row for
//   automatic update checking; a selection writes the preference at once
//   and starts or stops the controller's automatic check in a
//   SetCheckUpdateOperation on the thread pool, which reports back through
//   the item's link (cleared when the item goes: a late report reaches
//   nobody, and one under way finishes first);
// - FrequencySettingItem ("LiveUpdate::Frequency") and its row
//   FrequencyItem: the check period in days (the preference holds hours),
//   written on every change of the row's up-down control.
//
// Threads: Initialize, ConfigureListItem, ManageItemSelection and the row
// on the GUI thread; the operation and OperationEnded on a pool worker.
// The item's lock guards its two flags.
#pragma once

#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/settings/ItemLink.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/Mutex.h"

namespace UIKit {
class NumericUpDownCtrl;
}

namespace UILiveUpdate {

class CheckUpdateSettingItem : public UIKit::SettingItem
{
public:
    CheckUpdateSettingItem();
    ~CheckUpdateSettingItem() override;

    bool Initialize() override;
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    // Queues one start or stop at a time; true (no page opens).
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    // The start or stop to `on` is done (pool worker).
    void OperationEnded(bool on);
    bool IsBusy();

private:
    Toolkit::Mutex m_lock;
    bool m_bBusy;
    bool m_bCheckingOn;
    UIKit::ItemLinkPtr<CheckUpdateSettingItem> m_pLink;
};

typedef UIKit::ItemLink<CheckUpdateSettingItem> SetCheckUpdateOperationBridge;

class SetCheckUpdateOperation : public Toolkit::BackgroundOperation
{
public:
    SetCheckUpdateOperation(UIKit::ItemLinkPtr<CheckUpdateSettingItem> bridge, bool on);
    void DoOperation() override;

private:
    UIKit::ItemLinkPtr<CheckUpdateSettingItem> m_pBridge;
    bool m_bOn;
};

class FrequencySettingItem : public UIKit::SettingItem
{
public:
    FrequencySettingItem();
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;
};

class FrequencyItem : public UIKit::ListItemCtrl
{
public:
    // The period row's bounds in days, and the hours of a day.
    static constexpr int c_nFrequencyMini = 1;
    static constexpr int c_nFrequencyMaxi = 31;
    static constexpr int c_nHoursPerDay = 24;

    FrequencyItem(wxWindow* parent, int id, const wxRect& bounds);
    ~FrequencyItem() override;

    // True in every case; without a "Frequency" child the row does nothing.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnMaxValueUpdated(wxCommandEvent& event);

    // The days a stored period shows: hours / 24, out of 1..31 taken as 1.
    static int DaysOf(int hours);

private:
    UIKit::NumericUpDownCtrl* m_pUpDown;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UILiveUpdate
