/*
 * Ends the base enumeration at once, with Network a complete type here.
 */
#include "wifi/Discoverer.h"

#include "wifi/Network.h"

namespace Wifi {

Toolkit::smart_ptr<Network, Toolkit::smart_ptr_policy> Discoverer::FindNext()
{
    return Toolkit::smart_ptr<Network, Toolkit::smart_ptr_policy>();
}

} // namespace Wifi
