/*
 * Gives phonebook jobs their shared services: text conversion by the model's settings, a locked
 * set of used ids, and queued execution on the device. ExecuteOperation hands a job to the
 * device's queue and blocks until its outcome is known, while the running job calls back into the
 * adapter. The id methods hold the lock for a single access, so a caller that needs a check and a
 * claim in one step must use AddId, not IsIdUsed followed by AddId.
 */
#include "contacts/DeviceContactAdapter.h"

#include "device/DeviceManager.h"
#include "device/JobWait.h"
#include "toolkit/core/ILogger.h"

namespace Contacts {

namespace {

// A missing device yields a fresh Parameters object instead of null, because GetSubstitution and
// GetParameters dereference the pointer without a test.
Devices::ParametersPtr ParametersOf(const Devices::DevicePtr& device)
{
    return device ? device->GetParameters() : Devices::ParametersPtr(new Devices::Parameters());
}

} // namespace

// The parameters come from the reference, not from m_pDevice, so text conversion has its settings
// even when the manager lookup finds nothing.
DeviceContactAdapter::DeviceContactAdapter(Devices::Device& device)
    : m_pDevice(Devices::FindManagedDevice(device.GetUid())), m_pParameters(device.GetParameters()),
      m_mtxAdapter(false), m_bFirstImportDone(false)
{
    if (!m_pDevice)
        KX_LOG_WARNING("Device " << device.GetUid() << " is not managed: its phonebook jobs will be refused");
}

DeviceContactAdapter::DeviceContactAdapter(Devices::DevicePtr device)
    : m_pDevice(device), m_pParameters(ParametersOf(device)), m_mtxAdapter(false), m_bFirstImportDone(false)
{
}

DeviceContactAdapter::~DeviceContactAdapter()
{
    // The jobs run the plug-in's code and report through this adapter.
    WaitOperations();
}

Substitution DeviceContactAdapter::GetSubstitution() const
{
    const Devices::ContactsSettings& settings = m_pParameters->GetContactsSettings();
    return Substitution{settings.m_strToReplace, settings.m_strReplaced};
}

TString<char> DeviceContactAdapter::EncodeForDevice(const TString<wchar_t>& text, unsigned int maxLength,
                                                    EncodingCharset charset) const
{
    return EncodePhonebookText(text, maxLength, charset, GetSubstitution(), m_Gsm);
}

TString<wchar_t> DeviceContactAdapter::DecodeFromDevice(const TString<char>& text, EncodingCharset charset) const
{
    return DecodePhonebookText(text, charset, m_Gsm);
}

unsigned int DeviceContactAdapter::GetMaximumSupportedLengthForData(const TString<wchar_t>& text,
                                                                    unsigned int maxLength) const
{
    return UsableLength(text, maxLength, GetSubstitution(), m_Gsm);
}

bool DeviceContactAdapter::IsIdUsed(const TString<wchar_t>& id) const
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    return m_UsedIds.count(id) != 0;
}

bool DeviceContactAdapter::AddId(const TString<wchar_t>& id)
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    // Test and insertion share one lock: of two threads adding the same id, one gets true and the
    // other false.
    return m_UsedIds.insert(id).second;
}

void DeviceContactAdapter::RemoveId(const TString<wchar_t>& id)
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    m_UsedIds.erase(id);
}

void DeviceContactAdapter::ResetIds()
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    m_UsedIds.clear();
}

bool DeviceContactAdapter::IsFirstImportDone() const
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    return m_bFirstImportDone;
}

void DeviceContactAdapter::SetFirstImportDone()
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    m_bFirstImportDone = true;
}

Data::DataAdapterError DeviceContactAdapter::ExecuteOperation(DeviceContactAdapterOperationPtr job)
{
    if (!job || !m_pDevice)
        return Data::DataNotAvailable;
    Devices::DevicePtr device = m_pDevice;
    // Captures a copy of the smart pointer, so the queue function holds its own reference to the
    // device.
    Devices::JobQueue queue = [device](Devices::CommunicationJobPtr j, bool priority) {
        return device->AddOperation(j, priority);
    };
    // The result is read only after Ran, since a job that never ran holds nothing but its initial
    // value.
    if (Devices::RunJobAndWait(Devices::CommunicationJobPtr(job), queue, *this) != Devices::JobOutcome::Ran)
        return Data::DataNotAvailable;
    return job->GetResult();
}

// Both values start as failures, so a job that ends early without setting them is not taken for a
// success.
DeviceContactAdapterOperation::DeviceContactAdapterOperation(DeviceContactAdapter& adapter)
    : Devices::CommunicationJob(0), m_eResult(Data::DataCommandFailed), m_eState(Data::ProgressFailed),
      m_Adapter(adapter)
{
}

} // namespace Contacts
