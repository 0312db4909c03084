/*
 * Forwards the outcome to the controller inside Toolkit::Guarded, which logs it under the given
 * name if the call throws.
 */
#include "UI/plugins/wifi3gconnect/TestNetworkNotifier.h"

#include "UI/plugins/wifi3gconnect/MainController.h"
#include "toolkit/core/Guarded.h"

namespace Wifi3GConnect {

void TestNetworkNotifier::OnNetworkTestEnded(bool result)
{
    Toolkit::Guarded("the network test's result", [&] { m_pController->OnNetworkTestEnded(result); });
}

} // namespace Wifi3GConnect
