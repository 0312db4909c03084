// Wifi3GConnect::TestNetworkNotifier: hands the network test's result to
// the main controller that owns it. Called on the pool worker that ran the
// test; the controller removes it from the test before it goes.
#pragma once

#include "webclient/INetworkTestEvent.h"

namespace Wifi3GConnect {

class MainController;

class TestNetworkNotifier : public WebClient::INetworkTestEvent
{
public:
    explicit TestNetworkNotifier(MainController* controller) : m_pController(controller) {}
    void OnNetworkTestEnded(bool result) override;

private:
    MainController* m_pController;
};

} // namespace Wifi3GConnect
