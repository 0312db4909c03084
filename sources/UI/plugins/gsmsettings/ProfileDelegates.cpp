#include "UI/plugins/gsmsettings/ProfileDelegates.h"

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/Support.h"
#include "UI/toolkit/controls/App.h"
#include "toolkit/core/Instance.h"

namespace UIGsmSettings {

const wchar_t* const DeleteProfileController::c_szScreenName = L"UICommonCtrls::QuestionScreen";
const wchar_t* const GsmSettingsDelegate::c_szScreenName = L"UICommonCtrls::ErrorScreen";

namespace {

const UIKit::Animation c_nSlideIn = 3;
const UIKit::Animation c_nBack = 4;

} // namespace

DeleteProfileController::DeleteProfileController(Connection::ConnectionProfilePtr profile) : m_pProfile(profile)
{
    SetTitleText(AppearanceText("LB_DELETE_TITLE"));
    SetMessageText(AppearanceText("LB_DELETE_PROFILE_LABEL"));
}

DeleteProfileController::~DeleteProfileController()
{
    ReleaseScreens(this, nullptr);
}

void DeleteProfileController::doMakeScreenAndDisplay(UIKit::IDataSource*)
{
    SetReturnAnimation(c_nBack);
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard) {
        dashboard->ModalStateEnter();
        dashboard->SlideToScreen(c_szScreenName, c_nSlideIn, this, nullptr);
    }
}

void DeleteProfileController::doFlush()
{
    if (m_pProfile) {
        if (CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>())
            controller->DeleteUserProfile(m_pProfile);
    }
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->ModalStateLeave();
    UIKit::IDelegate::doFlush();
}

void DeleteProfileController::doRollback()
{
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->ModalStateLeave();
    UIKit::IDelegate::doRollback();
}

GsmSettingsDelegate::GsmSettingsDelegate(const TString<wchar_t>& message)
{
    SetTitleText(AppearanceText("LB_ICONNECT_PROFILE_EDIT_APN"));
    SetMessageText(message);
}

GsmSettingsDelegate::~GsmSettingsDelegate()
{
    ReleaseScreens(this, nullptr);
}

void GsmSettingsDelegate::doMakeScreenAndDisplay(UIKit::IDataSource*)
{
    SetReturnAnimation(c_nBack);
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->SlideToScreen(c_szScreenName, c_nSlideIn, this, nullptr);
}

} // namespace UIGsmSettings
