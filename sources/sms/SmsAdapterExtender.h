// Messages::SmsAdapterExtender: the adapter the per-device cache drives. It
// wraps the plug-in's adapter (the inner adapter), passes every operation
// through and relays every event, and keeps the extended data of the
// messages in step: what the modem cannot keep (the status the user gave a
// message, its first known time, and whole messages sent without being
// stored on the modem) lives in the dictionary "SmsExt" of the device's
// preferences file:
//
//   "ME"          one index entry per PDU slot of the device memory
//   "SM"<IMSI>    one index entry per PDU slot of the SIM memory
//   "NM"<IMSI>    one entry per message of memory 0 (tx, dt, st, rc, me)
//   "DT"          one data entry per message of memory 1 or 2 (dt, st, tx, rc)
//
// An index entry (key: the slot's index, in the dictionary of the slot's
// own memory, whatever the memory of the message's other parts) holds
// "i", the number of the message's data entry, and "p", the slot's PDU as
// hexadecimal text; a message is found again by any of its parts whose
// slot still holds the same PDU. Files written before the index entries
// followed each part's memory (all of a message's in its first part's
// memory's dictionary) are still read and cleared. Times are ISO texts in UTC; keys are decimal numbers.
//
// Result codes: a store failure never hides the device's success: it gives
// 0x01000001 (bit 28 clear). An update the modem cannot take (0x10000002) is
// still stored: 0, or 0x10000007 when storing failed too.
//
// The log names operations, memories, slots and codes, never a message's
// text or number (one-time codes come by SMS). The store's values go
// through the preferences store's bound parameters; each file-level
// operation opens the file anew and writes in one transaction.
//
// Threads: the Do operations on the caller's thread (a client of the cache,
// blocked while the plug-in's job runs); the event handlers on the thread
// of the inner adapter's pass, with its list lock held. Its one lock guards
// the messages of the deletes under way (taken before a message's lock); a
// message's values are read and written under the message's lock.
#pragma once

#include "data/DataAdapterEventsHelper.h"
#include "preferences/Dictionary.h"
#include "sms/SmsAdapter.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace Messages {

class SmsAdapterExtender;

// Relays the inner adapter's SMS events to the decorator without the inner
// adapter's list keeping the decorator alive.
class KX_EXPORT SmsEventForwarder : public SmsEvent
{
public:
    explicit SmsEventForwarder(SmsAdapterExtender& extender) : m_Extender(extender) {}
    virtual ~SmsEventForwarder() {}
    virtual void OnSmsReceived(SmsPtr sms);
    virtual void OnSmsAckReceived(SmsAckPtr ack);

private:
    SmsAdapterExtender& m_Extender;
};

class KX_EXPORT SmsAdapterExtender : public SmsAdapter, public Data::IDataAsyncEvent<Sms>, public SmsEvent
{
public:
    typedef Toolkit::smart_ptr<Sms, Toolkit::smart_ptr_policy> ItemPtr;
    typedef Data::IDataAdapter<Sms>::Items Items;
    typedef Data::IDataAdapter<Sms>::UpdatePairs UpdatePairs;
    typedef Preferences::DictionaryPtr DictionaryPtr;

    static const TString<wchar_t> c_strDefaultExtension;
    static const TString<char> c_strDictionaryName;
    static const TString<char> c_strDeviceMemoryDictionaryName;
    static const TString<char> c_strSimMemoryDictionaryName;
    static const TString<char> c_strNoMemoryDictionaryName;
    static const TString<char> c_strDataDictionaryName;
    static const TString<char> c_strDataEntryName;
    static const TString<char> c_strPduEntryName;
    static const TString<char> c_strDateEntryName;
    static const TString<char> c_strStatusEntryName;
    static const TString<char> c_strTextEntryName;
    static const TString<char> c_strRecipientEntryName;
    static const TString<char> c_strMemoryEntryName;

    // `file`: the device's preferences file (named after its serial);
    // `imsi`: the SIM's IMSI in decimal ("0" while not read). Registers
    // its forwarders with `inner`, which must not be empty.
    SmsAdapterExtender(SmsAdapterPtr inner, const TString<wchar_t>& file, const TString<char>& imsi);
    // Takes its forwarders off the inner adapter.
    virtual ~SmsAdapterExtender();

    virtual Data::DataAdapterError DoImport(Items& out);
    virtual Data::DataAdapterError DoExport(const Items& items);
    virtual Data::DataAdapterError DoClear();
    virtual Data::DataAdapterError DoClear(const Items& items);
    virtual Data::DataAdapterError DoUpdate(const UpdatePairs& pairs);
    virtual Data::DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total);
    virtual Data::DataAdapterError DoIsAsyncProcessSupported();
    virtual Data::DataAdapterError DoBeginAsyncProcess();
    virtual Data::DataAdapterError DoTerminateAsyncProcess();
    virtual Data::DataAdapterError InitializeAdapter();
    virtual Data::DataAdapterError DoGetDataCount(SmsMemory memory, unsigned long long& used,
                                                  unsigned long long& total);
    virtual Data::DataAdapterError DoEnableReceivedSmsMonitoring(bool enable);
    // The inner adapter's, the very object the plug-in fills.
    virtual SMSCapsPtr GetCaps();

    // The inner adapter's events: the store first, then the relay, whatever
    // the store did.
    virtual void OnDataCreated(ItemPtr sms);
    virtual void OnDataRemoved(ItemPtr sms);
    virtual void OnDataUpdated(ItemPtr oldSms, ItemPtr newSms);
    virtual void OnSmsReceived(SmsPtr sms);
    virtual void OnSmsAckReceived(SmsAckPtr ack);

    // The store. The file-level operations open the file, return false on
    // failure (logged) and write in one transaction.

    // Completes each message of memory 1 or 2 from the store (status, time)
    // or records it when it has no record; then appends the memory-0
    // messages of the SIM.
    bool GetExtendedData(Items& messages);
    bool SaveExtendedData(const Items& messages);
    bool UpdateExtendedData(const UpdatePairs& pairs);
    bool ClearExtendedData(const Items& messages);
    // Removes the device memory's records, the data entries of every SIM,
    // and the SIM-memory and memory-0 records of the current SIM.
    bool ClearAllExtendedData();

    // One message of memory 1 or 2, in the given dictionaries: `memory` is
    // the index dictionary of the message's memory, and only the parts
    // stored in that memory are looked up, recorded or cleared there.
    bool GetExtendedDataIndirect(DictionaryPtr memory, DictionaryPtr data, SmsPtr sms);
    bool SaveExtendedDataIndirect(DictionaryPtr memory, DictionaryPtr data, SmsPtr sms);
    bool UpdateExtendedDataIndirect(DictionaryPtr memory, DictionaryPtr data, SmsPtr oldSms, SmsPtr newSms);
    // True when the record is gone, also when there was none.
    bool ClearExtendedDataIndirect(DictionaryPtr memory, DictionaryPtr data, SmsPtr sms);

    // The same with both index dictionaries, as the file-level operations
    // use them: each part's index entry is in the dictionary of the part's
    // own memory (`sim` for 1, `device` for 2), keyed by its index there, so
    // a SIM slot and a device slot of the same number never share an entry.
    // Records of a message across both memories written before that (every
    // part in its first part's memory's dictionary) are still read and
    // cleared: an entry in the other memory's dictionary is taken for a
    // part when it holds the part's PDU ("p") and leads to the data entry
    // of a part of the message stored in that memory; any other is that
    // memory's own slot's record.
    bool GetExtendedDataIndirect(DictionaryPtr sim, DictionaryPtr device, DictionaryPtr data, SmsPtr sms);
    bool SaveExtendedDataIndirect(DictionaryPtr sim, DictionaryPtr device, DictionaryPtr data, SmsPtr sms);
    bool UpdateExtendedDataIndirect(DictionaryPtr sim, DictionaryPtr device, DictionaryPtr data, SmsPtr oldSms,
                                    SmsPtr newSms);
    bool ClearExtendedDataIndirect(DictionaryPtr sim, DictionaryPtr device, DictionaryPtr data, SmsPtr sms);

    // Messages of memory 0, in the SIM's "NM" dictionary.
    void GetExtendedDataDirect(DictionaryPtr noMemory, Items& messages);
    bool SaveExtendedDataDirect(DictionaryPtr noMemory, SmsPtr sms);
    void UpdateExtendedDataDirect(DictionaryPtr noMemory, SmsPtr oldSms, SmsPtr newSms);
    void ClearExtendedDataDirect(DictionaryPtr noMemory, SmsPtr sms);

    const TString<wchar_t>& GetFilePath() const { return m_strFilePath; }
    const TString<char>& GetImsi() const { return m_strImsi; }
    SmsAdapterPtr GetInnerAdapter() const { return m_pInner; }

private:
    // A message with the parts it held when this was made. A delete takes
    // the parts off the message as it goes, and a record is found by the
    // parts: a delete's records are cleared by what the messages held
    // before it.
    struct HeldParts
    {
        explicit HeldParts(const SmsPtr& message);
        SmsPtr sms;
        PduSlots parts;
        unsigned int count;
        // The memory of the first part held; 0 with none.
        SmsMemory memory;
    };
    typedef std::vector<HeldParts> HeldItems;

    // ClearExtendedData and ClearExtendedDataIndirect by the parts held.
    bool ClearExtendedData(const HeldItems& messages);
    bool ClearExtendedDataIndirect(DictionaryPtr sim, DictionaryPtr device, DictionaryPtr data,
                                   const HeldParts& message);

    // A message of a delete under way: what it held before the delete,
    // whether the inner adapter reported it removed and whether its record
    // was cleared then.
    struct Departing
    {
        explicit Departing(const SmsPtr& sms) : held(sms), reported(false), cleared(false) {}
        HeldParts held;
        bool reported;
        bool cleared;
    };
    class DeleteUnderWay;

    // The operation on the inner adapter behind its initialisation gate;
    // 0x1000000a without one.
    template <class F>
    Data::DataAdapterError Gated(F operation);
    // The same for the asynchronous process: every failure 0x10000002.
    template <class F>
    Data::DataAdapterError GatedAsync(F operation);

    SmsAdapterPtr m_pInner;
    TString<wchar_t> m_strFilePath;
    TString<char> m_strImsi;
    Toolkit::smart_ptr<Data::IDataProgression<Sms>, Toolkit::smart_ptr_policy> m_pProgressForwarder;
    Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>, Toolkit::smart_ptr_policy> m_pDataForwarder;
    SmsEventPtr m_pSmsForwarder;
    // The messages of the deletes under way, which the inner adapter's
    // removal reports (on its thread) find here.
    Toolkit::Mutex m_mtxDeleting;
    std::vector<Departing*> m_Deleting;
};

} // namespace Messages
