#include "wifi/ConnectionOperation.h"

#include "wifi/Network.h"

namespace Wifi {

ConnectionOperation::ConnectionOperation(Network& network, ConnectionProfilePtr profile)
    : Toolkit::BackgroundOperation(0), m_Network(network), m_pProfile(profile)
{
}

ConnectionOperation::~ConnectionOperation() {}

bool ConnectionOperation::UpdateStatus(ConnectionStatus status)
{
    return m_Network.UpdateStatus(status);
}

void ConnectionOperation::UpdateLimitedConnectivity(bool limited)
{
    m_Network.UpdateLimitedConnectivity(limited);
}

ConnectionStatus ConnectionOperation::GetStatus() const
{
    return m_Network.GetStatus();
}

} // namespace Wifi
