#include "sms/SmsDeviceAdapter.h"

#include "device/DeviceManager.h"
#include "device/JobWait.h"
#include "toolkit/core/ILogger.h"

#include <set>

namespace Messages {

namespace {

Devices::ParametersPtr ParametersOf(const Devices::DevicePtr& device)
{
    return device ? device->GetParameters() : Devices::ParametersPtr(new Devices::Parameters());
}

} // namespace

SmsDeviceAdapter::SmsDeviceAdapter(Devices::Device& device)
    : m_pDevice(Devices::FindManagedDevice(device.GetUid())), m_pParameters(device.GetParameters()),
      m_mtxAdapter(false)
{
    if (!m_pDevice)
        KX_LOG_WARNING("Device " << device.GetUid() << " is not managed: its SMS jobs will be refused");
}

SmsDeviceAdapter::SmsDeviceAdapter(Devices::DevicePtr device)
    : m_pDevice(device), m_pParameters(ParametersOf(device)), m_mtxAdapter(false)
{
}

SmsDeviceAdapter::~SmsDeviceAdapter()
{
    // The jobs run this plug-in's code and report through this adapter.
    WaitOperations();
    Toolkit::MutexLocker lock(m_mtxAdapter);
    m_Assembler.Clear();
    m_mapSupportedMemories.clear();
}

namespace {

Devices::JobQueue QueueOf(const Devices::DevicePtr& device)
{
    return [device](Devices::CommunicationJobPtr job, bool priority) { return device->AddOperation(job, priority); };
}

} // namespace

Data::DataAdapterError SmsDeviceAdapter::ExecuteOperation(SmsDeviceAdapterOperationPtr job)
{
    if (!job || !m_pDevice)
        return Data::DataNotAvailable;
    if (Devices::RunJobAndWait(Devices::CommunicationJobPtr(job), QueueOf(m_pDevice), *this) !=
        Devices::JobOutcome::Ran)
        return Data::DataNotAvailable;
    return job->GetResult();
}

bool SmsDeviceAdapter::QueueOperation(SmsDeviceAdapterOperationPtr job, bool first)
{
    if (!job || !m_pDevice)
        return false;
    return Devices::QueueCountedJob(Devices::CommunicationJobPtr(job), QueueOf(m_pDevice), first, *this);
}

SmsPtr SmsDeviceAdapter::AddPdu(PduPtr pdu)
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    return m_Assembler.AddPdu(pdu);
}

SmsPtr SmsDeviceAdapter::RemovePdu(PduPtr pdu)
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    return m_Assembler.RemovePdu(pdu);
}

std::vector<unsigned int> SmsDeviceAdapter::GetPduIndexes(PduMemory memory) const
{
    std::set<unsigned int> indexes;
    Toolkit::MutexLocker lock(m_mtxAdapter);
    for (const PduAssembler::PduMap* map : {&m_Assembler.GetSinglePartMap(), &m_Assembler.GetMultiPartMap()})
        for (const auto& entry : *map)
            if (entry.first && entry.first->m_eMemory == memory)
                indexes.insert(entry.first->m_uIndex);
    return std::vector<unsigned int>(indexes.begin(), indexes.end());
}

void SmsDeviceAdapter::ClearPdu()
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    m_Assembler.Clear();
}

void SmsDeviceAdapter::AddSupportedMemory(PduMemory memory, unsigned int capacity)
{
    if ((m_pParameters->GetMessagesSettings().m_uSupportedMemories & memory) == 0)
        return;
    Toolkit::MutexLocker lock(m_mtxAdapter);
    m_mapSupportedMemories[memory] = capacity;
}

unsigned int SmsDeviceAdapter::SupportMemory(PduMemory memory) const
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    if (memory == NoMemory) {
        unsigned int sum = 0;
        for (const auto& entry : m_mapSupportedMemories)
            sum += entry.second;
        return sum;
    }
    std::map<PduMemory, unsigned int>::const_iterator it = m_mapSupportedMemories.find(memory);
    return it == m_mapSupportedMemories.end() ? 0 : it->second;
}

bool SmsDeviceAdapter::HasSupportedMemory() const
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    return !m_mapSupportedMemories.empty();
}

void SmsDeviceAdapter::ClearSupportedMemories()
{
    Toolkit::MutexLocker lock(m_mtxAdapter);
    m_mapSupportedMemories.clear();
}

Data::DataAdapterError SmsDeviceAdapter::DoIsAsyncProcessSupported()
{
    return m_pParameters->GetMessagesSettings().m_uSMSLoopPeriodicity != 0 ? Data::DataOk : Data::DataNotAvailable;
}

SmsDeviceAdapterOperation::SmsDeviceAdapterOperation(SmsDeviceAdapter& adapter, unsigned int period)
    : Devices::CommunicationJob(period), m_eResult(Data::DataCommandFailed), m_eState(Data::ProgressFailed),
      m_Adapter(adapter), m_pCaps(adapter.GetCaps())
{
}

} // namespace Messages
