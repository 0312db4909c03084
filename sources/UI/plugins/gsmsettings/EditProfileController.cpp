#include "UI/plugins/gsmsettings/EditProfileController.h"

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/Support.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ILogger.h"

#include <set>

namespace UIGsmSettings {

const wchar_t* const EditProfileController::c_szScreenName = L"UIGsmSettings::ProfileEditScreen";
const wchar_t* const EditProfileController::c_szSettingsScreen = L"UIKit::SettingRootScreen";

namespace {

const UIKit::Animation c_nEditSlideIn = 3;
const UIKit::Animation c_nEditBack = 4;

} // namespace

bool ReplaceUserProfile(const Connection::ConnectionProfilePtr& profile)
{
    CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>();
    if (!controller || !profile)
        return false;
    // The stored one of that name, to put back should the new one be refused.
    Connection::ConnectionProfilePtr previous;
    Connection::ConnectionProfileList stored;
    controller->GetUserProfiles(stored);
    for (const Connection::ConnectionProfilePtr& p : stored)
        if (p && p->GetName() == profile->GetName())
            previous = p;
    controller->DeleteUserProfile(profile);
    if (controller->CreateUserProfile(profile))
        return true;
    if (previous) {
        KX_LOG_ERROR("The profile " << profile->GetName() << " could not be stored; the stored one is put back");
        if (!controller->CreateUserProfile(previous))
            KX_LOG_ERROR("The stored profile " << profile->GetName() << " could not be put back");
    } else {
        KX_LOG_ERROR("The profile " << profile->GetName() << " could not be stored");
    }
    return false;
}

EditProfileController::EditProfileController(Connection::ConnectionProfilePtr profile)
    : m_pProfile(profile), m_mode(EDIT_EXISTING)
{
    if (profile)
        m_pEditedProfile = Connection::ConnectionProfilePtr(new Connection::ConnectionProfile(*profile));
}

EditProfileController::~EditProfileController()
{
    ReleaseScreens(this, nullptr);
}

void EditProfileController::doMakeScreenAndDisplay(UIKit::IDataSource*)
{
    SetReturnAnimation(c_nEditBack);
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard) {
        dashboard->ModalStateEnter();
        dashboard->SlideToScreen(c_szScreenName, c_nEditSlideIn, this, nullptr);
    }
}

void EditProfileController::NormalizeProfile()
{
    CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>();
    if (!controller || !m_pProfile)
        return;
    Connection::ConnectionProfileList stored;
    controller->GetUserProfiles(stored);
    const TString<wchar_t> name = m_pProfile->GetName();
    std::set<TString<wchar_t> > taken;
    unsigned long long n = 0;
    for (const Connection::ConnectionProfilePtr& p : stored) {
        if (!p)
            continue;
        taken.insert(p->GetName());
        if (p->GetName().HasSubstring(name))
            ++n;
    }
    if (n == 0)
        return;
    // Raised past the names taken: the name the count gives may be a
    // stored profile's own, which storing by name would replace.
    TString<wchar_t> numbered;
    for (;; ++n) {
        numbered = name + L" (" + TString<wchar_t>(n) + L")";
        if (taken.find(numbered) == taken.end())
            break;
    }
    m_pProfile->SetName(numbered);
}

void EditProfileController::doFlush()
{
    if (m_pProfile && m_pEditedProfile) {
        if (m_mode != EDIT_EXISTING) {
            m_pProfile->SetName(m_pEditedProfile->GetName());
            NormalizeProfile();
        }
        m_pProfile->SetAPN(m_pEditedProfile->GetAPN());
        m_pProfile->SetUser(m_pEditedProfile->GetUser());
        m_pProfile->SetPassword(m_pEditedProfile->GetPassword());
        m_pProfile->SetDns(m_pEditedProfile->GetDns());
        m_pProfile->SetSecondaryDns(m_pEditedProfile->GetSecondaryDns());
        ReplaceUserProfile(m_pProfile);
        CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>();
        UIKit::DCControlerPtr devices = Toolkit::Instance<UIKit::DCControler>();
        UIKit::DCControler::DevicePtr device = devices ? devices->GetSelectedDevice() : UIKit::DCControler::DevicePtr();
        if (controller && device) {
            const unsigned long long imei = device->GetUid();
            const unsigned long long imsi = device->GetImsi();
            Connection::ConnectionProfilePtr current = controller->GetDefaultProfile(imei);
            if ((current && current->GetName() == m_pProfile->GetName()) || m_mode != EDIT_EXISTING)
                controller->SetDefaultProfile(imei, imsi, m_pProfile);
        }
    }
    if (m_mode == EDIT_NEW_IN_SEQUENCE) {
        if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
            sequences->PreviousSequence(c_nEditBack);
    } else {
        SetReturnScreenName(c_szSettingsScreen);
        UIKit::IDelegate::doFlush();
    }
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->ModalStateLeave();
}

void EditProfileController::doRollback()
{
    SetReturnScreenName(c_szSettingsScreen);
    UIKit::IDelegate::doRollback();
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->ModalStateLeave();
}

} // namespace UIGsmSettings
