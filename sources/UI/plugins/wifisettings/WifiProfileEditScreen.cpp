#include "UI/plugins/wifisettings/WifiProfileEditScreen.h"

#include "UI/plugins/wifisettings/WifiSettingsText.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "voravezivazo/VoravEzivazoManager.h"
#include "wifi/ConnectionProfilesManager.h"

namespace WifiSettings {

namespace {

const int c_nOkId = 8020;
const int c_nAuthenPrevId = 8006;
const int c_nAuthenNextId = 8007;
const int c_nEncrypPrevId = 8008;
const int c_nEncrypNextId = 8009;
const int c_nHiddenId = 8048;

const wchar_t* const c_szErrorScreen = L"UICommonCtrls::ErrorScreen";
const UIKit::Animation c_nEditSlideIn = 3;

const char* AuthenticationKey(uint32_t authentication)
{
    static const char* const keys[] = {"LB_WIFI_AUTH_OPEN",   "LB_WIFI_AUTH_SHARED", "LB_WIFI_AUTH_WPA",
                                       "LB_WIFI_AUTH_WPAPSK", "LB_WIFI_AUTH_WPA2",   "LB_WIFI_AUTH_WPA2PSK"};
    return authentication < 6 ? keys[authentication] : nullptr;
}

const char* EncryptionKey(uint32_t encryption)
{
    static const char* const keys[] = {"LB_WIFI_ENCRYPT_NONE", "LB_WIFI_ENCRYPT_WEP", "LB_WIFI_ENCRYPT_TKIP",
                                       "LB_WIFI_ENCRYPT_AES"};
    return encryption < 4 ? keys[encryption] : nullptr;
}

void EnableButton(UIKit::ButtonCtrl* button, bool enable)
{
    if (button)
        button->Enable(enable);
}

// The error screen's delegate after a failed save: its OK goes on to the
// delegate that opened the editor, which leaves the editor's modal state
// and returns to where the editor was opened from.
class SaveErrorDelegate : public UIKit::IDelegate
{
public:
    explicit SaveErrorDelegate(UIKit::IDelegate* next) : m_pNext(next)
    {
        SetTitleText(Text("LB_ERROR"));
        SetMessageText(Text("LB_WIFI_PROFILE_SAVE_FAILED"));
        ShowOkButton(true);
    }
    void doFlush() override
    {
        if (m_pNext)
            m_pNext->doFlush();
        else
            UIKit::IDelegate::doFlush();
    }
    void doRollback() override { doFlush(); }

private:
    UIKit::IDelegate* m_pNext;
};

} // namespace

wxBEGIN_EVENT_TABLE(WifiProfileEditScreen, UIKit::ScreenCtrl)
    EVT_TEXT(wxID_ANY, WifiProfileEditScreen::OnTextChange)
    EVT_BUTTON(c_nOkId, WifiProfileEditScreen::OnOK)
    EVT_BUTTON(c_nAuthenPrevId, WifiProfileEditScreen::OnAuthenPrev)
    EVT_BUTTON(c_nAuthenNextId, WifiProfileEditScreen::OnAuthenNext)
    EVT_BUTTON(c_nEncrypPrevId, WifiProfileEditScreen::OnEncrypPrev)
    EVT_BUTTON(c_nEncrypNextId, WifiProfileEditScreen::OnEncrypNext)
    EVT_CHECKBOX(c_nHiddenId, WifiProfileEditScreen::OnSetHidden)
    EVT_BUTTON(c_nHiddenId, WifiProfileEditScreen::OnSetHidden)
wxEND_EVENT_TABLE()

WifiProfileEditScreen::WifiProfileEditScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false),
      m_pOK(nullptr),
      m_pNameEdit(nullptr),
      m_pPasswordEdit(nullptr),
      m_pHiddenCheck(nullptr),
      m_pAuthenticationText(nullptr),
      m_pEncryptionText(nullptr),
      m_nAuthentication(Wifi::Open),
      m_nEncryption(Wifi::None),
      m_pAuthenPrev(nullptr),
      m_pAuthenNext(nullptr),
      m_pEncrypPrev(nullptr),
      m_pEncrypNext(nullptr)
{
}

WifiProfileEditScreen::~WifiProfileEditScreen()
{
    m_strKey = TString<wchar_t>();
    m_pProfile = Wifi::ConnectionProfilePtr();
}

bool WifiProfileEditScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::ScreenCtrl::LoadDescriptor(descriptor))
        return false;
    m_pOK = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"OK", true);
    m_pNameEdit = UIKit::Util::FindControl<UIKit::EditTextCtrl>(this, L"NameEdit", true);
    m_pPasswordEdit = UIKit::Util::FindControl<UIKit::EditTextCtrl>(this, L"PasswordEdit", true);
    m_pHiddenCheck = UIKit::Util::FindControl<UIKit::StatesBoxCtrl>(this, L"HiddenCheck", true);
    m_pAuthenticationText = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"AuthenticationModeEdit", true);
    m_pEncryptionText = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"EncryptionEdit", true);
    m_pAuthenPrev = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"BtnPrev", true);
    m_pAuthenNext = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"BtnNext", true);
    m_pEncrypPrev = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"BtnPrev2", true);
    m_pEncrypNext = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"BtnNext2", true);
    return true;
}

void WifiProfileEditScreen::OnSetFocus(wxFocusEvent& event)
{
    if (m_pNameEdit && m_pNameEdit->IsEnabled())
        m_pNameEdit->SetFocus();
    else if (m_pPasswordEdit && m_pPasswordEdit->IsEnabled())
        m_pPasswordEdit->SetFocus();
    event.Skip();
}

uint32_t WifiProfileEditScreen::NextAuthentication(uint32_t authentication)
{
    switch (authentication) {
    case Wifi::Open:
        return Wifi::Shared;
    case Wifi::Shared:
        return Wifi::WpaPsk;
    case Wifi::WpaPsk:
        return Wifi::Wpa2Psk;
    default:
        return authentication;
    }
}

uint32_t WifiProfileEditScreen::PreviousAuthentication(uint32_t authentication)
{
    switch (authentication) {
    case Wifi::Shared:
        return Wifi::Open;
    case Wifi::WpaPsk:
        return Wifi::Shared;
    case Wifi::Wpa2Psk:
        return Wifi::WpaPsk;
    default:
        return authentication;
    }
}

uint32_t WifiProfileEditScreen::AllowedEncryption(uint32_t authentication, uint32_t encryption)
{
    if (authentication < Wifi::Wpa) {
        switch (encryption) {
        case Wifi::None:
        case Wifi::Wep40:
            return encryption;
        case Wifi::Wep104:
        case Wifi::Wep:
        case Wifi::GroupWep40:
        case Wifi::GroupWep104:
            return Wifi::Wep40;
        default:
            return Wifi::None;
        }
    }
    return encryption == Wifi::Tkip || encryption == Wifi::Ccmp ? encryption : static_cast<uint32_t>(Wifi::Tkip);
}

bool WifiProfileEditScreen::IsOkAllowed() const
{
    return !m_strName.empty() && (m_nAuthentication == Wifi::Open || !m_strKey.empty());
}

void WifiProfileEditScreen::EnableOk()
{
    EnableButton(m_pOK, IsOkAllowed());
}

void WifiProfileEditScreen::OnTextChange(wxCommandEvent&)
{
    // A profile of the default file is shown, never changed.
    if (m_pProfile && m_pProfile->IsBuiltIn())
        return;
    if (m_pNameEdit)
        m_strName = m_pNameEdit->GetControlLabel();
    if (m_pPasswordEdit)
        m_strKey = m_pPasswordEdit->GetControlLabel();
    EnableOk();
}

void WifiProfileEditScreen::OnSetHidden(wxCommandEvent&)
{
    if (!m_pHiddenCheck)
        return;
    m_pHiddenCheck->m_state =
        m_pHiddenCheck->m_state == UIKit::StatesBoxCtrl::c_nActive ? UIKit::StatesBoxCtrl::c_nInactive
                                                                   : UIKit::StatesBoxCtrl::c_nActive;
    m_pHiddenCheck->RefreshUpdate(true);
}

void WifiProfileEditScreen::OnAuthenNext(wxCommandEvent&)
{
    m_nAuthentication = NextAuthentication(m_nAuthentication);
    CheckValidityAndUpdateLabelAndButton();
}

void WifiProfileEditScreen::OnAuthenPrev(wxCommandEvent&)
{
    m_nAuthentication = PreviousAuthentication(m_nAuthentication);
    CheckValidityAndUpdateLabelAndButton();
}

void WifiProfileEditScreen::OnEncrypNext(wxCommandEvent&)
{
    m_nEncryption = m_nAuthentication < Wifi::Wpa ? Wifi::Wep40 : Wifi::Ccmp;
    CheckValidityAndUpdateLabelAndButton();
}

void WifiProfileEditScreen::OnEncrypPrev(wxCommandEvent&)
{
    m_nEncryption = m_nAuthentication < Wifi::Wpa ? Wifi::None : Wifi::Tkip;
    CheckValidityAndUpdateLabelAndButton();
}

void WifiProfileEditScreen::UpdateAuthentificationLabel()
{
    if (const char* key = AuthenticationKey(m_nAuthentication))
        if (m_pAuthenticationText)
            m_pAuthenticationText->SetControlLabel(Text(key));
}

void WifiProfileEditScreen::UpdateEncryptionLabel()
{
    if (const char* key = EncryptionKey(m_nEncryption))
        if (m_pEncryptionText)
            m_pEncryptionText->SetControlLabel(Text(key));
}

void WifiProfileEditScreen::CheckValidityAndUpdateLabelAndButton()
{
    m_nEncryption = AllowedEncryption(m_nAuthentication, m_nEncryption);
    EnableButton(m_pAuthenPrev, m_nAuthentication != Wifi::Open);
    EnableButton(m_pAuthenNext, m_nAuthentication != Wifi::Wpa2Psk);
    const bool second = m_nEncryption == Wifi::Wep40 || m_nEncryption == Wifi::Ccmp;
    EnableButton(m_pEncrypPrev, second);
    EnableButton(m_pEncrypNext, !second);
    UpdateAuthentificationLabel();
    UpdateEncryptionLabel();
    EnableOk();
}

void WifiProfileEditScreen::SetProfile(Wifi::ConnectionProfilePtr profile)
{
    EnableButton(m_pOK, false);
    m_pProfile = profile;
    if (profile) {
        if (m_pNameEdit)
            m_pNameEdit->Enable(false);
        if (m_pPasswordEdit)
            m_pPasswordEdit->Enable(!profile->IsBuiltIn());
        if (m_pNameEdit)
            m_pNameEdit->SetControlLabel(profile->GetSSID());
        if (m_pPasswordEdit)
            m_pPasswordEdit->SetControlLabel(profile->GetKey());
        if (m_pHiddenCheck) {
            m_pHiddenCheck->m_state = profile->IsHidden() ? UIKit::StatesBoxCtrl::c_nActive
                                                          : UIKit::StatesBoxCtrl::c_nInactive;
            m_pHiddenCheck->RefreshUpdate(true);
        }
        m_nAuthentication = profile->GetAuthenticationMode();
        m_nEncryption = profile->GetEncryptionMode();
        // The texts follow the fields whether or not the fields reported
        // the filling as a change (a default-file profile ignores changes).
        m_strName = profile->GetSSID();
        m_strKey = profile->GetKey();
    }
    else {
        if (m_pNameEdit) {
            m_pNameEdit->Enable(true);
            m_pNameEdit->SetControlLabel(TString<wchar_t>());
        }
        if (m_pPasswordEdit) {
            m_pPasswordEdit->Enable(true);
            m_pPasswordEdit->SetControlLabel(TString<wchar_t>());
        }
        if (m_pHiddenCheck) {
            m_pHiddenCheck->m_state = UIKit::StatesBoxCtrl::c_nInactive;
            m_pHiddenCheck->RefreshUpdate(true);
        }
        m_nAuthentication = Wifi::Open;
        m_nEncryption = Wifi::None;
        m_strName = TString<wchar_t>();
        m_strKey = TString<wchar_t>();
    }
    CheckValidityAndUpdateLabelAndButton();
}

bool WifiProfileEditScreen::IsHiddenChecked() const
{
    // A description without the box saves a broadcast network.
    return m_pHiddenCheck && m_pHiddenCheck->m_state == UIKit::StatesBoxCtrl::c_nActive;
}

Wifi::ConnectionProfile WifiProfileEditScreen::Result(const Wifi::ConnectionProfile* old) const
{
    const auto authentication = static_cast<Wifi::AuthenticationMode>(m_nAuthentication);
    const auto encryption = static_cast<Wifi::EncryptionMode>(m_nEncryption);
    if (old)
        return Wifi::ConnectionProfile(old->IsBuiltIn(), old->GetSSID(), old->GetMacAddress(), authentication,
                                       encryption, old->Is8021x(), old->GetKeyType(), m_strKey,
                                       old->GetSmartClientType(), TString<wchar_t>(), TString<wchar_t>(),
                                       IsHiddenChecked());
    return Wifi::ConnectionProfile(false, m_strName, Wifi::MacAddr(0, 0, 0, 0, 0, 0), authentication, encryption,
                                   false, 0, m_strKey, Wifi::NoSmartClient, TString<wchar_t>(), TString<wchar_t>(),
                                   IsHiddenChecked());
}

bool WifiProfileEditScreen::Save()
{
    Toolkit::smart_ptr<Wifi::ConnectionProfilesManager> store = Toolkit::Instance<Wifi::ConnectionProfilesManager>();
    if (!store) {
        KX_LOG_ERROR("WifiProfileEditScreen: no Wi-Fi profile store; the profile is not saved");
        return false;
    }
    if (!m_pProfile)
        return store->CreateProfile(Result(nullptr));
    const Wifi::ConnectionProfilePtr old = m_pProfile;
    store->DeleteProfile(old->GetSSID());
    if (store->CreateProfile(Result(old.get())))
        return true;
    // The store no longer holds the old profile: write it back.
    const bool restored = store->CreateProfile(*old);
    KX_LOG_ERROR("WifiProfileEditScreen: the changed profile could not be stored; the previous one "
                 << (restored ? "is kept" : "could not be written back either"));
    return false;
}

void WifiProfileEditScreen::OnOK(wxCommandEvent& event)
{
    const bool saved = Save();
    if (Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager =
            Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>())
        manager->RefreshNetworks();
    if (saved) {
        UIKit::ScreenCtrl::OnOK(event);
        return;
    }
    ShowSaveError(event);
}

void WifiProfileEditScreen::ShowSaveError(wxCommandEvent& event)
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (!dashboard) {
        UIKit::ScreenCtrl::OnOK(event);
        return;
    }
    m_pErrorDelegate.reset(new SaveErrorDelegate(GetDelegate()));
    dashboard->SlideToScreen(c_szErrorScreen, c_nEditSlideIn, m_pErrorDelegate.get(), nullptr);
}

} // namespace WifiSettings
