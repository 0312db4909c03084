// WifiSettings::WifiProfileEditScreen: where the user creates a saved
// Wi-Fi profile or changes one: name (SSID, fixed once saved), key, hidden
// flag, authentication and encryption. OK writes the profile to the Wi-Fi
// profile store and has the network choice refresh its networks, then
// hands over to the delegate (the add or edit controller), which leaves.
// A change replaces the stored profile (deleted, then created); when the
// creation fails the old profile is written back, the failure logged and
// the shared error screen shown. The key is never logged.
//
// GUI thread; one instance, kept by the screen manager and reset by
// SetProfile at each opening.
#pragma once

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "wifi/ConnectionProfile.h"
#include "wifi/WifiTypes.h"

#include <memory>

namespace UIKit {
class EditTextCtrl;
class StatesBoxCtrl;
class StaticTextCtrl;
} // namespace UIKit

namespace WifiSettings {

class WifiProfileEditScreen : public UIKit::ScreenCtrl
{
public:
    WifiProfileEditScreen(wxWindow* parent, int id, const wxRect& rect);
    ~WifiProfileEditScreen() override;

    // The screen's loading, then its named children; false only when the
    // screen itself does not load.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnSetFocus(wxFocusEvent& event) override;
    void OnOK(wxCommandEvent& event) override;

    // Ready to edit `profile`, or a new profile when it is empty.
    void SetProfile(Wifi::ConnectionProfilePtr profile);
    void CheckValidityAndUpdateLabelAndButton();
    void UpdateAuthentificationLabel();
    void UpdateEncryptionLabel();

    void OnTextChange(wxCommandEvent& event);
    void OnSetHidden(wxCommandEvent& event);
    void OnAuthenPrev(wxCommandEvent& event);
    void OnAuthenNext(wxCommandEvent& event);
    void OnEncrypPrev(wxCommandEvent& event);
    void OnEncrypNext(wxCommandEvent& event);

    uint32_t GetAuthentication() const { return m_nAuthentication; }
    uint32_t GetEncryption() const { return m_nEncryption; }
    const Wifi::ConnectionProfilePtr& GetProfile() const { return m_pProfile; }

    // The two steps of the authentication buttons; a value off the walk
    // (WPA, WPA2) stays.
    static uint32_t NextAuthentication(uint32_t authentication);
    static uint32_t PreviousAuthentication(uint32_t authentication);
    // The encryption brought into the pair the authentication allows.
    static uint32_t AllowedEncryption(uint32_t authentication, uint32_t encryption);

private:
    bool IsOkAllowed() const;
    void EnableOk();
    bool IsHiddenChecked() const;
    // The profile the fields describe, with what it keeps of `old` (null:
    // a new one).
    Wifi::ConnectionProfile Result(const Wifi::ConnectionProfile* old) const;
    // False when the store refused the profile; the old one is back then.
    bool Save();
    void ShowSaveError(wxCommandEvent& event);

    UIKit::ButtonCtrl* m_pOK;
    UIKit::EditTextCtrl* m_pNameEdit;
    UIKit::EditTextCtrl* m_pPasswordEdit;
    UIKit::StatesBoxCtrl* m_pHiddenCheck;
    UIKit::StaticTextCtrl* m_pAuthenticationText;
    UIKit::StaticTextCtrl* m_pEncryptionText;
    Wifi::ConnectionProfilePtr m_pProfile;
    TString<wchar_t> m_strName;
    TString<wchar_t> m_strKey;
    uint32_t m_nAuthentication;
    uint32_t m_nEncryption;
    UIKit::ButtonCtrl* m_pAuthenPrev;
    UIKit::ButtonCtrl* m_pAuthenNext;
    UIKit::ButtonCtrl* m_pEncrypPrev;
    UIKit::ButtonCtrl* m_pEncrypNext;
    // The error screen's delegate after a failed save; it hands OK on to
    // the delegate that opened this screen.
    std::unique_ptr<UIKit::IDelegate> m_pErrorDelegate;

    wxDECLARE_EVENT_TABLE();
};

class WifiProfileEditScreenGenerator
    : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, WifiProfileEditScreen>
{
};

} // namespace WifiSettings
