#include "device/DeviceInitializer.h"

#include "detection/PortManager.h"
#include "device/Device.h"
#include "device/DeviceManager.h"
#include "device/DevicePlugins.h"
#include "device/PinCodeAdapter.h"
#include "device/UserSettings.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include <chrono>
#include <thread>
#include <vector>

namespace Devices {

namespace {

typedef Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> ManagerPtr;

// The user can no longer be asked: the device went away or the program
// stops.
bool QuestionsStopped(Device& device)
{
    ManagerPtr manager = Toolkit::Instance<DeviceManager>();
    return device.IsQuestionAborted() || !manager || manager->IsShuttingDown();
}

// A pause that ends early when the questions stop; true when they did.
bool Pause(Device& device, unsigned int ms)
{
    return device.WaitForAbort(ms) || QuestionsStopped(device);
}

void Progress(Device& device, unsigned short port, InitializationStep step)
{
    ManagerPtr manager = Toolkit::Instance<DeviceManager>();
    if (manager)
        manager->SendDeviceEventPortInitProgress(device, port, step);
}

void PinPukCancelled(Device& device)
{
    ManagerPtr manager = Toolkit::Instance<DeviceManager>();
    if (manager)
        manager->SendDeviceEventPinPukCodeRequestCancelled(device);
}

void FlightModeCancelled(Device& device)
{
    ManagerPtr manager = Toolkit::Instance<DeviceManager>();
    if (manager)
        manager->SendDeviceEventDeviceInFlightModeCancelled(device);
}

unsigned long long ReadNumber64(const TString<char>& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    unsigned long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10 + static_cast<unsigned long long>(text[i] - '0');
    return n;
}

} // namespace

// Pipeline

bool Device::Init(unsigned short port)
{
    Toolkit::MutexLocker pipeline(m_mtxPorts);
    std::vector<DeviceInitializerPtr> steps;
    steps.push_back(DeviceInitializerPtr(new DeviceInitInitializer()));
    steps.push_back(DeviceInitializerPtr(new PinCodeInitializer()));
    steps.push_back(DeviceInitializerPtr(new DeviceStuffInitializer()));
    UserSettingsPtr settings = Toolkit::Instance<UserSettings>();
    if (m_pParameters->GetDeviceSettings().m_bResetAutomaticOperatorAtInit ||
        (settings && settings->IsSetOperatorToAutoOnRestart()))
        steps.push_back(DeviceInitializerPtr(new OperatorInitializer()));
    if (settings && settings->IsSetNetworkTypeToAutoOnRestart())
        steps.push_back(DeviceInitializerPtr(new NetworkTypeInitializer()));

    SetInitializationStep(StepStart);
    Progress(*this, port, StepStart);

    Detection::Features features = 0;
    if (Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>()) {
        Detection::PortPtr record = table->Lock(port, Toolkit::c_uWaitForever);
        if (record) {
            features = record->info.features;
            table->Unlock(port);
        }
    }
    features &= m_pParameters->GetDeviceSettings().m_uFeatures;
    AddPortToCommunicationChannel(port, features);

    for (DeviceInitializerPtr& step : steps) {
        const Detection::Features needed = step->m_uFeatures;
        if ((GetFeatures() & needed) == needed || (features & needed) != needed)
            continue;
        SetInitializationStep(step->m_eStep);
        Progress(*this, port, step->m_eStep);
        if (step->Initialize(*this) || !step->m_bMandatory)
            continue;
        KX_LOG_ERROR("Device initialization failed for port " << port << " step "
                                                               << static_cast<unsigned int>(step->m_eStep));
        RemovePortFromCommunicationChannel(port);
        SetInitializationStep(step->m_eFailureStep);
        Progress(*this, port, step->m_eFailureStep);
        return false;
    }
    if (m_pInfoPlugin && !m_bInfoPluginQueued)
        m_bInfoPluginQueued = AddOperation(m_pInfoPlugin, false);
    {
        Toolkit::MutexLocker lock(m_mtxChannels);
        m_uFeatures |= features;
    }
    SetInitializationStep(StepCompleted);
    Progress(*this, port, StepCompleted);
    return true;
}

bool Device::Reinitialize()
{
    Toolkit::MutexLocker pipeline(m_mtxPorts);
    SetFeatures(0);
    std::set<unsigned short> list;
    GetPortsList(list);
    bool ok = true;
    for (unsigned short port : list) {
        if (!Init(port)) {
            ok = false;
            break;
        }
    }
    ManagerPtr manager = Toolkit::Instance<DeviceManager>();
    if (manager)
        manager->SendDeviceEventDeviceUpdated(*this);
    return ok;
}

// Steps

bool DeviceInitInitializer::Initialize(Device& device)
{
    NetworkManagerPtr network = NetworkManager::Create(device);
    if (!network)
        return true;
    NetworkMode mode = NetworkModeNone;
    NetworkManager::Error result = network->GetMode(mode);
    if (result == NetworkManager::Refused)
        return true;
    if (result != NetworkManager::Success)
        return false;
    if (mode == NetworkModeNone || mode == NetworkModeFull || mode == NetworkModeLimited)
        return true;
    if (mode != NetworkModeFlight)
        return network->SetMode(NetworkModeFull) == NetworkManager::Success;

    PinCodeAdapter adapter(device);
    SecurityCode code = SimReady;
    if (adapter.GetStatus(code) == PinCodeOk)
        return true;
    FlightMode answer = FlightModeUnanswered;
    while (answer == FlightModeUnanswered) {
        if (QuestionsStopped(device))
            return false;
        ManagerPtr manager = Toolkit::Instance<DeviceManager>();
        if (manager)
            manager->SendDeviceEventDeviceInFlightMode(device, answer);
        if (answer == FlightModeStay)
            return false;
        if (Pause(device, 1000)) {
            FlightModeCancelled(device);
            return false;
        }
        if (network->GetMode(mode) != NetworkManager::Success) {
            FlightModeCancelled(device);
            return false;
        }
        if (mode != NetworkModeFlight) {
            answer = FlightModeLeave;
            FlightModeCancelled(device);
        }
    }
    return network->SetMode(NetworkModeFull) == NetworkManager::Success;
}

bool PinCodeInitializer::Initialize(Device& device)
{
    PinCodeAdapter adapter(device);
    SecurityCode code = SimReady;
    TString<char> pin;
    TString<char> puk;
    bool rejected = false;
    bool cancel = false;
    int failedReads = 0;

    for (;;) {
        // 1. Status.
        PinCodeResult status = adapter.GetStatus(code);
        if (status == PinCodeNotDone) {
            m_eFailureStep = StepFailed;
            return false;
        }
        if (status != PinCodeOk) {
            if (++failedReads >= 5)
                break;
            if (Pause(device, 500)) {
                m_eFailureStep = StepFailed;
                return false;
            }
            continue;
        }
        if (code == SimReady)
            break;
        if (code == SimBlocked) {
            m_eFailureStep = StepSimBlocked;
            return false;
        }
        // 2. Retries.
        PinRetryCount counts;
        uint32_t retries = 0;
        if (adapter.GetRetryCount(counts) == PinCodeOk) {
            switch (code) {
            case SimPin:
                retries = counts.m_uPin;
                break;
            case SimPin2:
                retries = counts.m_uPin2;
                break;
            case SimPuk:
                retries = counts.m_uPuk;
                break;
            case SimPuk2:
                retries = counts.m_uPuk2;
                break;
            default:
                retries = 0xFFFFFFFF;
            }
        }
        // 3 to 6. Ask until a code comes, the status changes or the user
        // cancels.
        bool restart = false;
        for (;;) {
            pin.clear();
            puk.clear();
            cancel = false;
            if (QuestionsStopped(device)) {
                m_eFailureStep = StepPinCodeFailed;
                return false;
            }
            ManagerPtr manager = Toolkit::Instance<DeviceManager>();
            if (manager && IsPinCode(code))
                manager->SendDeviceEventPinCodeRequested(device, code, retries, pin, rejected, cancel);
            else if (manager && IsPukCode(code))
                manager->SendDeviceEventPukCodeRequested(device, code, retries, puk, pin, rejected, cancel);
            if (cancel) {
                m_eFailureStep = StepPinCodeFailed;
                return false;
            }
            if (!pin.empty())
                break;
            if (Pause(device, 1000)) {
                PinPukCancelled(device);
                m_eFailureStep = StepPinCodeFailed;
                return false;
            }
            if (adapter.GetStatus(code) != PinCodeOk) {
                PinPukCancelled(device);
                m_eFailureStep = StepFailed;
                return false;
            }
            if (code == SimReady || code == SimBlocked) {
                PinPukCancelled(device);
                restart = true;
                break;
            }
        }
        if (restart)
            continue;
        // 7. Enter the code.
        if (code == SimReady || code == SimBlocked) {
            PinPukCancelled(device);
            continue;
        }
        rejected = false;
        const PinCodeResult entered = adapter.SetPinCode(code, pin, puk);
        pin.clear();
        puk.clear();
        if (entered == PinCodeNotSupported || entered == PinCodeNotDone)
            break;
        if (entered == PinCodeInvalidArgument || entered == PinCodeFailed)
            // A code that is no code at all is refused like a wrong one:
            // the user is asked again.
            rejected = true;
    }

    // 8. IMSI.
    Toolkit::smart_ptr<IMSIRetrievalOperation, Toolkit::smart_ptr_policy> job(
        new IMSIRetrievalOperation(*device.GetParameters()));
    if (RunJobAndWait(device, job, true))
        device.SetImsi(job->GetImsi());
    if (device.GetImsi() == 0) {
        m_eFailureStep = StepPinCodeFailed;
        return false;
    }
    return true;
}

bool DeviceStuffInitializer::Initialize(Device& device)
{
    if (!device.GetInfoPlugin()) {
        DeviceInfoPluginLoader loader(device);
        if (loader.Load() > 0)
            device.SetInfoPlugin(loader.GetResults().front());
    }
    if (!device.GetNetworkManager())
        device.SetNetworkManager(NetworkManager::Create(device));
    if (!device.GetSimAdapter())
        device.SetSimAdapter(SimAdapter::Create(device));
    Toolkit::smart_ptr<CGMRRetrievalOperation, Toolkit::smart_ptr_policy> job(
        new CGMRRetrievalOperation(*device.GetParameters()));
    if (RunJobAndWait(device, job, true))
        device.SetFirmwareRevision(job->GetRevision());
    return true;
}

bool OperatorInitializer::Initialize(Device& device)
{
    NetworkManagerPtr network = device.GetNetworkManager();
    const unsigned long long imsi = device.GetImsi();
    if (!network || imsi == 0)
        return false;
    OperatorPtr current;
    if (network->GetOperator(current) != NetworkManager::Success || !current)
        return false;
    if (current->GetMode() == OperatorModeAutomatic) {
        network->RegisterOperatorMode(true);
        return true;
    }
    const unsigned long long last = network->GetLastManualSimCard();
    if (!(last != 0 && last != imsi)) {
        UserSettingsPtr settings = Toolkit::Instance<UserSettings>();
        if (!settings || !settings->IsSetOperatorToAutoOnRestart())
            return false;
    }
    if (network->SetOperator(OperatorPtr()) == NetworkManager::Success) {
        KX_LOG_INFO("Resetted operator to automatic");
        return true;
    }
    KX_LOG_WARNING("Operator reset failed");
    return false;
}

bool NetworkTypeInitializer::Initialize(Device& device)
{
    NetworkManagerPtr network = device.GetNetworkManager();
    if (!network || device.GetImsi() == 0)
        return true;
    NetworkSelectionMode selection = NetworkSelectionModeAutomatic;
    NetworkAcquisitionMode acquisition = NetworkAcquisitionModeAutomatic;
    if (network->GetNetworkSelection(selection, acquisition) != NetworkManager::Success)
        return true;
    if (selection != NetworkSelectionModeAutomatic)
        network->SetNetworkSelection(NetworkSelectionModeAutomatic, NetworkAcquisitionModeAutomatic);
    return true;
}

// Jobs

CGMRRetrievalOperation::CGMRRetrievalOperation(const Parameters& parameters)
    : ATCommunicationJob(parameters.GetCommunicationSettings(), 0x10000, 0), m_Parameters(parameters)
{
}

void CGMRRetrievalOperation::DoOperation()
{
    if (!m_pATProtocol || !m_pATProtocol->Open())
        return;
    ATCommandPtr command = m_Parameters.GetATCmdSettings().GetCommand(ATCmdId::CGMR);
    if (command) {
        if (m_pATProtocol->SendCommand(*command)) {
            TString<char> text;
            if (!command->replies.empty() && command->replies.front())
                command->replies.front()->GetParam("result", text);
            m_strRevision = Toolkit::UTF8::ToUNICODE(text);
        } else {
            m_strRevision.clear();
        }
    }
    m_pATProtocol->Close();
}

IMSIRetrievalOperation::IMSIRetrievalOperation(const Parameters& parameters)
    : ATCommunicationJob(parameters.GetCommunicationSettings(), 0x10000, 0), m_uImsi(0), m_Parameters(parameters)
{
}

void IMSIRetrievalOperation::DoOperation()
{
    if (!m_pATProtocol || !m_pATProtocol->Open())
        return;
    for (int attempt = 0; attempt < 3 && m_uImsi == 0; ++attempt) {
        ATCommandPtr command = m_Parameters.GetATCmdSettings().GetCommand(ATCmdId::CIMI);
        if (!command)
            break;
        if (m_pATProtocol->SendCommand(*command)) {
            TString<char> text;
            if (!command->replies.empty() && command->replies.front())
                command->replies.front()->GetParam("result", text);
            m_uImsi = ReadNumber64(text);
            break;
        }
        if (IsCancelRequested())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    m_pATProtocol->Close();
}

} // namespace Devices
