// What the channel and job tests share: a model's settings with a chosen AT
// command table, the port table as port detection leaves it, jobs that
// record their runs, and a gate to hold a job while it runs.
#pragma once

#include "detection/PortManager.h"
#include "device/CommunicationChannel.h"
#include "device/CommunicationJob.h"
#include "device/DeferredRelease.h"
#include "device/configuration/DeviceSettingsDataBag.h"
#include "device/configuration/Parameters.h"
#include "support/Recorder.h"
#include "support/ScriptedModem.h"
#include "support/SerialPty.h"
#include "support/SingletonScope.h"

#include "support/DeviceConfigSupport.h"
#include "support/Gate.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace devtest {

typedef Toolkit::smart_ptr<Devices::Parameters, Toolkit::smart_ptr_policy> ParametersPtr;

// Default settings plus the given AT commands ("AT" -> "AT"...), keyed as
// the device parameters database keys them.
inline ParametersPtr MakeParameters(const std::map<std::string, std::string>& commands,
                                    unsigned int portAccessTimeout = 3000, unsigned int eventPeriod = 1000)
{
    ParametersPtr p(new Devices::Parameters());
    Devices::DeviceSettingsDataBag bag;
    for (const auto& c : commands)
        kxtest::PutText(bag, c.first + "_CMD", c.second);
    Devices::ATCmdSettings& table = const_cast<Devices::ATCmdSettings&>(p->GetATCmdSettings());
    for (const auto& c : commands)
        for (unsigned int id = 0; id < Devices::c_uATCmdCount; ++id)
            if (Devices::GetATCmdKey(static_cast<Devices::ATCmdId>(id)) == c.first)
                table.InsertATCommand(bag, c.first, static_cast<Devices::ATCmdId>(id));
    Devices::CommunicationSettings& com = const_cast<Devices::CommunicationSettings&>(p->GetCommunicationSettings());
    com.m_uPortAccessTimeout = portAccessTimeout;
    com.m_uProtocolEventPeriod = eventPeriod;
    return p;
}

inline ParametersPtr StandardParameters(unsigned int portAccessTimeout = 3000, unsigned int eventPeriod = 1000)
{
    return MakeParameters({{"AT", "AT"}, {"ATE0Q0", "ATE0Q0"}}, portAccessTimeout, eventPeriod);
}

// A port table of its own for the test, installed as the singleton.
class PortTable
{
public:
    PortTable() : m_pTable(new Detection::PortManager), m_Scope(m_pTable) {}

    Detection::PortManager& operator*() const { return *m_pTable; }
    Detection::PortManager* operator->() const { return m_pTable.get(); }

    // Records a serial port as port detection does after decoration.
    void Serial(unsigned short number, const std::string& path, Detection::Features features,
                bool forceRecheck = false, bool protocolEvents = true, const std::wstring& name = L"")
    {
        Detection::PortLock record(*m_pTable, number);
        record->status.nodePath = std::wstring(path.begin(), path.end());
        record->status.inUse = true; // present, as discovery marks it
        record->status.spare1 = name;
        record->status.spare2 = L"description";
        record->info.transport = Detection::TransportSerial;
        record->info.serialSettings = kxtest::RawConfiguration();
        record->info.features = features;
        record->info.forceRecheck = forceRecheck;
        record->info.protocolEvents = protocolEvents;
    }

    // True when nobody holds the port's access (takes it and gives it back).
    bool IsFree(unsigned short number)
    {
        if (!m_pTable->RequestPortAccess(number, 0))
            return false;
        m_pTable->ReleasePortAccess(number);
        return true;
    }

private:
    Toolkit::smart_ptr<Detection::PortManager> m_pTable;
    kxtest::SingletonScope<Detection::PortManager> m_Scope;
};

inline Devices::CommunicationSlotPtr Slot(unsigned short port, Detection::Features features)
{
    Devices::CommunicationSlotPtr slot(new Devices::CommunicationSlot);
    slot->m_uPort = port;
    slot->m_Features = features;
    return slot;
}

// A job without protocol that records which slot served each run.
class RecordingJob : public Devices::CommunicationJob
{
public:
    RecordingJob(Detection::Features features, uint32_t group = Devices::c_uAnyMultiplexGroup, unsigned int period = 0)
        : Devices::CommunicationJob(period), m_Features(features), m_uGroup(group)
    {
    }
    Detection::Features GetFeatures() const override { return m_Features; }
    uint32_t GetMultiplexGroup() const override { return m_uGroup; }
    void DoOperation() override
    {
        m_Ports.Add(m_pSlot ? m_pSlot->m_uPort : -1);
        if (m_pGate)
            m_pGate->Pass();
    }
    std::vector<int> Ports() const { return m_Ports.All(); }
    size_t Runs() const { return m_Ports.Size(); }

    Gate* m_pGate = nullptr;

private:
    Detection::Features m_Features;
    uint32_t m_uGroup;
    kxtest::Recorder<int> m_Ports;
};

typedef Toolkit::smart_ptr<RecordingJob, Toolkit::smart_ptr_policy> RecordingJobPtr;

// An AT job that sends one command and keeps whether it succeeded.
class CommandJob : public Devices::ATCommunicationJob
{
public:
    CommandJob(const Devices::Parameters& p, const std::string& command, unsigned int replyTimeout = 2000,
               Detection::Features features = 0)
        : Devices::ATCommunicationJob(p.GetCommunicationSettings(), features, 0),
          m_Command(command, "", replyTimeout, 1000, true, false, true, false)
    {
    }
    void DoOperation() override
    {
        m_bOpened = m_pATProtocol->Open();
        if (m_bOpened) {
            m_bSucceeded = m_pATProtocol->SendCommand(m_Command);
            m_pATProtocol->Close();
        }
    }
    std::atomic<bool> m_bOpened{false};
    std::atomic<bool> m_bSucceeded{false};

private:
    ComCore::ATCommand m_Command;
};

typedef Toolkit::smart_ptr<CommandJob, Toolkit::smart_ptr_policy> CommandJobPtr;

// Remembers the used-features reports of a channel.
class FeatureRecorder : public Devices::CommunicationChannelEvent, public kxtest::Recorder<Detection::Features>
{
public:
    void OnUsedFeaturesChanged(Detection::Features f) override { Add(f); }
    std::vector<Detection::Features> Reports() const { return All(); }
};

} // namespace devtest
