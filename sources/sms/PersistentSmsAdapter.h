// Messages::PersistentSmsAdapter: the cache of one device's messages that
// the SMS screens drive (IPersistentDataAdapter on messages), in front of
// the device's SMS adapter wrapped in the extended-data decorator. It turns
// on the modem's new-message indications at its first initialisation,
// matches a multi-part message that fills up part by part to the one entry
// it holds, takes received messages in as data changes, tells arrivals and
// relays delivery reports to its own SMS listeners, and drops its source
// when its device is lost (OnDeviceLost, from the device registry).
//
// Arrivals. Every message the source reports is a data change; an arrival
// (OnSmsReceived to the cache's SMS listeners, where the screens ask for
// the user's attention) is only a message that came to the modem while the
// program watched it: one the modem announced (a new-message indication),
// or a received unread one that a rescan first finds after the first
// reading of the source ended. What the first reading finds, and what
// rescans find before it ended (the messages stored before the program
// started), is no arrival. An announcement while a reading runs is told
// once the reading has ended: the reading may well list the message too.
// Until a reading has listed the whole modem, an announced message is held
// by every reading, whatever it listed: one stored after the list passed
// its slot, or in a slot a partial reading missed, is not swallowed by the
// cache the reading replaces (and told again by the rescan that finds it).
// Each message is told once, however many of its parts are announced or
// rescanned.
//
// Threads and locks: see IPersistentDataAdapter; the received-message and
// report handlers run on the thread of the inner adapter's pass (a device
// job's) with the inner adapter's SMS list lock held. Arrivals are told
// with the data lock free: on that thread, or on the importing thread for
// those kept during a reading. OnDeviceLost runs on the device registry's
// event thread.
#pragma once

#include "data/IPersistentDataAdapter.h"
#include "device/Device.h"
#include "device/DeviceEvent.h"
#include "sms/SmsAdapter.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"

#include <vector>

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

    // The cache's import; the arrivals announced while it read the source
    // are told before it returns.
    virtual Data::DataAdapterError DoImport(Items& out);

    // The cache's creation, except for the modem's copy of a message the
    // cache holds marked read: a rescan lists it again, still unread on
    // the modem (read marks live in the extended data), and would add it
    // beside the one marked read. The held message stays, with its mark.
    // A received unread message new to the cache once the first reading
    // has ended is an arrival.
    virtual void OnDataCreated(ItemPtr sms);
    // The cache's removal; a message that comes back is new again.
    virtual void OnDataRemoved(ItemPtr sms);
    // The cache's update; a told entry replaced by another object stays
    // told.
    virtual void OnDataUpdated(ItemPtr oldSms, ItemPtr newSms);
    // True when `sms`, unread, is a stored message the cache holds read:
    // same stored parts (memory, index, PDU), sender and text.
    bool IsRescannedCopyOfRead(const ItemPtr& sms);

    // A received message becomes a data change (created, or updated when
    // cached) and, unless told before, an arrival: to the SMS listeners at
    // once, or when the reading under way has ended.
    virtual void OnSmsReceived(SmsPtr sms);
    // To every SMS listener of the cache.
    virtual void OnSmsAckReceived(SmsAckPtr ack);

    virtual void OnDeviceLost(Devices::Device& device);

    using Cache::AddListener;
    using Cache::RemoveListener;
    using Toolkit::EventNotifier<SmsEvent>::AddListener;
    using Toolkit::EventNotifier<SmsEvent>::RemoveListener;

protected:
    virtual void OnCacheReplaced();
    virtual void OnSourceReadBegins();
    virtual void OnSourceReadEnded(Data::DataAdapterError result);

private:
    // The data change of a reported message (the data lock held); true
    // when the message was new to the cache and is held now.
    bool TakeIn(const ItemPtr& sms);
    // Records the cached entry of `sms` as told (the data lock held);
    // false when none is cached or it was told before.
    bool MarkArrival(const ItemPtr& sms);
    // To the SMS listeners, with the data lock free.
    void TellArrivals(const std::vector<SmsPtr>& arrivals);

    // Guarded by the data lock.
    bool m_bReading;
    bool m_bFirstReadingEnded;
    // A reading listed the whole modem (result 0): no reading follows.
    bool m_bWholeReadingEnded;
    // Announced while a reading ran, or before one listed the whole modem.
    std::vector<SmsPtr> m_Announced;
    // Announced during the reading that just ended, told when its import
    // returns.
    std::vector<SmsPtr> m_Due;
    // The cached entries told as arrivals, by identity, while cached.
    std::vector<SmsPtr> m_Told;
};

typedef Toolkit::smart_ptr<PersistentSmsAdapter, Toolkit::smart_ptr_policy> PersistentSmsAdapterPtr;

} // namespace Messages
