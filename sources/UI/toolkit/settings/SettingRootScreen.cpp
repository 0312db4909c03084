#include "UI/toolkit/settings/SettingRootScreen.h"

#include "UI/toolkit/controls/HotkeysManager.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/settings/SettingPanel.h"
#include "comcore/ITransport.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

wxBEGIN_EVENT_TABLE(SettingRootScreen, ScreenCtrl)
    EVT_BUTTON(wxID_ANY, SettingRootScreen::OnControlClicked)
    wx__DECLARE_EVT1(PopToRootSettingItemEvent::EVENT, wxID_ANY,
                     wxCommandEventHandler(SettingRootScreen::OnPopToRootSettingItem))
    wx__DECLARE_EVT1(PopSettingItemEvent::EVENT, wxID_ANY, wxCommandEventHandler(SettingRootScreen::OnPopSettingItem))
    wx__DECLARE_EVT1(PushSettingItemEvent::EVENT, wxID_ANY, wxCommandEventHandler(SettingRootScreen::OnPushSettingItem))
    wx__DECLARE_EVT1(UpdateSettingItemEvent::EVENT, wxID_ANY,
                     wxCommandEventHandler(SettingRootScreen::OnUpdateSettingItem))
    wx__DECLARE_EVT1(UpdateSettingPanelEvent::EVENT, wxID_ANY,
                     wxCommandEventHandler(SettingRootScreen::OnUpdateSettingPanel))
    wx__DECLARE_EVT1(PanelCtrl::EVT_KEYUP, wxID_ANY, wxCommandEventHandler(SettingRootScreen::OnKeyUpEvent))
    EVT_TIMER(wxID_ANY, SettingRootScreen::OnTimer)
wxEND_EVENT_TABLE()

namespace {

const SettingItemPtr& ItemOf(wxCommandEvent& event)
{
    static const SettingItemPtr none;
    SettingItemEvent* setting = dynamic_cast<SettingItemEvent*>(&event);
    return setting ? setting->GetItem() : none;
}

} // namespace

SettingRootScreen::SettingRootScreen(wxWindow* parent, int id, const wxRect& rect)
    : ScreenCtrl(parent, id, rect, false), m_bRefreshOnEnter(false), m_strSection("Logs"), m_strKey("StreamLogs"),
      m_TitleTimer(this), m_bStkTest(false)
{
}

SettingRootScreen::~SettingRootScreen()
{
    m_TitleTimer.Stop();
}

void SettingRootScreen::ResetPanels()
{
    for (PanelCtrl* page : m_vecPanels)
        if (page)
            page->Destroy();
    m_vecPanels.clear();
}

void SettingRootScreen::OnPushSettingItem(wxCommandEvent& event)
{
    const SettingItemPtr item = ItemOf(event);
    if (!item)
        return;
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    SettingPanel* page = factory ? factory->CreateControl<SettingPanel>(item->GetPanelTemplate(), this, -1) : nullptr;
    if (page) {
        page->Hide();
        page->SetSize(0, 0, GetSize().x, GetSize().y, wxSIZE_AUTO);
        page->SetRootSettingItem(item);
        if (item->GetParentItem() && !m_vecPanels.empty())
            if (SettingPanel* top = dynamic_cast<SettingPanel*>(m_vecPanels.back()))
                top->Hide();
        page->Show();
        m_vecPanels.push_back(page);
    }
    SaveTitle();
}

void SettingRootScreen::OnPopSettingItem(wxCommandEvent& event)
{
    if (!ItemOf(event) || m_vecPanels.size() <= 1)
        return;
    PanelCtrl* old = m_vecPanels.back();
    m_vecPanels.pop_back();
    SettingPanel* oldPage = dynamic_cast<SettingPanel*>(old);
    SettingPanel* top = dynamic_cast<SettingPanel*>(m_vecPanels.back());
    if (oldPage && top) {
        top->SetSize(0, 0, GetSize().x, GetSize().y, wxSIZE_AUTO);
        oldPage->Hide();
        top->Show();
        oldPage->Destroy();
    }
    SaveTitle();
}

void SettingRootScreen::OnPopToRootSettingItem(wxCommandEvent& event)
{
    if (!ItemOf(event) || m_vecPanels.size() < 2)
        return;
    PanelCtrl* kept = m_vecPanels.back();
    m_vecPanels.pop_back();
    while (m_vecPanels.size() > 1) {
        if (m_vecPanels.back())
            m_vecPanels.back()->Destroy();
        m_vecPanels.pop_back();
    }
    SettingPanel* keptPage = dynamic_cast<SettingPanel*>(kept);
    SettingPanel* first = dynamic_cast<SettingPanel*>(m_vecPanels.front());
    if (keptPage && first) {
        first->SetSize(0, 0, GetSize().x, GetSize().y, wxSIZE_AUTO);
        keptPage->Hide();
        first->Show();
        keptPage->Destroy();
    }
    SaveTitle();
}

void SettingRootScreen::OnUpdateSettingItem(wxCommandEvent& event)
{
    UpdateSettingItemEvent* update = dynamic_cast<UpdateSettingItemEvent*>(&event);
    if (!update || !update->GetItem() || m_vecPanels.empty())
        return;
    if (SettingPanel* top = dynamic_cast<SettingPanel*>(m_vecPanels.back()))
        top->UpdateSettingItem(update->GetIndex(), update->GetItem());
}

// Refreshed in place: the shown rows keep their scroll position and
// selection across the modem's information cycles.
void SettingRootScreen::OnUpdateSettingPanel(wxCommandEvent& event)
{
    const SettingItemPtr item = ItemOf(event);
    if (!item)
        return;
    for (PanelCtrl* page : m_vecPanels)
        if (SettingPanel* setting = dynamic_cast<SettingPanel*>(page))
            if (setting->GetRootSettingItem().get() == item.get())
                setting->RefreshRows();
}

void SettingRootScreen::ScreenSlideLeave()
{
    ScreenCtrl::ScreenSlideLeave();
    m_bRefreshOnEnter = true;
}

void SettingRootScreen::ScreenSlideEnter()
{
    ScreenCtrl::ScreenSlideEnter();
    if (m_bRefreshOnEnter && !m_vecPanels.empty())
        if (SettingPanel* top = dynamic_cast<SettingPanel*>(m_vecPanels.back()))
            top->Populate();
    m_bRefreshOnEnter = false;
}

void SettingRootScreen::OnEsc(wxCommandEvent&)
{
    if (MainSettingsControllerPtr settings = Toolkit::Instance<MainSettingsController>())
        settings->BackToPreviousSettingItem();
}

void SettingRootScreen::OnControlClicked(wxCommandEvent& event)
{
    MainSettingsControllerPtr settings = Toolkit::Instance<MainSettingsController>();
    if (!settings)
        return;
    if (event.GetId() == SettingPanel::c_nBackToRootId)
        settings->BackToRootSettingItem();
    else if (event.GetId() == SettingPanel::c_nBackId)
        settings->BackToPreviousSettingItem();
}

void SettingRootScreen::OnKeyUpEvent(wxCommandEvent& event)
{
    const int key = event.GetInt() + static_cast<int>(event.GetExtraLong());
    Toolkit::smart_ptr<HotkeysManager> hotkeys = Toolkit::Instance<HotkeysManager>();
    if (!hotkeys)
        return;
    if (hotkeys->IsHotkey(key, L"UICommonCtrls", L"ATCmdLogs")) {
        const bool on = !ComCore::ITransport::s_evtEnableLogs.Wait(0);
        ComCore::ITransport::EnableStreamLogs(on);
        SetStreamLogsValue(on);
        UpdateTitle(L"StreamLogs", on, false);
        return;
    }
    TString<wchar_t> name;
    hotkeys->Find(key, name);
    if (name.empty())
        return;
    if (name == L"STKTestWithoutChecking") {
        m_bStkTest = !m_bStkTest;
        UpdateTitle(name, m_bStkTest, false);
    } else {
        UpdateTitle(name, false, true);
    }
}

bool SettingRootScreen::SetStreamLogsValue(bool on)
{
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open(m_strSection);
    return preferences && preferences->Set(m_strKey, on);
}

TString<wchar_t> SettingRootScreen::MethodToString(const TString<wchar_t>& name)
{
    static const std::pair<const wchar_t*, const wchar_t*> titles[] = {
        {L"UnlockCode", L"Unlock Device"},
        {L"StreamLogs", L"Stream Logs"},
        {L"TestModeWithChecking", L"Test Mode With Checking"},
        {L"ProductionMode", L"Production Mode"},
        {L"TestModeWithoutChecking", L"Test Mode Without Checking"},
        {L"STKTestWithoutChecking", L"STK Test Without Checking"},
    };
    for (const auto& title : titles)
        if (name == title.first)
            return title.second;
    return name;
}

Control* SettingRootScreen::GetTitleControl() const
{
    if (m_vecPanels.empty())
        return nullptr;
    SettingPanel* top = dynamic_cast<SettingPanel*>(m_vecPanels.back());
    return top ? dynamic_cast<Control*>(FindWindowByName(L"TitleLabel", top)) : nullptr;
}

void SettingRootScreen::UpdateTitle(const TString<wchar_t>& name, bool on, bool plain)
{
    m_TitleTimer.Stop();
    if (Control* title = GetTitleControl())
        title->SetControlLabel(MethodToString(name) + (plain ? L"" : on ? L" = ON" : L" = OFF"));
    m_TitleTimer.Start(c_nTitleMs);
}

void SettingRootScreen::OnTimer(wxTimerEvent&)
{
    m_TitleTimer.Stop();
    RestoreTitle();
}

void SettingRootScreen::SaveTitle()
{
    if (Control* title = GetTitleControl())
        m_strSavedTitle = title->GetControlLabel();
}

void SettingRootScreen::RestoreTitle()
{
    Control* title = GetTitleControl();
    if (!m_strSavedTitle.empty() && title)
        title->SetControlLabel(m_strSavedTitle);
}

} // namespace UIKit
