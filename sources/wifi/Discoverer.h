// Discoverer: the plug-in's enumerator of networks, used only by the
// discovery thread. One pass is Begin, FindNext until it gives an empty
// pointer, GetFirstAdapter, End. The base bodies describe a plug-in that
// finds nothing: every pass then reports the adapters unavailable.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/NetworkAdapter.h"

#include "toolkit/core/SmartPtr.h"

namespace Wifi {

class Network;

class KX_EXPORT Discoverer
{
public:
    virtual ~Discoverer() {}
    // False: the discovery waits for wake-ups instead of scanning on its
    // own timer as well.
    virtual bool EnableAutoRefresh() const { return true; }
    // True: the adapters are managed by another tool; nothing is
    // enumerated.
    virtual bool IsManagedByThirdPartyTool() const { return false; }
    // Starts a pass; `rescan` asks the plug-in to scan anew first. False
    // when no adapter is usable.
    virtual bool Begin(bool rescan) { return false; }
    // The pass's next network; empty when the pass is exhausted.
    virtual Toolkit::smart_ptr<Network, Toolkit::smart_ptr_policy> FindNext();
    // The first adapter the pass found; empty when none.
    virtual NetworkAdapterPtr GetFirstAdapter() { return NetworkAdapterPtr(); }
    // Ends the pass; the result is not used.
    virtual bool End() { return false; }
};

typedef Toolkit::smart_ptr<Discoverer, Toolkit::smart_ptr_policy> DiscovererPtr;

} // namespace Wifi
