// Messages::SmsAdapter: the interface of every source of SMS (the device
// plug-in's adapter, the extended-data decorator, the per-device cache):
// the data adapter contract on messages, plus the count per memory, the
// switch of received-message monitoring, the capacities, and a third
// listener list for arrived messages and delivery reports (SmsEvent).
// It also finds a device's SMS plug-in and, on request, wraps it in the
// extended-data decorator.
//
// The plug-in: a file of the plug-ins folder named by the model's "SMSLib"
// (a bare file name, as every plug-in name the device database gives),
// exporting
//
//   extern "C" bool GetSmsAdapter(Toolkit::smart_ptr<Messages::SmsAdapter>&, Devices::Device&);
//
// which the model's "SMSEntry" must name: any other symbol would be looked
// up and called as the entry. The file stays loaded while the adapter it
// made lives.
//
// Threads: as IDataAdapter; the SMS list has its own lock and is notified
// on the sender's thread (a device job's, or the dispatcher's for a
// delivery report). LoadPlugin and CreateInstance run on any thread and
// block while the library loads.
#pragma once

#include "data/IDataAdapter.h"
#include "device/Device.h"
#include "sms/SMSCaps.h"
#include "sms/Sms.h"
#include "sms/SmsAck.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/SmartPtr.h"

namespace Messages {

class KX_EXPORT SmsEvent
{
public:
    virtual ~SmsEvent() {}
    // A message arrived at the modem and was read.
    virtual void OnSmsReceived(SmsPtr sms) {}
    virtual void OnSmsAckReceived(SmsAckPtr ack) {}
};

typedef Toolkit::smart_ptr<SmsEvent, Toolkit::smart_ptr_policy> SmsEventPtr;

class SmsAdapter;
typedef Toolkit::smart_ptr<SmsAdapter, Toolkit::smart_ptr_policy> SmsAdapterPtr;

class KX_EXPORT SmsAdapter : public Data::IDataAdapter<Sms>, public Toolkit::EventNotifier<SmsEvent>
{
public:
    // The entry symbol of every SMS plug-in.
    static const wchar_t* const c_szPluginEntry;

    SmsAdapter();
    virtual ~SmsAdapter();

    using Data::IDataAdapter<Sms>::DoGetDataCount;
    virtual Data::DataAdapterError DoGetDataCount(SmsMemory memory, unsigned long long& used,
                                                  unsigned long long& total) = 0;
    virtual Data::DataAdapterError DoEnableReceivedSmsMonitoring(bool enable) = 0;
    // The capacities the plug-in fills (the same object every time).
    virtual SMSCapsPtr GetCaps();

    // The initialisation gate on this adapter, then the operation.
    Data::DataAdapterError GetDataCount(SmsMemory memory, unsigned long long& used, unsigned long long& total);
    Data::DataAdapterError EnableReceivedSmsMonitoring(bool enable);

    using Data::IDataAdapter<Sms>::AddListener;
    using Data::IDataAdapter<Sms>::RemoveListener;
    using Toolkit::EventNotifier<SmsEvent>::AddListener;
    using Toolkit::EventNotifier<SmsEvent>::RemoveListener;

    // To every SMS listener in order, each with its own copy.
    void SendSmsReceived(SmsPtr sms);
    void SendSmsAckReceived(SmsAckPtr ack);

    // The adapter of the device's SMS plug-in (the first one loaded); empty
    // when none loads.
    static SmsAdapterPtr LoadPlugin(Devices::Device& device);
    // The adapter to use for a device: empty for an empty device, one
    // without the SMS feature (no file is looked at) or without a plug-in;
    // with `extend`, the plug-in's adapter wrapped in the extended-data
    // decorator, which keeps its records in the device's preferences file,
    // under the SIM's IMSI (0 while not read). Every call loads afresh.
    static SmsAdapterPtr CreateInstance(Devices::DevicePtr device, bool extend);

protected:
    SMSCapsPtr m_pCaps;
};

// The loader of one device's SMS plug-in: the model's "SMSLib" in the
// plug-ins folder, its "SMSEntry" (refused, so nothing loads, unless it is
// c_szPluginEntry), the device as parameter.
class KX_EXPORT SmsAdapterPluginLoader : public Toolkit::IPluginLoader<SmsAdapter, Devices::Device>
{
public:
    explicit SmsAdapterPluginLoader(Devices::Device& device);
};

} // namespace Messages
