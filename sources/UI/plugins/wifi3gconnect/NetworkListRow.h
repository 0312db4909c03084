// Wifi3GConnect::NetworkListRow: what a row of the Wi-Fi network list
// offers the main controller, which decorates rows with their network. A
// row control of another class is left as it is. GUI thread.
#pragma once

#include "voravezivazo/Network.h"

namespace Wifi3GConnect {

class NetworkListRow
{
public:
    virtual ~NetworkListRow() {}
    virtual void SetNetwork(VoravEzivazo::NetworkPtr network) = 0;
};

} // namespace Wifi3GConnect
