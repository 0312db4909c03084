// Wifi3GConnect::WifiProfileEditScreen: where the user types the key of
// the Wi-Fi network being joined. Shows the network's name (read-only)
// and its key, enables OK only while the key is not empty, and gives the
// main controller one answer per showing: the key with OK, nothing with
// Cancel. The key is never logged.
// GUI thread; owned by the dashboard's screen placeholder. The main
// controller's worker waits for the answer meanwhile.
#pragma once

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "wifi/ConnectionProfile.h"

namespace UIKit {
class EditTextCtrl;
} // namespace UIKit

namespace Wifi3GConnect {

class WifiProfileEditScreen : public UIKit::ScreenCtrl
{
public:
    WifiProfileEditScreen(wxWindow* parent, int id, const wxRect& rect);
    ~WifiProfileEditScreen() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnSetFocus(wxFocusEvent& event) override;
    // OK disabled, the fields filled from the controller's profile.
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;
    // Each answers once per showing; a second press is dropped.
    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;
    void OnTextChange(wxCommandEvent& event);

    bool IsAnswered() const { return m_bAnswered; }

private:
    // True when this showing has not answered yet; marks it answered.
    bool TakeAnswer();
    void UpdateOk();

    UIKit::ButtonCtrl* m_pOK;
    UIKit::EditTextCtrl* m_pNameEdit;
    UIKit::EditTextCtrl* m_pPasswordEdit;
    Wifi::ConnectionProfilePtr m_pProfile;
    TString<wchar_t> m_strKey;
    bool m_bAnswered;

    wxDECLARE_EVENT_TABLE();
};

class WifiProfileEditScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, WifiProfileEditScreen>
{
};

} // namespace Wifi3GConnect
