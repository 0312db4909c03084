// The decorator's store: the extended data of the messages in the
// dictionary "SmsExt" of the device's preferences file (layout in
// SmsAdapterExtender.h).
#include "sms/SmsAdapterExtender.h"

#include "db/Transaction.h"
#include "toolkit/core/ILogger.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Messages {

const TString<wchar_t> SmsAdapterExtender::c_strDefaultExtension(L".kxf");
const TString<char> SmsAdapterExtender::c_strDictionaryName("SmsExt");
const TString<char> SmsAdapterExtender::c_strDeviceMemoryDictionaryName("ME");
const TString<char> SmsAdapterExtender::c_strSimMemoryDictionaryName("SM");
const TString<char> SmsAdapterExtender::c_strNoMemoryDictionaryName("NM");
const TString<char> SmsAdapterExtender::c_strDataDictionaryName("DT");
const TString<char> SmsAdapterExtender::c_strDataEntryName("i");
const TString<char> SmsAdapterExtender::c_strPduEntryName("p");
const TString<char> SmsAdapterExtender::c_strDateEntryName("dt");
const TString<char> SmsAdapterExtender::c_strStatusEntryName("st");
const TString<char> SmsAdapterExtender::c_strTextEntryName("tx");
const TString<char> SmsAdapterExtender::c_strRecipientEntryName("rc");
const TString<char> SmsAdapterExtender::c_strMemoryEntryName("me");

namespace {

typedef SmsAdapterExtender::DictionaryPtr DictionaryPtr;

TString<char> Key(unsigned int number)
{
    return TString<char>(std::to_string(number));
}

// The number of a new entry of `dictionary`: 1 when it has no key or its
// smallest is above 1, else one more than the end of the run of
// consecutive numbers starting at its smallest key (1, 2, 3, 5 give 4;
// 0, 2 give 1). Never a number in use.
unsigned int NewEntryNumber(const DictionaryPtr& dictionary)
{
    std::set<TString<char>> keys;
    dictionary->GetAllKeys(keys);
    std::set<unsigned int> numbers;
    for (const TString<char>& key : keys)
        numbers.insert(key.ToUint32());
    if (numbers.empty() || *numbers.begin() > 1)
        return 1;
    unsigned int last = *numbers.begin();
    for (std::set<unsigned int>::const_iterator it = ++numbers.begin(); it != numbers.end() && *it == last + 1; ++it)
        last = *it;
    return last + 1;
}

// The time stamp as stored: ISO text in UTC, empty without one.
TString<char> IsoTime(const Toolkit::smart_ptr<Toolkit::DateTime>& stamp)
{
    TString<char> text;
    if (stamp)
        stamp->GetIsoString(text, true);
    return text;
}

// A message's values, read at once under its lock.
struct Values
{
    explicit Values(Sms& sms)
    {
        Toolkit::MutexLocker lock(sms);
        time = IsoTime(sms.m_pTimeStamp);
        hasTime = static_cast<bool>(sms.m_pTimeStamp);
        status = sms.m_eStatus;
        text = sms.m_strText;
        recipient = sms.m_strRecipientNumber;
        memory = sms.GetMemory();
        parts = sms.GetAllPdu();
        count = sms.GetPartCount();
    }
    TString<char> time;
    bool hasTime;
    PduStatus status;
    TString<wchar_t> text;
    TString<wchar_t> recipient;
    SmsMemory memory;
    PduSlots parts;
    unsigned int count;
};

// Deletes the key when it is there: nothing to delete is no failure.
bool DeleteIfPresent(const DictionaryPtr& dictionary, const TString<char>& key)
{
    return !dictionary->ContainsKey(key) || dictionary->Delete(key);
}

// A message kept on the modem: its parts have index entries.
bool IsStored(SmsMemory memory)
{
    return memory == SimMemory || memory == DeviceMemory;
}

// The part's index entry in `memory` when it holds the part's PDU.
DictionaryPtr MatchingEntry(const DictionaryPtr& memory, const Pdu& part, const TString<char>& hex)
{
    if (!memory || hex.empty())
        return DictionaryPtr();
    DictionaryPtr slot = memory->Get(Key(part.m_uIndex));
    TString<char> stored;
    if (!slot || !slot->Get(SmsAdapterExtender::c_strPduEntryName, stored) || stored != hex)
        return DictionaryPtr();
    return slot;
}

// Where the parts of one message have their index entries: each part in
// the dictionary of its own memory, keyed by its index there. Records
// written before the memories were told apart put every part of a message
// in the dictionary of the message's memory (its first part's) and are
// still read and cleared: a part may also have its entry in the other
// memory's dictionary. Such an entry holds the part's PDU ("p") and leads
// to the data entry that the entry of one of the message's parts of that
// memory leads to as well, as every entry of that record does. An entry of
// that dictionary without such company is the record of that memory's own
// slot, whatever PDU it holds: a copy of the message stored there at the
// same index keeps its record.
class IndexEntries
{
public:
    IndexEntries(const DictionaryPtr& sim, const DictionaryPtr& device, const PduSlots& parts, unsigned int count)
        : m_pSim(sim), m_pDevice(device), m_Parts(parts), m_uCount(count)
    {
    }

    // The dictionary of the part's own memory; null for another memory.
    DictionaryPtr Own(const Pdu& part) const
    {
        if (part.m_eMemory == SimMemory)
            return m_pSim;
        if (part.m_eMemory == DeviceMemory)
            return m_pDevice;
        return DictionaryPtr();
    }
    // The other memory's dictionary, where an earlier record may have put
    // the part.
    DictionaryPtr Other(const Pdu& part) const
    {
        if (part.m_eMemory == SimMemory)
            return m_pDevice;
        if (part.m_eMemory == DeviceMemory)
            return m_pSim;
        return DictionaryPtr();
    }
    // The part's entry of an earlier record (in Other(part)); null when
    // there is none.
    DictionaryPtr Earlier(const Pdu& part, const TString<char>& hex) const
    {
        const DictionaryPtr other = Other(part);
        DictionaryPtr slot = MatchingEntry(other, part, hex);
        int number = 0;
        if (!slot || !slot->Get(SmsAdapterExtender::c_strDataEntryName, number))
            return DictionaryPtr();
        for (unsigned int i = 0; i < m_uCount; ++i) {
            const PduPtr& mate = m_Parts.get()[i];
            if (!mate || mate->m_uIndex == part.m_uIndex || Own(*mate) != other)
                continue;
            DictionaryPtr beside = MatchingEntry(other, *mate, mate->GetHex());
            int mateNumber = 0;
            if (beside && beside->Get(SmsAdapterExtender::c_strDataEntryName, mateNumber) && mateNumber == number)
                return slot;
        }
        return DictionaryPtr();
    }

private:
    DictionaryPtr m_pSim;
    DictionaryPtr m_pDevice;
    PduSlots m_Parts;
    unsigned int m_uCount;
};

// `memory` as the index dictionary of the message's own memory, the other
// one left out: false for a message of neither memory.
bool OneMemory(const SmsPtr& sms, const DictionaryPtr& memory, DictionaryPtr& sim, DictionaryPtr& device)
{
    const SmsMemory own = sms ? sms->GetMemory() : NoMemory;
    if (own == SimMemory)
        sim = memory;
    else if (own == DeviceMemory)
        device = memory;
    else
        return false;
    return true;
}

// The four sub-dictionaries of one file-level operation, opened (and made
// when missing) in one transaction on the file's connection.
class StoreFile
{
public:
    StoreFile(const SmsAdapterExtender& owner, bool subDictionaries)
    {
        m_pTop = Preferences::Dictionary::Open(owner.GetFilePath(), SmsAdapterExtender::c_strDictionaryName, true);
        if (!m_pTop)
            return;
        m_pBatch.reset(new DB::Transaction(m_pTop->GetDatabase()));
        if (!subDictionaries)
            return;
        m_pDevice = m_pTop->Set(SmsAdapterExtender::c_strDeviceMemoryDictionaryName);
        m_pSim = m_pTop->Set(SmsAdapterExtender::c_strSimMemoryDictionaryName + owner.GetImsi());
        m_pNoMemory = m_pTop->Set(SmsAdapterExtender::c_strNoMemoryDictionaryName + owner.GetImsi());
        m_pData = m_pTop->Set(SmsAdapterExtender::c_strDataDictionaryName);
    }

    bool IsOpened() const { return static_cast<bool>(m_pTop); }
    bool HasSubDictionaries() const { return m_pDevice && m_pSim && m_pNoMemory && m_pData; }
    // Writes what was done; false when the file did not take it.
    bool Commit() { return !m_pBatch || !m_pBatch->IsValid() || m_pBatch->Commit(); }

    DictionaryPtr Top() const { return m_pTop; }
    DictionaryPtr Device() const { return m_pDevice; }
    DictionaryPtr Sim() const { return m_pSim; }
    DictionaryPtr NoMemory() const { return m_pNoMemory; }
    DictionaryPtr Data() const { return m_pData; }
private:
    DictionaryPtr m_pTop;
    std::unique_ptr<DB::Transaction> m_pBatch;
    DictionaryPtr m_pDevice;
    DictionaryPtr m_pSim;
    DictionaryPtr m_pNoMemory;
    DictionaryPtr m_pData;
};

// How an operation words its failure to open the store: reading and saving
// speak of access, updating and clearing of opening.
enum class OpenWords
{
    Access,
    Open
};

// True when the file and its sub-dictionaries are open; the failure is
// logged in the words of `words`, as the error of `function`.
bool Opened(const StoreFile& file, const TString<wchar_t>& path, OpenWords words, const char* function)
{
    if (!file.IsOpened()) {
        if (words == OpenWords::Access)
            KX_LOG_AS(::Toolkit::LogError, function,
                      "Unable to access dictionary file '" << path << "' / '"
                                                           << SmsAdapterExtender::c_strDictionaryName << "'");
        else
            KX_LOG_AS(::Toolkit::LogError, function, "Unable to open dictionary file : " << path);
        return false;
    }
    if (!file.HasSubDictionaries()) {
        if (words == OpenWords::Access)
            KX_LOG_AS(::Toolkit::LogError, function, "Unable to access memory dictionaries '" << path << "'");
        else
            KX_LOG_AS(::Toolkit::LogError, function, "Unable to open sub dictionaries");
        return false;
    }
    return true;
}

} // namespace

bool SmsAdapterExtender::GetExtendedData(Items& messages)
{
    StoreFile file(*this, true);
    if (!Opened(file, m_strFilePath, OpenWords::Access, __func__))
        return false;
    bool saved = true;
    // The memory-0 messages are appended behind the ones given.
    const size_t given = messages.size();
    for (size_t i = 0; i < given; ++i) {
        const SmsPtr& sms = messages[i];
        if (!sms)
            continue;
        if (IsStored(sms->GetMemory()) && !GetExtendedDataIndirect(file.Sim(), file.Device(), file.Data(), sms) &&
            !SaveExtendedDataIndirect(file.Sim(), file.Device(), file.Data(), sms))
            saved = false;
    }
    GetExtendedDataDirect(file.NoMemory(), messages);
    return file.Commit() && saved;
}

bool SmsAdapterExtender::SaveExtendedData(const Items& messages)
{
    StoreFile file(*this, true);
    if (!Opened(file, m_strFilePath, OpenWords::Access, __func__))
        return false;
    bool saved = true;
    for (const SmsPtr& sms : messages) {
        if (!sms)
            continue;
        if (IsStored(sms->GetMemory()) ? !SaveExtendedDataIndirect(file.Sim(), file.Device(), file.Data(), sms)
                                       : !SaveExtendedDataDirect(file.NoMemory(), sms))
            saved = false;
    }
    return file.Commit() && saved;
}

bool SmsAdapterExtender::UpdateExtendedData(const UpdatePairs& pairs)
{
    StoreFile file(*this, true);
    if (!Opened(file, m_strFilePath, OpenWords::Open, __func__))
        return false;
    bool updated = true;
    for (const UpdatePairs::value_type& pair : pairs) {
        if (!pair.first)
            continue;
        if (!IsStored(pair.first->GetMemory()))
            UpdateExtendedDataDirect(file.NoMemory(), pair.first, pair.second);
        else if (!UpdateExtendedDataIndirect(file.Sim(), file.Device(), file.Data(), pair.first, pair.second))
            updated = false;
    }
    return file.Commit() && updated;
}

SmsAdapterExtender::HeldParts::HeldParts(const SmsPtr& message)
    : sms(message), parts(message ? message->GetAllPdu() : PduSlots(new PduPtr[1])),
      count(message ? message->GetPartCount() : 0), memory(NoMemory)
{
    for (unsigned int i = 0; i < count; ++i)
        if (const PduPtr& part = parts.get()[i]) {
            memory = part->m_eMemory;
            break;
        }
}

bool SmsAdapterExtender::ClearExtendedData(const Items& messages)
{
    HeldItems held;
    for (const SmsPtr& sms : messages)
        held.push_back(HeldParts(sms));
    return ClearExtendedData(held);
}

bool SmsAdapterExtender::ClearExtendedData(const HeldItems& messages)
{
    StoreFile file(*this, true);
    if (!Opened(file, m_strFilePath, OpenWords::Open, __func__))
        return false;
    bool cleared = true;
    for (const HeldParts& message : messages) {
        if (!message.sms)
            continue;
        if (!IsStored(message.memory))
            ClearExtendedDataDirect(file.NoMemory(), message.sms);
        else if (!ClearExtendedDataIndirect(file.Sim(), file.Device(), file.Data(), message))
            cleared = false;
    }
    return file.Commit() && cleared;
}

// A sub-dictionary never made holds nothing to remove.
bool SmsAdapterExtender::ClearAllExtendedData()
{
    StoreFile file(*this, false);
    if (!file.IsOpened())
        return false;
    const DictionaryPtr top = file.Top();
    const bool cleared = DeleteIfPresent(top, c_strDeviceMemoryDictionaryName) &&
                         DeleteIfPresent(top, c_strSimMemoryDictionaryName + m_strImsi) &&
                         DeleteIfPresent(top, c_strNoMemoryDictionaryName + m_strImsi) &&
                         DeleteIfPresent(top, c_strDataDictionaryName);
    return file.Commit() && cleared;
}

bool SmsAdapterExtender::GetExtendedDataIndirect(DictionaryPtr memory, DictionaryPtr data, SmsPtr sms)
{
    DictionaryPtr sim, device;
    return OneMemory(sms, memory, sim, device) && GetExtendedDataIndirect(sim, device, data, sms);
}

bool SmsAdapterExtender::SaveExtendedDataIndirect(DictionaryPtr memory, DictionaryPtr data, SmsPtr sms)
{
    DictionaryPtr sim, device;
    return OneMemory(sms, memory, sim, device) && SaveExtendedDataIndirect(sim, device, data, sms);
}

bool SmsAdapterExtender::UpdateExtendedDataIndirect(DictionaryPtr memory, DictionaryPtr data, SmsPtr oldSms,
                                                    SmsPtr newSms)
{
    DictionaryPtr sim, device;
    return OneMemory(oldSms, memory, sim, device) && UpdateExtendedDataIndirect(sim, device, data, oldSms, newSms);
}

bool SmsAdapterExtender::ClearExtendedDataIndirect(DictionaryPtr memory, DictionaryPtr data, SmsPtr sms)
{
    DictionaryPtr sim, device;
    return OneMemory(sms, memory, sim, device) && ClearExtendedDataIndirect(sim, device, data, sms);
}

// The first part whose slot still holds the same PDU leads to the data
// entry; text and numbers come from the modem, not from the record.
bool SmsAdapterExtender::GetExtendedDataIndirect(DictionaryPtr sim, DictionaryPtr device, DictionaryPtr data,
                                                 SmsPtr sms)
{
    if (!sms || (!sim && !device) || !data)
        return false;
    const PduSlots parts = sms->GetAllPdu();
    const unsigned int count = sms->GetPartCount();
    const IndexEntries entries(sim, device, parts, count);
    for (unsigned int i = 0; i < count; ++i) {
        const PduPtr& part = parts.get()[i];
        if (!part)
            continue;
        const TString<char> hex = part->GetHex();
        for (int layout = 0; layout < 2; ++layout) {
            const DictionaryPtr slot =
                layout == 0 ? MatchingEntry(entries.Own(*part), *part, hex) : entries.Earlier(*part, hex);
            int number = 0;
            if (!slot || !slot->Get(c_strDataEntryName, number))
                continue;
            DictionaryPtr entry = data->Get(Key(static_cast<unsigned int>(number)));
            if (!entry)
                continue;
            TString<char> time;
            Toolkit::DateTime parsed;
            const bool timed = entry->Get(c_strDateEntryName, time) && parsed.ParseIsoString(time);
            int status = 0;
            entry->Get(c_strStatusEntryName, status);
            Toolkit::MutexLocker lock(*sms);
            if (sms->m_bRecorded)
                return true;
            if (timed)
                sms->m_pTimeStamp = Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(parsed));
            sms->m_eStatus = static_cast<PduStatus>(status);
            sms->m_bRecorded = true;
            return true;
        }
    }
    return false;
}

// Index entries overwrite what an earlier message left at the same slot;
// the data entry they pointed to stays until everything is cleared.
bool SmsAdapterExtender::SaveExtendedDataIndirect(DictionaryPtr sim, DictionaryPtr device, DictionaryPtr data,
                                                  SmsPtr sms)
{
    if (!sms || (!sim && !device) || !data)
        return false;
    const Values values(*sms);
    {
        Toolkit::MutexLocker lock(*sms);
        sms->m_bRecorded = true;
    }
    const unsigned int number = NewEntryNumber(data);
    DictionaryPtr entry = data->Set(Key(number));
    if (!entry) {
        KX_LOG_WARNING("No record made for a message of memory " << values.memory);
        return false;
    }
    bool written = entry->Set(c_strDateEntryName, values.time) &&
                   entry->Set(c_strStatusEntryName, static_cast<int>(values.status)) &&
                   entry->Set(c_strTextEntryName, values.text) && entry->Set(c_strRecipientEntryName, values.recipient);
    const IndexEntries entries(sim, device, values.parts, values.count);
    for (unsigned int i = 0; i < values.count; ++i) {
        const PduPtr& part = values.parts.get()[i];
        if (!part)
            continue;
        const DictionaryPtr memory = entries.Own(*part);
        DictionaryPtr slot = memory ? memory->Set(Key(part->m_uIndex)) : DictionaryPtr();
        const TString<char> hex = part->GetHex();
        if (!slot || !slot->Set(c_strDataEntryName, static_cast<int>(number)) ||
            (!hex.empty() && !slot->Set(c_strPduEntryName, hex))) {
            KX_LOG_WARNING("Slot " << part->m_uIndex << " of memory " << part->m_eMemory << " not recorded");
            written = false;
        }
    }
    return written;
}

bool SmsAdapterExtender::UpdateExtendedDataIndirect(DictionaryPtr sim, DictionaryPtr device, DictionaryPtr data,
                                                    SmsPtr oldSms, SmsPtr newSms)
{
    return ClearExtendedDataIndirect(sim, device, data, oldSms) &&
           SaveExtendedDataIndirect(sim, device, data, newSms);
}

// A message that was never recorded has nothing to clear: that is success,
// or deleting it would report its record as not updated. An entry at a
// part's place that holds another PDU is another message's record (an
// earlier one's, or one of the other memory's in the old layout): it is
// left, and its data entry too. The entries are all found before any is
// deleted, as an earlier record's is known by the others beside it.
bool SmsAdapterExtender::ClearExtendedDataIndirect(DictionaryPtr sim, DictionaryPtr device, DictionaryPtr data,
                                                   SmsPtr sms)
{
    return ClearExtendedDataIndirect(sim, device, data, HeldParts(sms));
}

bool SmsAdapterExtender::ClearExtendedDataIndirect(DictionaryPtr sim, DictionaryPtr device, DictionaryPtr data,
                                                   const HeldParts& message)
{
    if (!message.sms || (!sim && !device) || !data)
        return false;
    const PduSlots& parts = message.parts;
    const unsigned int count = message.count;
    const IndexEntries entries(sim, device, parts, count);
    // The data entries the index entries found lead to (one, unless an old
    // and a new record of the message were both left).
    std::set<int> numbers;
    std::vector<std::pair<DictionaryPtr, PduPtr>> found;
    auto take = [&](const DictionaryPtr& memory, const PduPtr& part, const DictionaryPtr& slot) {
        int number = 0;
        if (slot->Get(c_strDataEntryName, number))
            numbers.insert(number);
        found.push_back(std::make_pair(memory, part));
    };
    for (unsigned int i = 0; i < count; ++i) {
        const PduPtr& part = parts.get()[i];
        if (!part)
            continue;
        const TString<char> hex = part->GetHex();
        const DictionaryPtr own = entries.Own(*part);
        DictionaryPtr slot = own ? own->Get(Key(part->m_uIndex)) : DictionaryPtr();
        TString<char> stored;
        // A part without bytes, or an entry without them, cannot be told
        // apart: taken as the part's, as it was written.
        if (slot && (hex.empty() || !slot->Get(c_strPduEntryName, stored) || stored == hex))
            take(own, part, slot);
        slot = entries.Earlier(*part, hex);
        if (slot)
            take(entries.Other(*part), part, slot);
    }
    bool deleted = true;
    for (const std::pair<DictionaryPtr, PduPtr>& entry : found)
        if (!DeleteIfPresent(entry.first, Key(entry.second->m_uIndex))) {
            KX_LOG_WARNING("Slot " << entry.second->m_uIndex << " of memory " << entry.second->m_eMemory
                                   << " record not deleted");
            deleted = false;
        }
    for (int number : numbers)
        if (!DeleteIfPresent(data, Key(static_cast<unsigned int>(number)))) {
            KX_LOG_WARNING("Data entry " << number << " not deleted");
            deleted = false;
        }
    return deleted;
}

void SmsAdapterExtender::GetExtendedDataDirect(DictionaryPtr noMemory, Items& messages)
{
    if (!noMemory)
        return;
    // Text order of the keys (10 before 2), as the store lists them.
    std::set<TString<char>> keys;
    noMemory->GetAllKeys(keys);
    for (const TString<char>& key : keys) {
        DictionaryPtr entry = noMemory->Get(key);
        if (!entry)
            continue;
        TString<wchar_t> text, recipient;
        int memory = 0;
        if (!entry->Get(c_strTextEntryName, text) || !entry->Get(c_strRecipientEntryName, recipient) ||
            !entry->Get(c_strMemoryEntryName, memory))
            continue;
        SmsPtr sms = Sms::Create(recipient, text, static_cast<SmsMemory>(memory), false,
                                 Encoding::MessageClass::NoClass);
        int status = 0;
        TString<char> time;
        Toolkit::DateTime parsed;
        {
            Toolkit::MutexLocker lock(*sms);
            if (entry->Get(c_strStatusEntryName, status))
                sms->m_eStatus = static_cast<PduStatus>(status);
            if (entry->Get(c_strDateEntryName, time) && parsed.ParseIsoString(time))
                sms->m_pTimeStamp = Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(parsed));
        }
        messages.push_back(sms);
    }
}

bool SmsAdapterExtender::SaveExtendedDataDirect(DictionaryPtr noMemory, SmsPtr sms)
{
    if (!sms || !noMemory)
        return false;
    const Values values(*sms);
    DictionaryPtr entry = noMemory->Set(Key(NewEntryNumber(noMemory)));
    if (!entry) {
        KX_LOG_WARNING("No record made for a message of memory " << values.memory);
        return false;
    }
    const bool text = entry->Set(c_strTextEntryName, values.text);
    const bool time = !values.hasTime || entry->Set(c_strDateEntryName, values.time);
    const bool rest = entry->Set(c_strStatusEntryName, static_cast<int>(values.status)) &&
                      entry->Set(c_strRecipientEntryName, values.recipient) &&
                      entry->Set(c_strMemoryEntryName, static_cast<int>(values.memory));
    return text && time && rest;
}

void SmsAdapterExtender::UpdateExtendedDataDirect(DictionaryPtr noMemory, SmsPtr oldSms, SmsPtr newSms)
{
    ClearExtendedDataDirect(noMemory, oldSms);
    SaveExtendedDataDirect(noMemory, newSms);
}

// The entry of the same text and recipient, best with the same time and
// status, else the same time, else the first in key order.
void SmsAdapterExtender::ClearExtendedDataDirect(DictionaryPtr noMemory, SmsPtr sms)
{
    if (!sms || !noMemory)
        return;
    const Values values(*sms);
    std::set<TString<char>> keys;
    noMemory->GetAllKeys(keys);
    TString<char> chosen;
    bool chosenByTime = false;
    for (const TString<char>& key : keys) {
        DictionaryPtr entry = noMemory->Get(key);
        TString<wchar_t> text, recipient;
        if (!entry || !entry->Get(c_strTextEntryName, text) || !entry->Get(c_strRecipientEntryName, recipient) ||
            text != values.text || recipient != values.recipient)
            continue;
        TString<char> time;
        entry->Get(c_strDateEntryName, time);
        int status = -1;
        const bool sameStatus = entry->Get(c_strStatusEntryName, status) && status == static_cast<int>(values.status);
        const bool sameTime = time == values.time;
        if (sameTime && sameStatus) {
            chosen = key;
            break;
        }
        if (sameTime && !chosenByTime) {
            chosen = key;
            chosenByTime = true;
        } else if (chosen.empty()) {
            chosen = key;
        }
    }
    if (!chosen.empty() && !noMemory->Delete(chosen))
        KX_LOG_WARNING("Record " << chosen << " of memory 0 not deleted");
}

} // namespace Messages
