#include "sms/SmsAdapterLib/SmsATAdapter.h"

#include "sms/SmsAdapterLib/ATSmsClear.h"
#include "sms/SmsAdapterLib/ATSmsExport.h"
#include "sms/SmsAdapterLib/ATSmsImport.h"
#include "sms/SmsAdapterLib/ATSmsInit.h"
#include "toolkit/core/ILogger.h"

#include <cstdio>

namespace Messages {

SmsATAdapter::SmsATAdapter(Devices::Device& device)
    : SmsDeviceAdapter(device), m_mtxAsync(false), m_pLink(new AdapterLink(this)),
      m_pReceivedHandler(new ATSmsReceivedProtocolEvent(device, GetParameters(), m_pLink)),
      m_pAckHandler(new ATSmsAckReceivedProtocolEvent(device, GetParameters(), m_pLink)), m_mtxMonitoring(false),
      m_bMonitoring(false)
{
}

SmsATAdapter::~SmsATAdapter()
{
    DoTerminateAsyncProcess();
    // An indication being handled now finishes first; later ones find the
    // link cut.
    m_pLink->Cut();
    RemoveHandlers();
    // The jobs run this plug-in's code: none may outlive it.
    WaitOperations();
}

void SmsATAdapter::RemoveHandlers()
{
    Toolkit::MutexLocker lock(m_mtxMonitoring);
    if (Devices::DevicePtr device = GetDevice()) {
        device->RemoveProtocolEventHandler(Devices::ProtocolEventHandlerPtr(m_pReceivedHandler));
        device->RemoveProtocolEventHandler(Devices::ProtocolEventHandlerPtr(m_pAckHandler));
    }
    m_bMonitoring = false;
}

bool SmsATAdapter::IsMonitoring() const
{
    Toolkit::MutexLocker lock(m_mtxMonitoring);
    return m_bMonitoring;
}

Data::DataAdapterError SmsATAdapter::InitializeAdapter()
{
    const Data::DataAdapterError result =
        ExecuteOperation(SmsDeviceAdapterOperationPtr(new ATSmsInit(*this, GetParameters())));
    if (result == Data::DataOk || result == Data::DataNotAvailable)
        return result;
    return Data::DataNotInitialized;
}

Data::DataAdapterError SmsATAdapter::DoGetDataCount(SmsMemory memory, unsigned long long& used,
                                                    unsigned long long& total)
{
    return ExecuteOperation(SmsDeviceAdapterOperationPtr(new ATSmsCount(*this, GetParameters(), memory, used, total)));
}

Data::DataAdapterError SmsATAdapter::DoGetDataCount(unsigned long long& used, unsigned long long& total)
{
    return DoGetDataCount(NoMemory, used, total);
}

Data::DataAdapterError SmsATAdapter::DoImport(Items& out)
{
    return ExecuteOperation(SmsDeviceAdapterOperationPtr(new ATSmsImport(*this, GetParameters(), out)));
}

Data::DataAdapterError SmsATAdapter::DoExport(const Items& items)
{
    return ExecuteOperation(SmsDeviceAdapterOperationPtr(new ATSmsExport(*this, GetParameters(), items)));
}

Data::DataAdapterError SmsATAdapter::DoClear(const Items& items)
{
    return ExecuteOperation(SmsDeviceAdapterOperationPtr(new ATSmsClear(*this, GetParameters(), items)));
}

Data::DataAdapterError SmsATAdapter::DoClear()
{
    return ExecuteOperation(SmsDeviceAdapterOperationPtr(new ATSmsClearAll(*this, GetParameters())));
}

Data::DataAdapterError SmsATAdapter::DoUpdate(const UpdatePairs&)
{
    // Stored messages are never changed in place.
    return Data::DataNotAvailable;
}

Data::DataAdapterError SmsATAdapter::DoBeginAsyncProcess()
{
    Toolkit::MutexLocker lock(m_mtxAsync);
    if (m_pAsyncImport)
        return Data::DataImportRunning;
    // A model without a loop pause offers no background import.
    if (DoIsAsyncProcessSupported() != Data::DataOk)
        return Data::DataNotAvailable;
    m_pAsyncImport = Toolkit::smart_ptr<ATSmsAsyncImport, Toolkit::smart_ptr_policy>(
        new ATSmsAsyncImport(*this, GetParameters()));
    return QueueOperation(SmsDeviceAdapterOperationPtr(m_pAsyncImport), false) ? Data::DataOk : Data::DataNotAvailable;
}

Data::DataAdapterError SmsATAdapter::DoTerminateAsyncProcess()
{
    Toolkit::MutexLocker lock(m_mtxAsync);
    if (!m_pAsyncImport)
        return Data::DataNotAvailable;
    m_pAsyncImport->CancelOperation();
    m_pAsyncImport = Toolkit::smart_ptr<ATSmsAsyncImport, Toolkit::smart_ptr_policy>();
    return Data::DataOk;
}

Data::DataAdapterError SmsATAdapter::DoEnableReceivedSmsMonitoring(bool enable)
{
    const Devices::MessagesSettings& messages = GetParameters().GetMessagesSettings();
    if (messages.m_strATSmsReceivedTk.empty())
        return Data::DataNotAvailable;
    Devices::DevicePtr device = GetDevice();
    if (enable) {
        // The expressions are checked once here: one that does not compile
        // keeps monitoring off instead of failing at every indication.
        if (!m_pReceivedHandler->Arm() || (!messages.m_strATSmsAckReceivedTk.empty() && !m_pAckHandler->Arm()))
            return Data::DataNotAvailable;
        if (device) {
            Toolkit::MutexLocker lock(m_mtxMonitoring);
            device->AddProtocolEventHandler(Devices::ProtocolEventHandlerPtr(m_pReceivedHandler));
            if (!messages.m_strATSmsAckReceivedTk.empty())
                device->AddProtocolEventHandler(Devices::ProtocolEventHandlerPtr(m_pAckHandler));
            m_bMonitoring = true;
        }
    }
    const Data::DataAdapterError result = ExecuteOperation(
        SmsDeviceAdapterOperationPtr(new ATSmsEnableReceivedSmsMonitoring(*this, GetParameters(), enable)));
    if (result == Data::DataOk && enable)
        return Data::DataOk;
    RemoveHandlers();
    // Callers rely on 0 here (monitoring is simply off): the failure is
    // only logged.
    if (result != Data::DataOk) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08x", static_cast<unsigned int>(result));
        KX_LOG_WARNING("Switching new-message indications " << (enable ? "on" : "off") << " failed: " << code);
    }
    return Data::DataOk;
}

} // namespace Messages
