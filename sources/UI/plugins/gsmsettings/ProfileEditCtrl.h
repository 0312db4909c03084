// UIGsmSettings::ProfileEditCtrl: the profile edit screen: a new profile's
// name (typed) or an existing one's (a fixed title), APN, user, password
// (the description gives the field the password style), DNS and secondary
// DNS, the favourite mark when the profile is the selected modem's
// default. Every change is written into the edit controller's working
// copy at once; OK stays disabled while the input is not acceptable: no
// name, an APN the preferences forbid (unless a message is to say so on
// OK), or a value the connection library would refuse at connect time.
// The screen stores nothing itself: OK and Cancel go to its delegate, an
// EditProfileController.
//
// GUI thread; owned by the dashboard's screen placeholder, made once and
// handed the controller of the moment at each slide-in.
#pragma once

#include "UI/plugins/gsmsettings/ProfileDelegates.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "connection/ConnectionProfile.h"

namespace UIKit {
class EditTextCtrl;
} // namespace UIKit

namespace UIGsmSettings {

class EditProfileController;

class ProfileEditCtrl : public UIKit::ScreenCtrl
{
public:
    ProfileEditCtrl(wxWindow* parent, int id, const wxRect& rect, bool usesWorker);
    ~ProfileEditCtrl() override;

    bool Show(bool show = true) override;
    // Fills the fields from the delegate's working profile.
    void SetDelegate(UIKit::IDelegate* delegate) override;
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnSetFocus(wxFocusEvent& event) override;
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;
    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;

    // Reads the fields into the working profile; OK follows validity.
    void OnChange(wxCommandEvent& event);
    // False for an empty APN and for one the preferences forbid
    // ("Forbidden_APN": ";"-separated, quotes dropped, case ignored).
    bool IsAPNAllowed(TString<wchar_t> apn);
    // True: a forbidden APN is refused with a message on OK rather than
    // by a disabled OK.
    bool HasUserMsgForbiddenApn() const;

    const Connection::ConnectionProfilePtr& GetEditedProfile() const { return m_pEditedProfile; }

private:
    EditProfileController* Controller() const;

    Connection::ConnectionProfilePtr m_pEditedProfile;
    UIKit::IDelegate* m_pCurrentDelegate;
    UIKit::Control* m_pTitle;
    UIKit::EditTextCtrl* m_pName;
    UIKit::EditTextCtrl* m_pApn;
    UIKit::Control* m_pUser;
    UIKit::Control* m_pPassword;
    UIKit::Control* m_pDns;
    UIKit::Control* m_pSecondaryDns;
    GsmSettingsDelegatePtr m_pMessageDelegate;
    bool m_bFocusApn;

    wxDECLARE_EVENT_TABLE();
};

class ProfileEditCtrlGenerator
    : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, ProfileEditCtrl, UIKit::GeneratorStyle::WithoutWorker>
{
};

} // namespace UIGsmSettings
