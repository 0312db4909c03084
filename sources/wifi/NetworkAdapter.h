// NetworkAdapter: a Wi-Fi adapter as the plug-in describes it, and the
// order that keeps a network's adapters in a set; ExtendedNetworkData: the
// base of the data a plug-in attaches to a network. Objects of both come
// from the plug-in's library: whoever holds them lets go of them before the
// plug-in is dropped.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/MacAddr.h"

#include "toolkit/core/SmartPtr.h"

namespace Wifi {

class KX_EXPORT NetworkAdapter
{
public:
    // What the discovery thread reports of the plug-in's adapters.
    enum State : uint32_t
    {
        Available = 0,          // an enumeration pass started on them
        Unavailable = 1,        // none found, or discovery stopped or not started
        ThirdPartyManaged = 2   // another tool manages them; nothing is enumerated
    };

    virtual ~NetworkAdapter() {}
    // A strict order of the plug-in's adapters.
    virtual bool operator<(const NetworkAdapter& other) const = 0;
    virtual Toolkit::smart_ptr<MacAddr, Toolkit::smart_ptr_policy> GetMacAddress() const = 0;
};

typedef Toolkit::smart_ptr<NetworkAdapter, Toolkit::smart_ptr_policy> NetworkAdapterPtr;

// Empty pointers first (two of them are equal), then the adapters' order.
struct KX_EXPORT NetworkAdapterLess
{
    bool operator()(const NetworkAdapterPtr& left, const NetworkAdapterPtr& right) const
    {
        if (!left || !right)
            return !left && right;
        return *left < *right;
    }
};

class KX_EXPORT ExtendedNetworkData
{
public:
    virtual ~ExtendedNetworkData() {}
};

typedef Toolkit::smart_ptr<ExtendedNetworkData, Toolkit::smart_ptr_policy> ExtendedNetworkDataPtr;

} // namespace Wifi
