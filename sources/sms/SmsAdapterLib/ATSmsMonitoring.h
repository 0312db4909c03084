// New-message and status-report indications: the job that turns them on
// or off in the modem (ATSmsEnableReceivedSmsMonitoring), and the two
// handlers the device's dispatcher calls with them. The new-message
// handler queues a read of the slot it names at the front of the channel;
// the status-report handler hands the report to the adapter's SMS
// listeners.
//
// The handlers reach their adapter through an AdapterLink: the adapter
// cuts it (under its lock) first thing in its destruction, and a handler
// queues or reports only under that lock, so an indication arriving while
// the modem goes never reaches a freed adapter. The queued read is counted
// alive by the adapter, which waits for it.
//
// Threads: DoEvent on the device's dispatcher thread; Arm, Cut from the
// adapter's callers; the job on the channel thread.
#pragma once

#include "device/ProtocolEventsManager.h"
#include "sms/SmsAdapterLib/ATSmsOperation.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/data/regExp/RegExp.h"

namespace Messages {

class SmsATAdapter;

class AdapterLink
{
public:
    explicit AdapterLink(SmsATAdapter* adapter) : m_Lock(false), m_pAdapter(adapter) {}
    void Cut()
    {
        Toolkit::MutexLocker lock(m_Lock);
        m_pAdapter = nullptr;
    }

    Toolkit::Mutex m_Lock;
    // Null once cut; read under m_Lock only.
    SmsATAdapter* m_pAdapter;
};

typedef Toolkit::smart_ptr<AdapterLink, Toolkit::smart_ptr_policy> AdapterLinkPtr;

class ATSmsEnableReceivedSmsMonitoring : public ATSmsOperation
{
public:
    ATSmsEnableReceivedSmsMonitoring(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, bool enable);
    virtual ~ATSmsEnableReceivedSmsMonitoring() {}

    virtual void DoOperation();

private:
    bool m_bEnable;
};

// The expression of an indication, checked once when monitoring goes on.
class IndicationPattern
{
public:
    // False (logged) when the expression does not compile.
    bool Arm(const TString<char>& expression, const char* setting);
    // The groups of the match; false without an armed expression, without
    // a match, or for text the expression cannot take.
    bool Match(const TString<char>& text, detail::LineGroups& groups, const TString<char>* names, size_t count) const;

private:
    mutable Toolkit::Mutex m_Lock{false};
    Toolkit::smart_ptr<Toolkit::RegExp> m_pExpression;
};

class ATSmsReceivedProtocolEvent : public Devices::ProtocolUnsolicitedReplyEventHandler
{
public:
    ATSmsReceivedProtocolEvent(Devices::Device& device, const Devices::Parameters& parameters, AdapterLinkPtr link);
    virtual ~ATSmsReceivedProtocolEvent() {}

    virtual void DoEvent(const ComCore::UnsolicitedReply& reply);
    bool Arm();

private:
    Devices::Device& m_Device;
    const Devices::Parameters& m_Parameters;
    AdapterLinkPtr m_pLink;
    IndicationPattern m_Pattern;
};

class ATSmsAckReceivedProtocolEvent : public Devices::ProtocolUnsolicitedReplyEventHandler
{
public:
    ATSmsAckReceivedProtocolEvent(Devices::Device& device, const Devices::Parameters& parameters, AdapterLinkPtr link);
    virtual ~ATSmsAckReceivedProtocolEvent() {}

    virtual void DoEvent(const ComCore::UnsolicitedReply& reply);
    bool Arm();

private:
    Devices::Device& m_Device;
    const Devices::Parameters& m_Parameters;
    AdapterLinkPtr m_pLink;
    IndicationPattern m_Pattern;
};

// The token a handler registers under: the dispatcher keys replies by the
// bare token ("CMTI"), so a configured "+CMTI" is taken without its sign.
TString<char> BareToken(const TString<char>& configured);

} // namespace Messages
