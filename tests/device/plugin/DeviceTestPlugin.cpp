// The device plug-in of the device tests: the three entries of a model's
// device plug-ins. The information job publishes fixed values; the network
// object talks to the modem through the model's AT command table (radio
// mode through +CFUN, operator through +COPS); the SIM object answers
// nothing. Counters let the tests see what was built and released.
#include "DeviceTestPlugin.h"

#include "device/Device.h"
#include "device/PinCodeAdapter.h"
#include "device/configuration/DeviceConfigException.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/BackgroundOperation.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace {

std::atomic<int> g_Live{0};

class CommandRun : public Devices::ATCommunicationJob
{
public:
    CommandRun(const Devices::Parameters& p, Devices::ATCommandPtr command)
        : Devices::ATCommunicationJob(p.GetCommunicationSettings(), 0x10000, 0), m_pCommand(command)
    {
    }
    void DoOperation() override
    {
        if (!m_pATProtocol->Open())
            return;
        m_bOk = m_pATProtocol->SendCommand(*m_pCommand);
        m_pATProtocol->Close();
    }
    bool Group(const char* name, TString<char>& value) const
    {
        return m_bOk && !m_pCommand->replies.empty() && m_pCommand->replies.front()->GetParam(name, value);
    }
    Devices::ATCommandPtr m_pCommand;
    bool m_bOk = false;
};

typedef Toolkit::smart_ptr<CommandRun, Toolkit::smart_ptr_policy> CommandRunPtr;

class TestInfoPlugin : public Devices::DeviceInfoPlugin
{
public:
    explicit TestInfoPlugin(Devices::Device& device) : Devices::DeviceInfoPlugin(device) { ++g_Live; }
    ~TestInfoPlugin() override { --g_Live; }
    Detection::Features GetFeatures() const override { return 0x10000; }
    void DoOperation() override
    {
        m_uBatteryLevel = 80;
        m_bChargerConnected = true;
        m_uSignalStrength = 55;
        m_eNetworkType = Devices::NetworkTypeWcdma;
        SendInformationToDevice();
    }
};

// Like the real plug-in, it outlives every job it queued: a job's code is
// in this library, which goes with the last plug-in object.
class TestNetworkManager : public Devices::NetworkManager, private Toolkit::OperationsStarter
{
public:
    explicit TestNetworkManager(Devices::Device& device) : Devices::NetworkManager(device) { ++g_Live; }
    ~TestNetworkManager() override { --g_Live; }

    Error GetOperator(Devices::OperatorPtr& op) override
    {
        CommandRunPtr run = Run(Devices::ATCmdId::COPS_Q);
        if (!run)
            return Unsupported;
        TString<char> mode;
        if (!run->Group("mode", mode))
            return Failed;
        TString<char> name;
        run->Group("name", name);
        // A model entry this plug-in needs is missing: how a plug-in of a
        // broken model reports it.
        if (name == "missing-entry")
            Devices::DeviceConfigException::Throw("OperatorEntry");
        op = Devices::OperatorPtr(new Devices::Operator(
            name, Devices::OperatorNameLong,
            mode == "0" ? Devices::OperatorModeAutomatic : Devices::OperatorModeManual, Devices::PlmnUtran));
        return Success;
    }
    Error GetOperators(std::vector<Devices::OperatorPtr>&) override { return Refused; }
    Error SetMode(Devices::NetworkMode mode) override
    {
        const auto& modes = m_device.GetParameters()->GetInfoSettings().m_NetworkModes;
        auto it = modes.find(mode);
        if (it == modes.end())
            return Refused;
        Devices::ATCommandPtr command = Table().GetCommand(Devices::ATCmdId::SetNetworkMode);
        if (!command)
            return Unsupported;
        command->SetParam("mode", std::to_string(it->second));
        CommandRunPtr run(new CommandRun(*m_device.GetParameters(), command));
        OperationCreated(Toolkit::BackgroundOperationPtr(run));
        if (!Devices::RunJobAndWait(m_device, run, true))
            return Refused;
        if (!run->m_bOk)
            return Failed;
        ForceDeviceNetworkMode(mode);
        return Success;
    }
    Error GetMode(Devices::NetworkMode& mode) override
    {
        CommandRunPtr run = Run(Devices::ATCmdId::GetNetworkMode);
        if (!run)
            return Unsupported;
        TString<char> text;
        if (!run->Group("mode", text))
            return Failed;
        const unsigned int number = static_cast<unsigned int>(std::atoi(text.c_str()));
        // A plug-in that fails with an exception of its own.
        if (number == 99)
            throw std::runtime_error("test plug-in cannot read mode 99");
        // The first mode of the model's numbers, in the order of the modes.
        for (const auto& entry : m_device.GetParameters()->GetInfoSettings().m_NetworkModes)
            if (entry.second == number && entry.first != Devices::NetworkModeDetach) {
                mode = entry.first;
                return Success;
            }
        mode = Devices::NetworkModeDetach;
        return Success;
    }
    Error GetNetworkSelection(Devices::NetworkSelectionMode&, Devices::NetworkAcquisitionMode&) override
    {
        return Unsupported;
    }
    Error SetNetworkSelection(Devices::NetworkSelectionMode, Devices::NetworkAcquisitionMode) override
    {
        return Unsupported;
    }
    Error SetNetworkSelectionAsync(Devices::NetworkSelectionMode, Devices::NetworkAcquisitionMode) override
    {
        return Refused;
    }
    Error DoSetOperator(Devices::OperatorPtr op) override
    {
        if (op)
            return Refused;
        CommandRunPtr run = Run(Devices::ATCmdId::SetAutomaticOperator);
        if (!run)
            return Unsupported;
        return run->m_bOk ? Success : Failed;
    }

private:
    const Devices::ATCmdSettings& Table() const { return m_device.GetParameters()->GetATCmdSettings(); }
    // Null when the table lacks the command; a run that was not taken
    // counts as failed.
    CommandRunPtr Run(Devices::ATCmdId id)
    {
        Devices::ATCommandPtr command = Table().GetCommand(id);
        if (!command)
            return CommandRunPtr();
        CommandRunPtr run(new CommandRun(*m_device.GetParameters(), command));
        OperationCreated(Toolkit::BackgroundOperationPtr(run));
        Devices::RunJobAndWait(m_device, run, true);
        return run;
    }
};

class TestSimAdapter : public Devices::SimAdapter
{
public:
    explicit TestSimAdapter(Devices::Device& device) : Devices::SimAdapter(device) { ++g_Live; }
    ~TestSimAdapter() override { --g_Live; }
    uint32_t GetMSISDN(TString<wchar_t>&) override { return 1; }
    uint32_t GetICCID(TString<wchar_t>&) override { return 1; }
};

} // namespace

extern "C" {

bool GetDeviceInfoPlugin(Devices::DeviceInfoPluginPtr& plugin, Devices::Device& device)
{
    plugin = Devices::DeviceInfoPluginPtr(new TestInfoPlugin(device));
    return true;
}

bool GetNetworkPlugin(Devices::NetworkManagerPtr& plugin, Devices::Device& device)
{
    plugin = Devices::NetworkManagerPtr(new TestNetworkManager(device));
    return true;
}

bool GetSimAdapterPlugin(Devices::SimAdapterPtr& plugin, Devices::Device& device)
{
    plugin = Devices::SimAdapterPtr(new TestSimAdapter(device));
    return true;
}

int DeviceTestPluginLiveObjects()
{
    return g_Live.load();
}
}
