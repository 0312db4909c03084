#include "UI/plugins/liveupdate/common/SettingItems.h"

#include "UI/plugins/liveupdate/common/Hooks.h"
#include "UI/plugins/liveupdate/common/LiveUpdatePlugin.h"
#include "UI/plugins/liveupdate/common/Text.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/NumericUpDownCtrl.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ThreadPool.h"

namespace UILiveUpdate {

CheckUpdateSettingItem::CheckUpdateSettingItem()
    : UIKit::SettingItem(Text("LB_LIVEUPDATE_CHECK_UPDATE"), L"UILiveUpdate::CheckUpdateItemCtrl",
                         L"UIKit::SettingPanel"),
      m_lock(false), m_bBusy(false), m_bCheckingOn(false),
      m_pLink(new UIKit::ItemLink<CheckUpdateSettingItem>(this))
{
}

CheckUpdateSettingItem::~CheckUpdateSettingItem()
{
    m_pLink->Clear();
}

bool CheckUpdateSettingItem::Initialize()
{
    const bool on = Hooks::ReadCheckingOn();
    Toolkit::MutexLocker lock(m_lock);
    m_bCheckingOn = on;
    return true;
}

void CheckUpdateSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    UIKit::CheckedListItemCtrl* check = dynamic_cast<UIKit::CheckedListItemCtrl*>(&row);
    if (!check)
        return;
    check->SetControlLabel(m_strLabel);
    Toolkit::MutexLocker lock(m_lock);
    check->SetState(m_bBusy ? UIKit::CheckedListItemCtrl::Working
                            : m_bCheckingOn ? UIKit::CheckedListItemCtrl::Checked : UIKit::CheckedListItemCtrl::Unchecked);
}

bool CheckUpdateSettingItem::ManageItemSelection(UIKit::ListItemCtrl& row)
{
    Toolkit::MutexLocker lock(m_lock);
    if (m_bBusy)
        return true;
    m_bBusy = true;
    m_bCheckingOn = !m_bCheckingOn;
    Hooks::WriteCheckingOn(m_bCheckingOn);
    if (UIKit::CheckedListItemCtrl* check = dynamic_cast<UIKit::CheckedListItemCtrl*>(&row))
        check->SetState(UIKit::CheckedListItemCtrl::Working);
    Toolkit::BackgroundOperationPtr operation(new SetCheckUpdateOperation(m_pLink, m_bCheckingOn));
    if (Toolkit::smart_ptr<Toolkit::ThreadPool> pool = Toolkit::Instance<Toolkit::ThreadPool>()) {
        pool->AddOperation(operation, true);
    } else {
        // Nothing can run it: the row must not stay busy.
        KX_LOG_ERROR("No thread pool: automatic checking not " << (m_bCheckingOn ? "started" : "stopped"));
        m_bBusy = false;
    }
    return true;
}

void CheckUpdateSettingItem::OperationEnded(bool on)
{
    Toolkit::MutexLocker lock(m_lock);
    m_bBusy = false;
    m_bCheckingOn = on;
    if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>())
        settings->UpdateSettingItem(*this);
}

bool CheckUpdateSettingItem::IsBusy()
{
    Toolkit::MutexLocker lock(m_lock);
    return m_bBusy;
}

SetCheckUpdateOperation::SetCheckUpdateOperation(UIKit::ItemLinkPtr<CheckUpdateSettingItem> bridge, bool on)
    : Toolkit::BackgroundOperation(0), m_pBridge(bridge), m_bOn(on)
{
}

void SetCheckUpdateOperation::DoOperation()
{
    try {
        Hooks::ApplyChecking(m_bOn);
    } catch (const std::exception& e) {
        KX_LOG_ERROR("Automatic checking not changed: " << e.what());
    }
    if (m_pBridge)
        m_pBridge->With([this](CheckUpdateSettingItem& item) { item.OperationEnded(m_bOn); });
}

FrequencySettingItem::FrequencySettingItem()
    : UIKit::SettingItem(Text(""), L"UILiveUpdate::FrequencyItemCtrl", L"UIKit::SettingPanel")
{
}

bool FrequencySettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    return true;
}

wxBEGIN_EVENT_TABLE(FrequencyItem, UIKit::ListItemCtrl)
    wx__DECLARE_EVT1(UIKit::NumericUpDownCtrl::EVT_VALUE_CHANGED, wxID_ANY,
                     wxCommandEventHandler(FrequencyItem::OnMaxValueUpdated))
wxEND_EVENT_TABLE()

FrequencyItem::FrequencyItem(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ListItemCtrl(parent, id, bounds), m_pUpDown(nullptr)
{
}

FrequencyItem::~FrequencyItem() {}

int FrequencyItem::DaysOf(int hours)
{
    const int days = hours / c_nHoursPerDay;
    if (days < c_nFrequencyMini || days > c_nFrequencyMaxi)
        return c_nFrequencyMini;
    return days;
}

bool FrequencyItem::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ListItemCtrl::LoadDescriptor(descriptor);
    m_pUpDown = dynamic_cast<UIKit::NumericUpDownCtrl*>(wxWindow::FindWindowByName(L"Frequency", this));
    const int hours = Hooks::ReadFrequencyHours();
    if (m_pUpDown) {
        m_pUpDown->SetValue(DaysOf(hours));
        m_pUpDown->SetRange(c_nFrequencyMini, c_nFrequencyMaxi);
        m_pUpDown->SetStep(1);
    }
    return true;
}

void FrequencyItem::OnMaxValueUpdated(wxCommandEvent&)
{
    if (!m_pUpDown)
        return;
    const int days = static_cast<int>(static_cast<int32_t>(m_pUpDown->m_nValue & 0xffffffff));
    Hooks::WriteFrequencyHours(days * c_nHoursPerDay);
}

void AddSettingItems(UIKit::Plugin::SettingItems& items)
{
    items.insert({L"LiveUpdate::CheckUpdate", UIKit::SettingItemPtr(new CheckUpdateSettingItem)});
    items.insert({L"LiveUpdate::Frequency", UIKit::SettingItemPtr(new FrequencySettingItem)});
}

} // namespace UILiveUpdate
