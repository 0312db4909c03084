// Messages::SmsATAdapter: the SMS storage of an AT modem as an SMS adapter.
// Every operation is one job on the device's channel (ATSmsOperation and
// its kin); all but the background import block their caller until the job
// has run. Two handlers of the device's indications turn a new message
// into a read at the front of the channel and a status report into an
// announcement to the SMS listeners, while monitoring is on.
//
// Threads: the operations on the callers' threads (never the channel's);
// the handlers on the device's dispatcher thread. The async lock guards the
// background import; the handlers' link has its own lock (see
// ATSmsMonitoring.h). The destructor stops the background import, cuts
// the handlers' link, takes them off the device and waits for every job.
#pragma once

#include "sms/SmsAdapterLib/ATSmsAsyncImport.h"
#include "sms/SmsAdapterLib/ATSmsMonitoring.h"
#include "sms/SmsDeviceAdapter.h"
#include "toolkit/core/Mutex.h"

namespace Messages {

class SmsATAdapter : public SmsDeviceAdapter
{
public:
    explicit SmsATAdapter(Devices::Device& device);
    virtual ~SmsATAdapter();

    virtual Data::DataAdapterError DoImport(Items& out);
    virtual Data::DataAdapterError DoExport(const Items& items);
    virtual Data::DataAdapterError DoClear();
    virtual Data::DataAdapterError DoClear(const Items& items);
    virtual Data::DataAdapterError DoUpdate(const UpdatePairs& pairs);
    virtual Data::DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total);
    virtual Data::DataAdapterError DoBeginAsyncProcess();
    virtual Data::DataAdapterError DoTerminateAsyncProcess();
    virtual Data::DataAdapterError InitializeAdapter();
    virtual Data::DataAdapterError DoGetDataCount(SmsMemory memory, unsigned long long& used,
                                                  unsigned long long& total);
    virtual Data::DataAdapterError DoEnableReceivedSmsMonitoring(bool enable);

    // Whether the indication handlers are registered with the device.
    bool IsMonitoring() const;

private:
    void RemoveHandlers();

    Toolkit::Mutex m_mtxAsync;
    Toolkit::smart_ptr<ATSmsAsyncImport, Toolkit::smart_ptr_policy> m_pAsyncImport;
    AdapterLinkPtr m_pLink;
    Toolkit::smart_ptr<ATSmsReceivedProtocolEvent, Toolkit::smart_ptr_policy> m_pReceivedHandler;
    Toolkit::smart_ptr<ATSmsAckReceivedProtocolEvent, Toolkit::smart_ptr_policy> m_pAckHandler;
    mutable Toolkit::Mutex m_mtxMonitoring;
    bool m_bMonitoring;
};

} // namespace Messages
