/*
 * Turns a failed connection attempt into a message and shows it on a modal error screen. The texts
 * are set first, then the modal state is entered and the screen opens with the controller as its
 * delegate. OK or Cancel on that screen therefore arrives in doFlush or doRollback, which undo the
 * modal state before the base class goes on.
 */
#include "UI/plugins/wifi3gconnect/ErrorController.h"

#include "UI/plugins/wifi3gconnect/Support.h"

namespace Wifi3GConnect {

namespace {
// The animation of a screen that is left.
constexpr UIKit::Animation c_ErrorLeaveAnimation = 4;
constexpr UIKit::Animation c_ErrorModalAnimation = 3;
} // namespace

// Returns a message key, not a text: callers pass it through Text(). A code without a case of its
// own gets the general explanation.
const char* MobileErrorMessageKey(VoravEzivazo::ConnectionError error)
{
    switch (error) {
    case VoravEzivazo::ModemInitFailed:
        return "LB_ICONNECT_ERROR_INITMODEM";
    case VoravEzivazo::DialingFailed:
        return "LB_ICONNECT_ERROR_NO_ANSWER";
    case VoravEzivazo::AuthenticationFailed:
        return "LB_ICONNECT_ERROR_AUTHENT";
    case VoravEzivazo::AdminCredentialsRefused:
        return "LB_ICONNECT_ERROR_SUDO_RULE";
    case VoravEzivazo::NoProfile:
        return "LB_ICONNECT_ERROR_NO_PROFILE";
    case VoravEzivazo::DialupProgramMissing:
        return "LB_ICONNECT_ERROR_PPP_MISSING";
    case VoravEzivazo::DialupNotPermitted:
        return "LB_ICONNECT_ERROR_PPP_RIGHTS";
    case VoravEzivazo::LineCut:
        return "LB_ICONNECT_ERROR_LINE_CUT";
    case VoravEzivazo::ModemPortUnavailable:
        return "LB_ICONNECT_ERROR_PORT";
    default:
        return "LB_ICONNECT_ERROR_EXPLANATION";
    }
}

} // namespace Wifi3GConnect

namespace Wifi3G9Connect {

void ErrorController::DisplayErrorMessage(VoravEzivazo::NetworkPtr network, VoravEzivazo::ConnectionError error)
{
    SetTitleText(Wifi3GConnect::Text("LB_ERROR"));
    // A non-null network wins and `error` is then ignored. With a null network and DialingFailed
    // the key is LB_ICONNECT_ERROR_NO_ANSWER.
    SetMessageText(Wifi3GConnect::Text(network ? "LB_ICONNECT_ERROR_WIFI_FAILED"
                                               : Wifi3GConnect::MobileErrorMessageKey(error)));
    UIKit::IDashboard* dashboard = Wifi3GConnect::Dashboard();
    // Checked before the modal state is entered, so a missing dashboard leaves nothing to undo.
    if (!dashboard)
        return;
    dashboard->ModalStateEnter();
    dashboard->SlideToScreen(L"UICommonCtrls::ErrorScreen", Wifi3GConnect::c_ErrorModalAnimation, this, nullptr);
}

void ErrorController::doFlush()
{
    if (UIKit::IDashboard* dashboard = Wifi3GConnect::Dashboard())
        dashboard->ModalStateLeave();
    // Set before the base call, so the animation is in place when the base class handles the OK.
    SetReturnAnimation(Wifi3GConnect::c_ErrorLeaveAnimation);
    UIKit::IDelegate::doFlush();
}

// Escape leaves the modal state as OK does, or the toolbar would stay
// disabled.
void ErrorController::doRollback()
{
    if (UIKit::IDashboard* dashboard = Wifi3GConnect::Dashboard())
        dashboard->ModalStateLeave();
    SetReturnAnimation(Wifi3GConnect::c_ErrorLeaveAnimation);
    UIKit::IDelegate::doRollback();
}

} // namespace Wifi3G9Connect
