/*
 * Leads the user from the no-profile screen into adding a profile. DoTransition makes a state, the
 * state's Activate makes a controller, and the controller slides its screen in, passing itself
 * along. From there doFlush opens the add flow and doRollback returns to the previous sequence.
 */
#include "UI/plugins/gsmsettings/NoProfile.h"

#include "UI/plugins/gsmsettings/Support.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/Instance.h"

namespace UIGsmSettings {

const wchar_t* const NoProfileController::c_szScreenName = L"UIGsmSettings::NoProfileScreen";
const wchar_t* const NoProfileState::c_szSequence = L"NoProfile";
const wchar_t* const TActivateNoProfileState::c_szName = L"UIGsmSettings::TActivateNoProfileState";

namespace {

const UIKit::Animation c_nNoProfileSlideIn = 3;
const UIKit::Animation c_nNoProfileBack = 4;

} // namespace

// There is no profile to edit yet, so the base gets a null pointer.
NoProfileController::NoProfileController() : EditProfileController(Connection::ConnectionProfilePtr()) {}

NoProfileController::~NoProfileController()
{
    // The add controller is let go before this controller's own screens are released.
    m_pAddNewController = AddNewProfileControllerPtr();
    ReleaseScreens(this, nullptr);
}

void NoProfileController::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    // Names IDelegate explicitly, so no override in EditProfileController runs here.
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_nNoProfileBack);
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->SlideToScreen(c_szScreenName, c_nNoProfileSlideIn, this, nullptr);
}

void NoProfileController::doFlush()
{
    m_pAddNewController = AddNewProfileControllerPtr(new AddNewProfileController);
    // Set before the display call, so that the flag already holds when the screen is made.
    m_pAddNewController->m_inSequence = true;
    m_pAddNewController->doMakeScreenAndDisplay(nullptr);
}

void NoProfileController::doRollback()
{
    if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->PreviousSequence(c_nNoProfileBack);
}

NoProfileState::NoProfileState() : UIKit::IState(c_szSequence, L"UIGsmSettings::NoProfileState") {}

NoProfileState::~NoProfileState() {}

bool NoProfileState::Activate(bool visible, UIKit::IStateParameterPtr parameter)
{
    UIKit::IState::Activate(visible, parameter);
    // Replaces the controller of an earlier activation, which Deactivate leaves in place.
    m_pController = NoProfileControllerPtr(new NoProfileController);
    m_pController->doMakeScreenAndDisplay(nullptr);
    return true;
}

bool NoProfileState::Deactivate()
{
    UIKit::IState::Deactivate();
    return true;
}

UIKit::IStatePtr TActivateNoProfileState::DoTransition()
{
    return UIKit::IStatePtr(new NoProfileState);
}

} // namespace UIGsmSettings
