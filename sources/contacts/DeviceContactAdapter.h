// Contacts::DeviceContactAdapter: the base of every contacts adapter that
// works on a modem (the SIM phonebook plug-in's). It converts texts to and
// from the phonebook's character set with the model's substitutions and
// length rule (PhonebookText.h), keeps the set of entry ids known to be in
// use and the first-import flag, and runs each operation as one device job
// at the front of the device's queues, waiting for it.
//
// The device: the plug-in's entry gets it by reference, but the adapter
// goes to the caches and may outlive the device manager's entry, so it
// keeps the managed device by smart pointer (none when the manager does not
// know it: its jobs are then refused with 0x10000002).
//
// Jobs: ExecuteOperation queues, counts and waits as every device job's
// caller does (device/JobWait.h): a job no channel takes, or that its
// channel drops unrun, gives 0x10000002 instead of a wait without end. The
// destructor waits until every counted job object is gone (woken by the
// last one); a derived adapter whose jobs reach its own members waits in
// its own destructor as well.
//
// Threads: operations on a client thread, never the device's channel
// thread; jobs run on that thread and reach the ids through the adapter's
// lock. The text conversions take no lock.
#pragma once

#include "contacts/ContactAdapter.h"
#include "contacts/PhonebookText.h"
#include "device/CommunicationJob.h"
#include "device/Device.h"
#include "encoding/GSMCharSet.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"

#include <set>

namespace Contacts {

class DeviceContactAdapterOperation;
typedef Toolkit::smart_ptr<DeviceContactAdapterOperation, Toolkit::smart_ptr_policy> DeviceContactAdapterOperationPtr;

class KX_EXPORT DeviceContactAdapter : public ContactAdapter, private Toolkit::OperationsStarter
{
public:
    // The device as the device manager holds it.
    explicit DeviceContactAdapter(Devices::Device& device);
    // A device the caller holds.
    explicit DeviceContactAdapter(Devices::DevicePtr device);
    virtual ~DeviceContactAdapter();

    TString<char> EncodeForDevice(const TString<wchar_t>& text, unsigned int maxLength, EncodingCharset charset) const;
    TString<wchar_t> DecodeFromDevice(const TString<char>& text, EncodingCharset charset) const;
    virtual unsigned int GetMaximumSupportedLengthForData(const TString<wchar_t>& text, unsigned int maxLength) const;

    bool IsIdUsed(const TString<wchar_t>& id) const;
    // True when the id was not there yet.
    bool AddId(const TString<wchar_t>& id);
    void RemoveId(const TString<wchar_t>& id);
    void ResetIds();
    bool IsFirstImportDone() const;
    void SetFirstImportDone();

    // The job's result; 0x10000002 for an empty job, no device, no channel
    // taking it or a job dropped unrun.
    Data::DataAdapterError ExecuteOperation(DeviceContactAdapterOperationPtr job);
    unsigned int GetLiveOperations() const { return GetOperationCount(); }
    using Toolkit::OperationsStarter::WaitOperations;

    Devices::DevicePtr GetDevice() const { return m_pDevice; }
    const Devices::Parameters& GetParameters() const { return *m_pParameters; }

private:
    Substitution GetSubstitution() const;

    Devices::DevicePtr m_pDevice;
    Devices::ParametersPtr m_pParameters;
    std::set<TString<wchar_t>> m_UsedIds;
    mutable Toolkit::Mutex m_mtxAdapter;
    bool m_bFirstImportDone;
    Encoding::GSMCharSet m_Gsm;
};

typedef Toolkit::smart_ptr<DeviceContactAdapter, Toolkit::smart_ptr_policy> DeviceContactAdapterPtr;

// The base of the plug-in's jobs: a device job run once, with a result
// (0x10000003 until the job sets another) and a state (passed by reference
// to the progress reports, so that a listener can write 4 to cancel), which
// reaches its adapter only through the forwarders below. The adapter
// outlives the job (it waits for its jobs).
class KX_EXPORT DeviceContactAdapterOperation : public Devices::CommunicationJob
{
public:
    explicit DeviceContactAdapterOperation(DeviceContactAdapter& adapter);
    virtual ~DeviceContactAdapterOperation() {}

    Data::DataAdapterError GetResult() const { return m_eResult; }
    Data::DataProgressionState GetState() const { return m_eState; }

    TString<char> EncodeForDevice(const TString<wchar_t>& text, unsigned int maxLength, EncodingCharset charset) const
    {
        return m_Adapter.EncodeForDevice(text, maxLength, charset);
    }
    TString<wchar_t> DecodeFromDevice(const TString<char>& text, EncodingCharset charset) const
    {
        return m_Adapter.DecodeFromDevice(text, charset);
    }
    bool IsIdUsed(const TString<wchar_t>& id) const { return m_Adapter.IsIdUsed(id); }
    bool AddId(const TString<wchar_t>& id) { return m_Adapter.AddId(id); }
    void RemoveId(const TString<wchar_t>& id) { m_Adapter.RemoveId(id); }
    void ResetIds() { m_Adapter.ResetIds(); }

    void SendProgressBegin() { m_Adapter.SendProgressBegin(); }
    void SendProgressEnd(Data::DataProgressionState state) { m_Adapter.SendProgressEnd(state); }
    void SendProgress(unsigned int minimum, unsigned int maximum, unsigned int position,
                      Data::DataProgressionState& state, const ContactPtr& item)
    {
        m_Adapter.SendProgress(minimum, maximum, position, state, item);
    }
    void SendProgressSpinning(Data::DataProgressionState& state, const ContactPtr& item)
    {
        m_Adapter.SendProgressSpinning(state, item);
    }
    void SendProgressError(Data::DataAdapterError error, Data::DataProgressionState& state, ContactPtr item)
    {
        m_Adapter.SendProgressError(error, state, item);
    }
    void SendDataCreated(ContactPtr item) { m_Adapter.SendDataCreated(item); }
    void SendDataUpdated(ContactPtr oldItem, ContactPtr newItem) { m_Adapter.SendDataUpdated(oldItem, newItem); }
    void SendDataRemoved(ContactPtr item) { m_Adapter.SendDataRemoved(item); }

protected:
    Data::DataAdapterError m_eResult;
    Data::DataProgressionState m_eState;
    DeviceContactAdapter& m_Adapter;
};

} // namespace Contacts
