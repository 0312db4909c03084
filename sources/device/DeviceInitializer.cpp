/*
 * Runs the start-up of a modem port as a list of step objects and carries out each step.
 * Device::Init builds the list, filters it by the features the port offers and the device still
 * lacks, and stops at the first mandatory step that fails. The steps share state through the
 * Device: the PIN step leaves the IMSI there and the plug-in step the network manager, and the
 * operator and network type steps need both, so the order of the list matters. Modem commands run
 * as jobs that the steps start and wait for, while questions to the user go through the
 * DeviceManager and can be cut short from another thread.
 */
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
    // The manager is fetched anew on each call because it can be dropped while a pipeline still
    // runs; its absence counts as the program stopping.
    ManagerPtr manager = Toolkit::Instance<DeviceManager>();
    return device.IsQuestionAborted() || !manager || manager->IsShuttingDown();
}

// A pause that ends early when the questions stop; true when they did.
bool Pause(Device& device, unsigned int ms)
{
    return device.WaitForAbort(ms) || QuestionsStopped(device);
}

// Without a manager there is nobody to tell, so the progress is dropped and the pipeline goes on.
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

// Skips leading blanks and tabs, then reads digits up to the first other character: " 0123,4"
// gives 123, so leading zeros are lost. Text without digits gives 0, which the callers take as no
// IMSI. Overflow is not checked; an IMSI has at most 15 digits and fits in 64 bits.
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
    // Held for the whole pipeline, questions to the user included, so that two ports of one device
    // are not initialised at the same time. Reinitialize holds the same mutex when it calls in
    // here, so the mutex must let its own thread in again.
    Toolkit::MutexLocker pipeline(m_mtxPorts);
    std::vector<DeviceInitializerPtr> steps;
    steps.push_back(DeviceInitializerPtr(new DeviceInitInitializer()));
    steps.push_back(DeviceInitializerPtr(new PinCodeInitializer()));
    steps.push_back(DeviceInitializerPtr(new DeviceStuffInitializer()));
    UserSettingsPtr settings = Toolkit::Instance<UserSettings>();
    // The operator step joins the list for either of two reasons, a setting of the model or one of
    // the user. The step itself looks at the user's setting again before it resets a manual choice
    // made for the same SIM.
    if (m_pParameters->GetDeviceSettings().m_bResetAutomaticOperatorAtInit ||
        (settings && settings->IsSetOperatorToAutoOnRestart()))
        steps.push_back(DeviceInitializerPtr(new OperatorInitializer()));
    if (settings && settings->IsSetNetworkTypeToAutoOnRestart())
        steps.push_back(DeviceInitializerPtr(new NetworkTypeInitializer()));

    SetInitializationStep(StepStart);
    Progress(*this, port, StepStart);

    // Stays 0 when the port table or the record of the port is missing; the steps, which need the
    // AT command feature, are then skipped and the port still completes. The lock on the record
    // ends with this block, before any step can wait for the user.
    Detection::Features features = 0;
    if (Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>()) {
        Detection::PortLock record(*table, port);
        if (record)
            features = record->info.features;
    }
    // Only features that the model's settings allow count. A port with bits 0x3 under a setting of
    // 0x1 goes on with 0x1.
    features &= m_pParameters->GetDeviceSettings().m_uFeatures;
    AddPortToCommunicationChannel(port, features);

    for (DeviceInitializerPtr& step : steps) {
        const Detection::Features needed = step->m_uFeatures;
        // A step is skipped when the device already has the features it needs, as a second AT port
        // finds after the first one completed, or when this port does not offer them. The device
        // gets the new features only after the loop, so one port runs all of its steps.
        if ((GetFeatures() & needed) == needed || (features & needed) != needed)
            continue;
        SetInitializationStep(step->m_eStep);
        Progress(*this, port, step->m_eStep);
        // Failure of an optional step is ignored here; the step has no further effect on the
        // result for the port.
        if (step->Initialize(*this) || !step->m_bMandatory)
            continue;
        if (step->m_bStopped)
            KX_LOG_INFO("Device initialization stopped for port " << port << " step "
                                                                  << static_cast<unsigned int>(step->m_eStep));
        else
            KX_LOG_ERROR("Device initialization failed for port " << port << " step "
                                                                   << static_cast<unsigned int>(step->m_eStep));
        // Undoes AddPortToCommunicationChannel, so that a failed port does not stay among those
        // used for commands. The failure step is read only now because the PIN step may have
        // replaced it while it ran.
        RemovePortFromCommunicationChannel(port);
        SetInitializationStep(step->m_eFailureStep);
        Progress(*this, port, step->m_eFailureStep);
        return false;
    }
    QueueInfoPlugin();
    {
        Toolkit::MutexLocker lock(m_mtxChannels);
        // Added to what other ports brought, not assigned. From here on later ports skip the steps
        // that need these features.
        m_uFeatures |= features;
    }
    SetInitializationStep(StepCompleted);
    Progress(*this, port, StepCompleted);
    return true;
}

bool Device::Reinitialize()
{
    Toolkit::MutexLocker pipeline(m_mtxPorts);
    // With the features cleared the steps run again on the first port that offers what they need;
    // ports after it find the features set and skip them. The first port that fails ends the loop,
    // and listeners are told of the update in either case.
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
    // This network manager serves the step alone and is not stored in the device; the plug-in step
    // creates the one that stays. A model without one has no mode to check and passes.
    NetworkManagerPtr network = NetworkManager::Create(device);
    if (!network)
        return true;
    NetworkMode mode = NetworkModeNone;
    NetworkManager::Error result = network->GetMode(mode);
    // A modem that refuses to tell its mode passes, since the mode is then simply unknown. Other
    // errors fail the port.
    if (result == NetworkManager::Refused)
        return true;
    if (result != NetworkManager::Success)
        return false;
    if (mode == NetworkModeNone || mode == NetworkModeFull || mode == NetworkModeLimited)
        return true;
    // Modes other than flight mode need no consent from the user and are switched to full at once.
    if (mode != NetworkModeFlight)
        return network->SetMode(NetworkModeFull) == NetworkManager::Success;

    PinCodeAdapter adapter(device);
    SecurityCode code = SimReady;
    // The SIM still answers in flight mode, so the PIN step can work; the user is not asked and
    // the mode stays as it is.
    if (adapter.GetStatus(code) == PinCodeOk)
        return true;
    FlightMode answer = FlightModeUnanswered;
    while (answer == FlightModeUnanswered) {
        if (QuestionsStopped(device)) {
            m_bStopped = true;
            return false;
        }
        ManagerPtr manager = Toolkit::Instance<DeviceManager>();
        // The answer goes in and comes back through the same variable. While it remains unanswered
        // the question is put again about once a second.
        if (manager)
            manager->SendDeviceEventDeviceInFlightMode(device, answer);
        if (answer == FlightModeStay)
            return false;
        if (Pause(device, 1000)) {
            FlightModeCancelled(device);
            m_bStopped = true;
            return false;
        }
        // The mode is read anew after each pause because the user may leave flight mode by other
        // means, such as a switch on the computer. The open question is then withdrawn and counts
        // as answered with leave.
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

// What the PIN dialogue carries from step to step.
struct PinCodeInitializer::Dialogue
{
    explicit Dialogue(Device& device) : adapter(device) {}

    PinCodeAdapter adapter;
    SecurityCode code = SimReady;
    uint32_t retries = 0;
    TString<char> pin;
    TString<char> puk;
    // The previous code was refused: the next question says so.
    bool rejected = false;
    // The previous code got no answer in time: the next question says
    // that, with the state and the attempts the modem tells once back in
    // step.
    bool unanswered = false;
    // The kind of the code entered last: once the SIM asks for another
    // (the PUK after a PIN), the question is the usual one.
    SecurityCode entered = SimReady;
    int failedReads = 0;
};

// A small state machine: each method does its part and names the next one. A usual run with a PIN
// goes ReadStatus, Ask, Enter, ReadStatus, ReadImsi. Both ways out clear the unanswered mark on
// the device, so that it does not outlive the dialogue.
bool PinCodeInitializer::Initialize(Device& device)
{
    Dialogue d(device);
    Next next = Next::ReadStatus;
    for (;;) {
        switch (next) {
        case Next::ReadStatus:
            next = ReadStatus(device, d);
            break;
        case Next::Ask:
            next = Ask(device, d);
            break;
        case Next::Enter:
            next = Enter(device, d);
            break;
        case Next::ReadImsi:
            device.SetCodeUnanswered(false);
            return ReadImsi(device);
        case Next::Fail:
            device.SetCodeUnanswered(false);
            return false;
        }
    }
}

// Picks the counter that belongs to the code asked for. With 2 attempts left for the PIN and 10
// for the PUK, SimPuk gives 10; if the counters could not be read the result is 0 whatever the
// code.
uint32_t PinCodeInitializer::RetriesFor(SecurityCode code, const PinRetryCount& counts, bool read)
{
    if (!read)
        return 0;
    switch (code) {
    case SimPin:
        return counts.m_uPin;
    case SimPin2:
        return counts.m_uPin2;
    case SimPuk:
        return counts.m_uPuk;
    case SimPuk2:
        return counts.m_uPuk2;
    default:
        return c_uNoRetryCounter;
    }
}

// A code that is no code at all is refused like a wrong one: the user is
// asked again.
PinCodeInitializer::AfterEntry PinCodeInitializer::NextAfterEntry(PinCodeResult entered)
{
    switch (entered) {
    // The modem cannot take a code this way, so another status read would lead back to the same
    // question; the IMSI decides instead whether the SIM is usable.
    case PinCodeNotSupported:
    case PinCodeNotDone:
        return AfterEntry::ReadImsi;
    case PinCodeFailed:
    case PinCodeInvalidArgument:
        return AfterEntry::ReadStatusRejected;
    // Not sent: no refusal either; the question says the modem did not answer.
    case PinCodeUnanswered:
    case PinCodeNotSent:
        return AfterEntry::ReadStatusUnanswered;
    default:
        return AfterEntry::ReadStatus;
    }
}

// The step's failure value is overwritten before Init reads it, which is how a blocked SIM is
// reported differently from a cancelled dialogue.
PinCodeInitializer::Next PinCodeInitializer::Fail(InitializationStep failure)
{
    m_eFailureStep = failure;
    return Next::Fail;
}

PinCodeInitializer::Next PinCodeInitializer::Stopped()
{
    // Makes Init log the end of the pipeline as information and not as an error.
    m_bStopped = true;
    return Fail(StepPinCodeFailed);
}

// The SIM's status. A model that cannot report it (five failed reads) goes
// on to the IMSI.
PinCodeInitializer::Next PinCodeInitializer::ReadStatus(Device& device, Dialogue& d)
{
    const PinCodeResult status = d.adapter.GetStatus(d.code);
    if (status == PinCodeNotDone)
        return Fail(StepFailed);
    if (status != PinCodeOk) {
        // The count runs over the whole dialogue and is not reset by a good read. Reads one to
        // four are each followed by a pause of half a second, so a silent modem costs about two
        // seconds of pauses before the fifth failure moves on to the IMSI.
        if (++d.failedReads >= 5)
            return Next::ReadImsi;
        if (Pause(device, 500))
            return Fail(StepFailed);
        return Next::ReadStatus;
    }
    if (d.code == SimReady) {
        KX_LOG_INFO("SIM ready: " << device.GetManufacturer() << " " << device.GetModel());
        return Next::ReadImsi;
    }
    if (d.code == SimBlocked)
        return Fail(StepSimBlocked);
    PinRetryCount counts;
    const bool read = d.adapter.GetRetryCount(counts) == PinCodeOk;
    d.retries = RetriesFor(d.code, counts, read);
    return Next::Ask;
}

// Asks for the code until one comes, the status changes or the user
// cancels. An empty answer asks again after a second, with the status read
// anew.
PinCodeInitializer::Next PinCodeInitializer::Ask(Device& device, Dialogue& d)
{
    for (;;) {
        // Both codes are emptied before each question, so an earlier answer cannot be taken for a
        // new one.
        d.pin.clear();
        d.puk.clear();
        bool cancel = false;
        if (QuestionsStopped(device))
            return Stopped();
        ManagerPtr manager = Toolkit::Instance<DeviceManager>();
        // Set before the question goes out, so that a listener handling it can already read the
        // mark from the device.
        device.SetCodeUnanswered(d.unanswered && d.code == d.entered);
        // A state that is neither a PIN nor a PUK sends no question. The code then stays empty and
        // the loop just polls the status once a second until it changes or the wait is aborted.
        if (manager && IsPinCode(d.code))
            manager->SendDeviceEventPinCodeRequested(device, d.code, d.retries, d.pin, d.rejected, cancel);
        else if (manager && IsPukCode(d.code))
            manager->SendDeviceEventPukCodeRequested(device, d.code, d.retries, d.puk, d.pin, d.rejected, cancel);
        // A listener cancels once it can no longer ask the user (it stops).
        if (cancel)
            return Stopped();
        // The PIN decides for both kinds of question: a PUK given without a new PIN counts as no
        // answer and is asked for again.
        if (!d.pin.empty())
            return Next::Enter;
        if (Pause(device, 1000)) {
            PinPukCancelled(device);
            return Stopped();
        }
        if (d.adapter.GetStatus(d.code) != PinCodeOk) {
            PinPukCancelled(device);
            return Fail(StepFailed);
        }
        if (d.code == SimReady || d.code == SimBlocked) {
            PinPukCancelled(device);
            return Next::ReadStatus;
        }
    }
}

// The code the user gave goes to the modem; the status is read again.
PinCodeInitializer::Next PinCodeInitializer::Enter(Device& device, Dialogue& d)
{
    if (d.code == SimReady || d.code == SimBlocked) {
        PinPukCancelled(device);
        return Next::ReadStatus;
    }
    // Both marks describe the previous attempt and are cleared before this one, so at most one of
    // them is set afterwards. The kind of code is kept because the status read that follows
    // overwrites it.
    d.rejected = false;
    d.unanswered = false;
    d.entered = d.code;
    device.SetCodeUnanswered(false);
    const PinCodeResult entered = d.adapter.SetPinCode(d.code, d.pin, d.puk);
    // The dialogue keeps no copy of the codes once they have been handed over.
    d.pin.clear();
    d.puk.clear();
    switch (NextAfterEntry(entered)) {
    case AfterEntry::ReadImsi:
        return Next::ReadImsi;
    case AfterEntry::ReadStatusRejected:
        d.rejected = true;
        return Next::ReadStatus;
    case AfterEntry::ReadStatusUnanswered:
        d.unanswered = true;
        return Next::ReadStatus;
    case AfterEntry::ReadStatus:
        break;
    }
    return Next::ReadStatus;
}

// Passes exactly when the device has an IMSI.
bool PinCodeInitializer::ReadImsi(Device& device)
{
    Toolkit::smart_ptr<IMSIRetrievalOperation, Toolkit::smart_ptr_policy> job(
        new IMSIRetrievalOperation(*device.GetParameters()));
    // The device's IMSI is replaced only when the job ran. One it already has from an earlier run
    // therefore still passes the step if the job fails, while a job that ran and found none sets 0
    // and fails it.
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
    // Only what the device does not have yet is created, so a second run keeps the existing
    // plug-ins. Of several info plug-ins loaded, the first is taken.
    if (!device.GetInfoPlugin()) {
        DeviceInfoPluginLoader loader(device);
        if (loader.Load() > 0)
            device.SetInfoPlugin(loader.GetResults().front());
    }
    if (!device.GetNetworkManager())
        device.SetNetworkManager(NetworkManager::Create(device));
    if (!device.GetSimAdapter())
        device.SetSimAdapter(SimAdapter::Create(device));
    // The revision is read each time the step runs; if the job fails, the previous one stays.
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
    // A manual choice last made with another SIM is reset in any case. With last 0 or equal to the
    // present IMSI, the reset needs the user's setting: last 111 and IMSI 222 resets, 222 and 222
    // asks the setting.
    if (!(last != 0 && last != imsi)) {
        UserSettingsPtr settings = Toolkit::Instance<UserSettings>();
        if (!settings || !settings->IsSetOperatorToAutoOnRestart())
            return false;
    }
    // An empty operator pointer selects automatic registration.
    if (network->SetOperator(OperatorPtr()) == NetworkManager::Success) {
        KX_LOG_INFO("Resetted operator to automatic");
        return true;
    }
    KX_LOG_WARNING("Operator reset failed");
    return false;
}

// Passes whatever happens, the result of the change included. The modem is written to only if its
// selection is not automatic already.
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

// A command that goes through but brings no reply leaves an empty revision. The protocol is closed
// only on the path where it was opened.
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
    // Only a command that fails is tried again, up to three times with half a second after each
    // failure. A command that goes through ends the loop even if its reply holds no number, and
    // the IMSI then stays 0. A cancel request is noticed before the pause.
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
