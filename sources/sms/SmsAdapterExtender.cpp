// The decorator's adapter side: operations passed through to the inner
// adapter and combined with the store's success; events relayed. The store
// is in SmsAdapterExtenderStore.cpp.
#include "sms/SmsAdapterExtender.h"

#include <algorithm>

namespace Messages {

using Data::DataAdapterError;

namespace {

typedef Data::DataAdapterEventsHelper<Sms, SmsAdapterExtender> ProgressForwarder;
typedef Data::DataAdapterAsyncEventsHelper<Sms, SmsAdapterExtender> DataForwarder;

// The inner adapter did the work, wholly or partly: the store follows.
bool InnerDone(DataAdapterError result)
{
    return result == Data::DataOk || result == Data::DataPartial;
}

// The device's result, or 0x01000001 when the store failed behind it.
DataAdapterError WithStore(DataAdapterError inner, bool stored)
{
    return stored ? inner : Data::DataPartialNotStored;
}

} // namespace

void SmsEventForwarder::OnSmsReceived(SmsPtr sms)
{
    m_Extender.OnSmsReceived(sms);
}

void SmsEventForwarder::OnSmsAckReceived(SmsAckPtr ack)
{
    m_Extender.OnSmsAckReceived(ack);
}

SmsAdapterExtender::SmsAdapterExtender(SmsAdapterPtr inner, const TString<wchar_t>& file, const TString<char>& imsi)
    : m_pInner(inner), m_strFilePath(file), m_strImsi(imsi), m_pProgressForwarder(new ProgressForwarder(this)),
      m_pDataForwarder(new DataForwarder(this)), m_pSmsForwarder(new SmsEventForwarder(*this))
{
    if (!m_pInner)
        return;
    m_pInner->AddListener(m_pProgressForwarder);
    m_pInner->AddListener(m_pDataForwarder);
    m_pInner->AddListener(m_pSmsForwarder);
}

SmsAdapterExtender::~SmsAdapterExtender()
{
    if (!m_pInner)
        return;
    m_pInner->RemoveListener(m_pProgressForwarder);
    m_pInner->RemoveListener(m_pDataForwarder);
    m_pInner->RemoveListener(m_pSmsForwarder);
}

DataAdapterError SmsAdapterExtender::InitializeAdapter()
{
    return Data::DataOk;
}

template <class F>
DataAdapterError SmsAdapterExtender::Gated(F operation)
{
    if (!m_pInner)
        return Data::DataNoInnerAdapter;
    const DataAdapterError gate = Data::InitializationGate(m_pInner->CheckInit());
    if (gate != Data::DataOk)
        return gate;
    return operation(*m_pInner);
}

template <class F>
DataAdapterError SmsAdapterExtender::GatedAsync(F operation)
{
    if (!m_pInner)
        return Data::DataNoInnerAdapter;
    if (m_pInner->CheckInit() != Data::DataOk || m_pInner->DoIsAsyncProcessSupported() != Data::DataOk)
        return Data::DataNotAvailable;
    return operation(*m_pInner);
}

DataAdapterError SmsAdapterExtender::DoImport(Items& out)
{
    return Gated([&](SmsAdapter& inner) {
        const DataAdapterError result = inner.DoImport(out);
        return InnerDone(result) ? WithStore(result, GetExtendedData(out)) : result;
    });
}

DataAdapterError SmsAdapterExtender::DoExport(const Items& items)
{
    return Gated([&](SmsAdapter& inner) {
        const DataAdapterError result = inner.DoExport(items);
        if (!InnerDone(result))
            return result;
        // Read after the export: a message whose sending failed is still
        // "stored, not sent" and is not recorded.
        Items done;
        for (const SmsPtr& sms : items) {
            if (!sms)
                continue;
            Toolkit::MutexLocker lock(*sms);
            if (sms->m_eStatus != StoredUnsent)
                done.push_back(sms);
        }
        return done.empty() ? result : WithStore(result, SaveExtendedData(done));
    });
}

DataAdapterError SmsAdapterExtender::DoClear()
{
    return Gated([&](SmsAdapter& inner) {
        const DataAdapterError result = inner.DoClear();
        return InnerDone(result) ? WithStore(result, ClearAllExtendedData()) : result;
    });
}

// Registers a delete's messages for the inner adapter's removal reports
// while the inner adapter runs, whatever it throws.
class SmsAdapterExtender::DeleteUnderWay
{
public:
    DeleteUnderWay(SmsAdapterExtender& owner, std::vector<Departing>& messages) : m_Owner(owner), m_Messages(messages)
    {
        Toolkit::MutexLocker lock(m_Owner.m_mtxDeleting);
        for (Departing& message : m_Messages)
            m_Owner.m_Deleting.push_back(&message);
    }
    ~DeleteUnderWay() { End(); }
    void End()
    {
        Toolkit::MutexLocker lock(m_Owner.m_mtxDeleting);
        for (Departing& message : m_Messages)
            m_Owner.m_Deleting.erase(std::remove(m_Owner.m_Deleting.begin(), m_Owner.m_Deleting.end(), &message),
                                     m_Owner.m_Deleting.end());
    }

    DeleteUnderWay(const DeleteUnderWay&) = delete;
    DeleteUnderWay& operator=(const DeleteUnderWay&) = delete;

private:
    SmsAdapterExtender& m_Owner;
    std::vector<Departing>& m_Messages;
};

// The records are cleared by the parts the messages held before the delete:
// the inner adapter takes the parts off the messages it deletes. A delete
// the modem did only in part forgets only the messages that went: those the
// inner adapter reported removed had their records cleared with the report
// (OnDataRemoved); those with nothing stored on the modem (memory 0, or
// every part gone) went whatever the modem refused. A message the modem
// kept keeps its read mark and its dates. A record that could not be
// cleared, with the report or after, gives 0x01000001.
DataAdapterError SmsAdapterExtender::DoClear(const Items& items)
{
    return Gated([&](SmsAdapter& inner) {
        std::vector<Departing> departing;
        for (const SmsPtr& sms : items)
            if (sms)
                departing.push_back(Departing(sms));
        DeleteUnderWay underWay(*this, departing);
        const DataAdapterError result = inner.DoClear(items);
        underWay.End();
        if (!InnerDone(result))
            return result;
        HeldItems gone;
        bool cleared = true;
        for (const Departing& message : departing) {
            if (message.reported)
                cleared = message.cleared && cleared;
            else if (result == Data::DataOk || message.held.memory == NoMemory ||
                     message.held.sms->GetMemory() == NoMemory)
                gone.push_back(message.held);
        }
        return WithStore(result, ClearExtendedData(gone) && cleared);
    });
}

// A modem that cannot update messages (0x10000002, from its initialisation
// or its update) still gets the change kept here, so a message marked read
// stays read across imports.
DataAdapterError SmsAdapterExtender::DoUpdate(const UpdatePairs& pairs)
{
    if (!m_pInner)
        return Data::DataNoInnerAdapter;
    const DataAdapterError init = m_pInner->CheckInit();
    DataAdapterError result = Data::DataNotAvailable;
    if (init == Data::DataOk)
        result = m_pInner->DoUpdate(pairs);
    else if (init != Data::DataNotAvailable)
        return Data::InitializationGate(init);
    if (result == Data::DataNotAvailable)
        return UpdateExtendedData(pairs) ? Data::DataOk : Data::DataNotStored;
    return InnerDone(result) ? WithStore(result, UpdateExtendedData(pairs)) : result;
}

DataAdapterError SmsAdapterExtender::DoGetDataCount(unsigned long long& used, unsigned long long& total)
{
    return Gated([&](SmsAdapter& inner) { return inner.DoGetDataCount(used, total); });
}

DataAdapterError SmsAdapterExtender::DoGetDataCount(SmsMemory memory, unsigned long long& used,
                                                    unsigned long long& total)
{
    return m_pInner ? m_pInner->GetDataCount(memory, used, total) : Data::DataNoInnerAdapter;
}

DataAdapterError SmsAdapterExtender::DoEnableReceivedSmsMonitoring(bool enable)
{
    return m_pInner ? m_pInner->EnableReceivedSmsMonitoring(enable) : Data::DataNoInnerAdapter;
}

SMSCapsPtr SmsAdapterExtender::GetCaps()
{
    return m_pInner ? m_pInner->GetCaps() : SMSCapsPtr();
}

DataAdapterError SmsAdapterExtender::DoIsAsyncProcessSupported()
{
    return Gated([](SmsAdapter& inner) { return inner.DoIsAsyncProcessSupported(); });
}

DataAdapterError SmsAdapterExtender::DoBeginAsyncProcess()
{
    return GatedAsync([](SmsAdapter& inner) { return inner.DoBeginAsyncProcess(); });
}

DataAdapterError SmsAdapterExtender::DoTerminateAsyncProcess()
{
    return GatedAsync([](SmsAdapter& inner) { return inner.DoTerminateAsyncProcess(); });
}

// The memory-0 messages the store appends to the one-message lists below
// go with the lists: only the message itself is passed on.

void SmsAdapterExtender::OnDataCreated(ItemPtr sms)
{
    Items one(1, sms);
    GetExtendedData(one);
    SendDataCreated(sms);
}

// A message of a delete under way is looked up by the parts it held before
// the delete (the delete has taken them off it by now).
void SmsAdapterExtender::OnDataRemoved(ItemPtr sms)
{
    bool found = false;
    {
        Toolkit::MutexLocker lock(m_mtxDeleting);
        for (Departing* message : m_Deleting) {
            if (message->held.sms != sms || message->reported)
                continue;
            message->reported = true;
            message->cleared = ClearExtendedData(HeldItems(1, message->held));
            found = true;
            break;
        }
    }
    if (!found)
        ClearExtendedData(Items(1, sms));
    SendDataRemoved(sms);
}

void SmsAdapterExtender::OnDataUpdated(ItemPtr oldSms, ItemPtr newSms)
{
    UpdatePairs one;
    one.push_back(std::make_pair(oldSms, newSms));
    UpdateExtendedData(one);
    SendDataUpdated(oldSms, newSms);
}

void SmsAdapterExtender::OnSmsReceived(SmsPtr sms)
{
    Items one(1, sms);
    GetExtendedData(one);
    SendSmsReceived(sms);
}

void SmsAdapterExtender::OnSmsAckReceived(SmsAckPtr ack)
{
    SendSmsAckReceived(ack);
}

} // namespace Messages
