// Messages::PersistentSmsAdapter: the cache of one device's messages that
// the SMS screens drive (IPersistentDataAdapter on messages), in front of
// the device's SMS adapter wrapped in the extended-data decorator. It turns
// on the modem's new-message indications at its first initialisation,
// matches a multi-part message that fills up part by part to the one entry
// it holds, announces received messages as data changes, relays delivery
// reports to its own SMS listeners, and drops its source when its device
// is lost (OnDeviceLost, from the device registry).
//
// Threads and locks: see IPersistentDataAdapter; the received-message and
// report handlers run on the thread of the inner adapter's pass (a device
// job's) with the inner adapter's SMS list lock held. OnDeviceLost runs on
// the device registry's event thread.
#pragma once

#include "data/IPersistentDataAdapter.h"
#include "device/Device.h"
#include "device/DeviceEvent.h"
#include "sms/SmsAdapter.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"

namespace Messages {

class KX_EXPORT PersistentSmsAdapter : public Data::IPersistentDataAdapter<SmsAdapter, Sms>,
                                       public SmsEvent,
                                       public Toolkit::EventNotifier<SmsEvent>,
                                       public Devices::DeviceEvent
{
public:
    typedef Data::IPersistentDataAdapter<SmsAdapter, Sms> Cache;

    // `device` may be empty (no device identifier then).
    PersistentSmsAdapter(Devices::DevicePtr device, SmsAdapterPtr inner);
    virtual ~PersistentSmsAdapter() {}

    // A message of several parts matches a cached one of the same header
    // (part count, numbers, class, status, time), so it is found again as
    // parts come and go; any message matches an equal one (text too).
    virtual Iterator GetIterator(ItemPtr sms);
    // Switches the inner adapter's received-message monitoring on; refused
    // (0x10000005, tried again at the next CheckInit) while it cannot be.
    virtual Data::DataAdapterError InitializeAdapter();

    // The cache's creation, except for the modem's copy of a message the
    // cache holds marked read: a rescan lists it again, still unread on
    // the modem (read marks live in the extended data), and would add it
    // beside the one marked read. The held message stays, with its mark.
    virtual void OnDataCreated(ItemPtr sms);
    // True when `sms`, unread, is a stored message the cache holds read:
    // same stored parts (memory, index, PDU), sender and text.
    bool IsRescannedCopyOfRead(const ItemPtr& sms);

    // A received message becomes a data change (created, or updated when
    // cached); the SMS listeners are not told of it.
    virtual void OnSmsReceived(SmsPtr sms);
    // To every SMS listener of the cache.
    virtual void OnSmsAckReceived(SmsAckPtr ack);

    virtual void OnDeviceLost(Devices::Device& device);

    using Cache::AddListener;
    using Cache::RemoveListener;
    using Toolkit::EventNotifier<SmsEvent>::AddListener;
    using Toolkit::EventNotifier<SmsEvent>::RemoveListener;
};

typedef Toolkit::smart_ptr<PersistentSmsAdapter, Toolkit::smart_ptr_policy> PersistentSmsAdapterPtr;

} // namespace Messages
