#include "UI/plugins/gsmsettings/ProfileEditCtrl.h"

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/EditProfileController.h"
#include "UI/plugins/gsmsettings/Support.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "connection/ProfileValues.h"
#include "connection/UserSettings.h"
#include "preferences/AppPreferences.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

namespace UIGsmSettings {

wxBEGIN_EVENT_TABLE(ProfileEditCtrl, UIKit::ScreenCtrl)
    EVT_TEXT(wxID_ANY, ProfileEditCtrl::OnChange)
wxEND_EVENT_TABLE()

namespace {

const char* const c_szForbiddenApnKey = "Forbidden_APN";
const char* const c_szUserMsgKey = "UserMsgForbiddenApn";
const wchar_t* const c_szSticker = L"FavoriteSticker";

bool IsNewMode(int mode)
{
    return mode >= 1 && mode <= 3;
}

TString<wchar_t> LabelOf(const UIKit::Control* control)
{
    return control ? control->GetControlLabel() : TString<wchar_t>();
}

void SetText(UIKit::Control* control, const TString<wchar_t>& text)
{
    if (control)
        control->SetControlLabel(text);
}

void ShowChild(wxWindow* screen, const wchar_t* name, bool show)
{
    UIKit::Util::ShowWindow(screen, name, show, true);
}

std::string Narrow(const TString<wchar_t>& text)
{
    return std::string(Toolkit::UTF8::ToUTF8(text));
}

// The values the connection library's checks take at connect time; the
// same rule here keeps a profile that could never connect from being
// saved. The entries are checked, not the profile: a read-only one keeps
// its own values whatever is typed.
bool AcceptableAtConnect(const TString<wchar_t>& apn, const TString<wchar_t>& user, const TString<wchar_t>& password,
                         const TString<wchar_t>& dns, const TString<wchar_t>& secondaryDns)
{
    return Connection::IsAcceptableApn(Narrow(apn)) && Connection::IsAcceptableCredential(Narrow(user)) &&
           Connection::IsAcceptableCredential(Narrow(password)) && Connection::IsAcceptableDns(Narrow(dns)) &&
           Connection::IsAcceptableDns(Narrow(secondaryDns));
}

Preferences::AppPreferencesPtr ConnectionPreferences()
{
    return Preferences::AppPreferences::Open(Connection::UserSettings::c_strConfigurationHive);
}

} // namespace

ProfileEditCtrl::ProfileEditCtrl(wxWindow* parent, int id, const wxRect& rect, bool usesWorker)
    : UIKit::ScreenCtrl(parent, id, rect, usesWorker),
      m_pCurrentDelegate(nullptr),
      m_pTitle(nullptr),
      m_pName(nullptr),
      m_pApn(nullptr),
      m_pUser(nullptr),
      m_pPassword(nullptr),
      m_pDns(nullptr),
      m_pSecondaryDns(nullptr),
      m_bFocusApn(false)
{
}

ProfileEditCtrl::~ProfileEditCtrl()
{
    m_pMessageDelegate = GsmSettingsDelegatePtr();
    m_pEditedProfile = Connection::ConnectionProfilePtr();
}

bool ProfileEditCtrl::Show(bool show)
{
    return UIKit::ScreenCtrl::Show(show);
}

void ProfileEditCtrl::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
}

void ProfileEditCtrl::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
}

bool ProfileEditCtrl::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_pTitle = UIKit::Util::FindControl<UIKit::Control>(this, L"Title", true);
    m_pName = UIKit::Util::FindControl<UIKit::EditTextCtrl>(this, L"Name", true);
    m_pApn = UIKit::Util::FindControl<UIKit::EditTextCtrl>(this, L"APN", true);
    m_pUser = UIKit::Util::FindControl<UIKit::Control>(this, L"USR", true);
    m_pPassword = UIKit::Util::FindControl<UIKit::Control>(this, L"PWD", true);
    m_pDns = UIKit::Util::FindControl<UIKit::Control>(this, L"DNS", true);
    m_pSecondaryDns = UIKit::Util::FindControl<UIKit::Control>(this, L"SecondaryDNS", true);
    return true;
}

EditProfileController* ProfileEditCtrl::Controller() const
{
    return dynamic_cast<EditProfileController*>(m_pCurrentDelegate);
}

void ProfileEditCtrl::SetDelegate(UIKit::IDelegate* delegate)
{
    UIKit::ScreenCtrl::SetDelegate(delegate);
    m_pEditedProfile = Connection::ConnectionProfilePtr();
    m_pCurrentDelegate = delegate;
    EditProfileController* controller = Controller();
    if (!controller)
        return;
    UIKit::Util::EnableWindow(this, c_nCancelId, controller->AllowCancel());
    UIKit::Util::EnableWindow(this, c_nOkId, false);
    ShowChild(this, c_szSticker, false);
    Connection::ConnectionProfilePtr profile = controller->m_pEditedProfile;
    if (!profile)
        return;
    if (IsNewMode(controller->m_mode)) {
        ShowChild(this, L"Title", false);
        ShowChild(this, L"Name_Label", true);
        // Shown before it is filled: an edit field empties itself when shown.
        ShowChild(this, L"Name", true);
        SetText(m_pName, profile->GetName());
    } else if (controller->m_mode == EditProfileController::EDIT_EXISTING) {
        SetText(m_pTitle, profile->GetName());
        ShowChild(this, L"Title", true);
        ShowChild(this, L"Name_Label", false);
        ShowChild(this, L"Name", false);
    }
    // Filling the fields sends text changes: the profile is taken only
    // afterwards, so they do not write half-filled fields back into it.
    SetText(m_pApn, profile->GetAPN());
    SetText(m_pUser, profile->GetUser());
    SetText(m_pPassword, profile->GetPassword());
    SetText(m_pDns, profile->GetDns());
    SetText(m_pSecondaryDns, profile->GetSecondaryDns());
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    CPSettingsControlerPtr settings = Toolkit::Instance<CPSettingsControler>();
    if (device && settings) {
        Connection::ConnectionProfilePtr current = settings->GetDefaultProfile(device->GetUid());
        if (current)
            ShowChild(this, c_szSticker, current->GetName() == profile->GetName());
    }
    m_pEditedProfile = profile;
    if (controller->m_mode == EditProfileController::EDIT_EXISTING) {
        wxCommandEvent none;
        OnChange(none);
    }
}

void ProfileEditCtrl::OnChange(wxCommandEvent&)
{
    if (!IsLoaded() || !m_pEditedProfile) {
        UIKit::Util::EnableWindow(this, c_nOkId, false);
        return;
    }
    TString<wchar_t> apn;
    if (m_pApn)
        m_pApn->FilterAlphaNumeric(apn);
    TString<wchar_t> name;
    if (EditProfileController* controller = Controller()) {
        if (IsNewMode(controller->m_mode)) {
            name = LabelOf(m_pName);
            if (!name.empty())
                m_pEditedProfile->SetName(name);
        } else if (controller->m_mode == EditProfileController::EDIT_EXISTING) {
            name = LabelOf(m_pTitle);
        }
    }
    bool valid = !name.empty();
    if (!HasUserMsgForbiddenApn())
        valid = valid && IsAPNAllowed(apn);
    const TString<wchar_t> user = LabelOf(m_pUser), password = LabelOf(m_pPassword), dns = LabelOf(m_pDns),
                           secondaryDns = LabelOf(m_pSecondaryDns);
    m_pEditedProfile->SetAPN(apn);
    m_pEditedProfile->SetUser(user);
    m_pEditedProfile->SetPassword(password);
    m_pEditedProfile->SetDns(dns);
    m_pEditedProfile->SetSecondaryDns(secondaryDns);
    valid = valid && AcceptableAtConnect(apn, user, password, dns, secondaryDns);
    UIKit::Util::EnableWindow(this, c_nOkId, valid);
}

bool ProfileEditCtrl::IsAPNAllowed(TString<wchar_t> apn)
{
    if (apn.empty())
        return false;
    Preferences::AppPreferencesPtr preferences = ConnectionPreferences();
    if (!preferences)
        return true;
    TString<wchar_t> forbidden;
    preferences->Get(c_szForbiddenApnKey, forbidden);
    size_t start = 0;
    while (start <= forbidden.size()) {
        size_t end = forbidden.find(L';', start);
        if (end == TString<wchar_t>::npos)
            end = forbidden.size();
        TString<wchar_t> token;
        for (size_t i = start; i < end; ++i)
            if (forbidden[i] != L'"')
                token += forbidden[i];
        // Quotes alone make an empty token, which matches no APN.
        if (end > start && token.compareNoCase(apn) == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool ProfileEditCtrl::HasUserMsgForbiddenApn() const
{
    Preferences::AppPreferencesPtr preferences = ConnectionPreferences();
    bool message = false;
    return preferences && preferences->Get(c_szUserMsgKey, message) && message;
}

void ProfileEditCtrl::OnOK(wxCommandEvent&)
{
    if (m_pEditedProfile && HasUserMsgForbiddenApn() && !IsAPNAllowed(m_pEditedProfile->GetAPN())) {
        m_bFocusApn = true;
        m_pMessageDelegate =
            GsmSettingsDelegatePtr(new GsmSettingsDelegate(AppearanceText("LB_ICONNECT_PROFILE_APN_NOT_ALLOWED")));
        m_pMessageDelegate->doMakeScreenAndDisplay(nullptr);
        return;
    }
    if (EditProfileController* controller = Controller())
        controller->doFlush();
}

void ProfileEditCtrl::OnCancel(wxCommandEvent&)
{
    if (EditProfileController* controller = Controller())
        controller->doRollback();
}

void ProfileEditCtrl::OnSetFocus(wxFocusEvent& event)
{
    EditProfileController* controller = Controller();
    if (!m_bFocusApn && controller && controller->m_mode != EditProfileController::EDIT_EXISTING) {
        if (m_pName)
            m_pName->SetFocus();
    } else if (m_pApn) {
        m_pApn->SetFocus();
    }
    m_bFocusApn = false;
    event.Skip();
}

} // namespace UIGsmSettings
