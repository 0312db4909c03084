#include "sms/PersistentSmsAdapter.h"

namespace Messages {

PersistentSmsAdapter::PersistentSmsAdapter(Devices::DevicePtr device, SmsAdapterPtr inner)
    : Cache(device ? device->GetUid() : 0, inner)
{
}

PersistentSmsAdapter::Iterator PersistentSmsAdapter::GetIterator(ItemPtr sms)
{
    Toolkit::MutexLocker lock(GetDataLock());
    Items& cache = GetCache();
    if (!sms)
        return cache.end();
    Toolkit::MutexLocker given(*sms);
    const bool multiPart = sms->GetPartCount() > 1;
    for (Iterator it = cache.begin(); it != cache.end(); ++it) {
        if (!*it)
            continue;
        Toolkit::MutexLocker cached(**it);
        if ((multiPart && (*it)->HasEqualHeader(*sms)) || **it == *sms)
            return it;
    }
    return cache.end();
}

namespace {

// Every part `copy` holds is a part `held` holds, at the same place with
// the same PDU; false when `copy` holds none. Callers hold both locks.
bool SameStoredParts(const Sms& held, const Sms& copy)
{
    const PduSlots heldParts = held.GetAllPdu();
    const PduSlots copyParts = copy.GetAllPdu();
    bool any = false;
    for (unsigned int i = 0; i < copy.GetPartCount(); ++i) {
        const PduPtr& part = copyParts.get()[i];
        if (!part)
            continue;
        bool found = false;
        for (unsigned int j = 0; j < held.GetPartCount() && !found; ++j) {
            const PduPtr& mine = heldParts.get()[j];
            found = mine && mine->m_eMemory == part->m_eMemory && mine->m_uIndex == part->m_uIndex &&
                    mine->GetHex() == part->GetHex();
        }
        if (!found)
            return false;
        any = true;
    }
    return any;
}

} // namespace

bool PersistentSmsAdapter::IsRescannedCopyOfRead(const ItemPtr& sms)
{
    Toolkit::MutexLocker lock(GetDataLock());
    Toolkit::MutexLocker given(*sms);
    if (sms->m_eStatus != ReceivedUnread || sms->GetMemory() == NoMemory)
        return false;
    for (const ItemPtr& held : GetCache()) {
        if (!held || held.get() == sms.get())
            continue;
        Toolkit::MutexLocker cached(*held);
        if (held->m_eStatus == ReceivedRead && held->m_strSenderNumber == sms->m_strSenderNumber &&
            held->m_strText == sms->m_strText && SameStoredParts(*held, *sms))
            return true;
    }
    return false;
}

void PersistentSmsAdapter::OnDataCreated(ItemPtr sms)
{
    Toolkit::MutexLocker lock(GetDataLock());
    if (sms && IsRescannedCopyOfRead(sms))
        return;
    Cache::OnDataCreated(sms);
}

Data::DataAdapterError PersistentSmsAdapter::InitializeAdapter()
{
    SmsAdapterPtr inner = GetAdapter();
    if (!inner)
        return Data::DataNotInitialized;
    return Data::IsFailure(inner->EnableReceivedSmsMonitoring(true)) ? Data::DataNotInitialized : Data::DataOk;
}

void PersistentSmsAdapter::OnSmsReceived(SmsPtr sms)
{
    if (sms)
        OnDataCreated(sms);
}

void PersistentSmsAdapter::OnSmsAckReceived(SmsAckPtr ack)
{
    Toolkit::EventNotifier<SmsEvent>::ForEachListener([&ack](SmsEventPtr& l) { l->OnSmsAckReceived(ack); });
}

void PersistentSmsAdapter::OnDeviceLost(Devices::Device& device)
{
    OnSourceLost(device.GetUid());
}

} // namespace Messages
