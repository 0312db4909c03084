// Wifi3G9Connect::ErrorController: the delegate of the common error screen
// shown when a Wi-Fi connection attempt fails. The screen is modal; OK and
// Cancel (Escape) both leave the modal state and go back with animation 4.
// DisplayErrorMessage from any thread (the dashboard posts the screen);
// doFlush and doRollback on the GUI thread. Owned by the main controller.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "voravezivazo/Network.h"
#include "voravezivazo/VoravEzivazoTypes.h"

namespace Wifi3G9Connect {

class ErrorController : public UIKit::IDelegate
{
public:
    // "LB_ICONNECT_ERROR_WIFI_FAILED" for a network, else the text of the
    // mobile failure `error`.
    void DisplayErrorMessage(VoravEzivazo::NetworkPtr network, VoravEzivazo::ConnectionError error);
    void doFlush() override;
    void doRollback() override;
};

} // namespace Wifi3G9Connect

namespace Wifi3GConnect {

// The message key of a failed mobile connection.
const char* MobileErrorMessageKey(VoravEzivazo::ConnectionError error);

} // namespace Wifi3GConnect
