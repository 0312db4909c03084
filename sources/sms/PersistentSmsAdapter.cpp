#include "sms/PersistentSmsAdapter.h"

namespace Messages {

PersistentSmsAdapter::PersistentSmsAdapter(Devices::DevicePtr device, SmsAdapterPtr inner)
    : Cache(device ? device->GetUid() : 0, inner), m_bReading(false), m_bFirstReadingEnded(false),
      m_bWholeReadingEnded(false)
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

bool IsReceivedUnread(const SmsPtr& sms)
{
    Toolkit::MutexLocker lock(*sms);
    return sms->m_eStatus == ReceivedUnread;
}

bool Holds(const std::vector<SmsPtr>& list, const Sms* sms)
{
    for (const SmsPtr& held : list)
        if (held.get() == sms)
            return true;
    return false;
}

void Drop(std::vector<SmsPtr>& list, const Sms* sms)
{
    for (auto it = list.begin(); it != list.end();) {
        if (it->get() == sms)
            it = list.erase(it);
        else
            ++it;
    }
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

bool PersistentSmsAdapter::TakeIn(const ItemPtr& sms)
{
    if (!sms || IsRescannedCopyOfRead(sms))
        return false;
    const bool known = GetIterator(sms) != GetCache().end();
    Cache::OnDataCreated(sms);
    return !known;
}

bool PersistentSmsAdapter::MarkArrival(const ItemPtr& sms)
{
    Iterator cached = GetIterator(sms);
    if (cached == GetCache().end() || Holds(m_Told, cached->get()))
        return false;
    m_Told.push_back(*cached);
    return true;
}

void PersistentSmsAdapter::TellArrivals(const std::vector<SmsPtr>& arrivals)
{
    for (const SmsPtr& sms : arrivals)
        Toolkit::EventNotifier<SmsEvent>::ForEachListener([&sms](SmsEventPtr& l) { l->OnSmsReceived(sms); });
}

// A rescan's report. Before the first reading has ended the message may
// have been stored long before the program started: no arrival.
void PersistentSmsAdapter::OnDataCreated(ItemPtr sms)
{
    bool arrived = false;
    {
        Toolkit::MutexLocker lock(GetDataLock());
        arrived = TakeIn(sms) && m_bFirstReadingEnded && !m_bReading && IsReceivedUnread(sms) && MarkArrival(sms);
    }
    if (arrived)
        TellArrivals({sms});
}

void PersistentSmsAdapter::OnDataRemoved(ItemPtr sms)
{
    Toolkit::MutexLocker lock(GetDataLock());
    Iterator cached = GetIterator(sms);
    if (cached != GetCache().end()) {
        Drop(m_Told, cached->get());
        Drop(m_Announced, cached->get());
    }
    Cache::OnDataRemoved(sms);
}

void PersistentSmsAdapter::OnDataUpdated(ItemPtr oldSms, ItemPtr newSms)
{
    Toolkit::MutexLocker lock(GetDataLock());
    Iterator cached = GetIterator(oldSms);
    const Sms* before = cached != GetCache().end() ? cached->get() : nullptr;
    Cache::OnDataUpdated(oldSms, newSms);
    if (!before || !newSms || before == newSms.get())
        return;
    for (SmsPtr& told : m_Told)
        if (told.get() == before)
            told = newSms;
}

Data::DataAdapterError PersistentSmsAdapter::DoImport(Items& out)
{
    const Data::DataAdapterError result = Cache::DoImport(out);
    std::vector<SmsPtr> due;
    {
        Toolkit::MutexLocker lock(GetDataLock());
        due.swap(m_Due);
    }
    TellArrivals(due);
    return result;
}

void PersistentSmsAdapter::OnSourceReadBegins()
{
    m_bReading = true;
}

// What the reading read replaced the cache: a message announced before or
// while it ran that it did not list (stored after the listing passed its
// slot, or in a slot a partial reading missed) is held again; the arrivals
// told stay told while their messages are held.
void PersistentSmsAdapter::OnCacheReplaced()
{
    Items& cache = GetCache();
    for (const SmsPtr& announced : m_Announced)
        if (GetIterator(announced) == cache.end())
            cache.push_back(announced);
    std::vector<SmsPtr> told;
    for (const SmsPtr& sms : m_Told)
        for (const ItemPtr& held : cache)
            if (held.get() == sms.get()) {
                told.push_back(sms);
                break;
            }
    m_Told.swap(told);
}

// The announcements are kept for the next reading until one has listed
// the whole modem: a partial or failed one is read again.
void PersistentSmsAdapter::OnSourceReadEnded(Data::DataAdapterError result)
{
    m_bReading = false;
    if (!Data::IsFailure(result))
        m_bFirstReadingEnded = true;
    for (const SmsPtr& announced : m_Announced)
        if (MarkArrival(announced))
            m_Due.push_back(announced);
    if (result == Data::DataOk) {
        m_bWholeReadingEnded = true;
        m_Announced.clear();
    }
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
    if (!sms)
        return;
    bool arrived = false;
    {
        Toolkit::MutexLocker lock(GetDataLock());
        TakeIn(sms);
        if (!m_bReading)
            arrived = MarkArrival(sms);
        if ((m_bReading || !m_bWholeReadingEnded) && GetIterator(sms) != GetCache().end() &&
            !Holds(m_Announced, sms.get()))
            m_Announced.push_back(sms);
    }
    if (arrived)
        TellArrivals({sms});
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
