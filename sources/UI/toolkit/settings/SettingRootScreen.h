// UIKit::SettingRootScreen: the settings screen ("UIKit::SettingRootScreen"
// for the screen manager). It keeps a stack of setting pages, the root page
// first and the shown page last, and carries out the settings controller's
// setting events. It also serves the service hot keys: "ATCmdLogs" switches
// the serial traffic dump and stores the choice ("Logs"/"StreamLogs"), any
// other hot key shows its name in the page title for three seconds.
// GUI thread only; the pages are its child windows.
#pragma once

#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "toolkit/core/Export.h"

#include <wx/timer.h>

#include <vector>

namespace UIKit {

class KX_EXPORT SettingRootScreen : public ScreenCtrl
{
public:
    SettingRootScreen(wxWindow* parent, int id, const wxRect& rect);
    ~SettingRootScreen() override;

    // Deletes every page.
    void ResetPanels();

    void OnSetFocus(wxFocusEvent& event) override {}
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;
    void OnEsc(wxCommandEvent& event) override;

    void OnControlClicked(wxCommandEvent& event);
    void OnPushSettingItem(wxCommandEvent& event);
    void OnPopSettingItem(wxCommandEvent& event);
    void OnPopToRootSettingItem(wxCommandEvent& event);
    void OnUpdateSettingItem(wxCommandEvent& event);
    void OnUpdateSettingPanel(wxCommandEvent& event);
    void OnKeyUpEvent(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    const std::vector<PanelCtrl*>& GetPanels() const { return m_vecPanels; }
    // The stream-log switch's preference (false when the store cannot be
    // opened: the switch then holds for this run only).
    bool SetStreamLogsValue(bool on);
    static TString<wchar_t> MethodToString(const TString<wchar_t>& name);

    static constexpr int c_nTitleMs = 3000;

private:
    void SaveTitle();
    void RestoreTitle();
    Control* GetTitleControl() const;
    void UpdateTitle(const TString<wchar_t>& name, bool on, bool plain);

    std::vector<PanelCtrl*> m_vecPanels;
    bool m_bRefreshOnEnter;
    TString<char> m_strSection;
    TString<char> m_strKey;
    TString<wchar_t> m_strSavedTitle;
    wxTimer m_TitleTimer;
    bool m_bStkTest;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
