// What the device, pipeline and manager tests share: the program folders
// (sample configuration, a temporary data folder, the tests' plug-in
// folder), the port table as port detection fills it after probing a
// scripted modem, the device library's module, and a listener that records
// device events and answers the questions to the user from a script.
#pragma once

#include "support/ChannelFixtures.h"
#include "detection/PortManager.h"
#include "device/Device.h"
#include "device/DeviceManager.h"
#include "device/DeviceModule.h"
#include "support/Recorder.h"
#include "support/ScriptedModem.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WxInit.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"

#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace devtest {

// One answer to a PIN or PUK question: the code(s), or cancel; "" asks
// nothing back (the question comes again).
struct PinAnswer
{
    std::string code;
    std::string newPin = {};
    bool cancel = false;
};

// Every device event as a line ("found <uid>", "port+ <port>", "step <port>
// <step>", "pin? <attempts>"..., a question after a code the modem did not
// answer ending in " unanswered"); answers the questions from a script.
class RecordingListener : public Devices::DeviceEvent, public kxtest::Recorder<std::string>
{
public:
    void OnDeviceFound(Devices::Device& d) override { Add("found " + std::to_string(d.GetUid())); }
    void OnDeviceLost(Devices::Device& d) override { Add("lost " + std::to_string(d.GetUid())); }
    void OnPortAdded(Devices::Device&, unsigned short p) override { Add("port+ " + std::to_string(p)); }
    void OnPortLost(Devices::Device&, unsigned short p) override { Add("port- " + std::to_string(p)); }
    void OnPortInitProgress(Devices::Device& d, unsigned short p, Devices::InitializationStep s) override
    {
        Add("step " + std::to_string(p) + " " + std::to_string(s));
        std::function<void(Devices::Device&)> hook;
        {
            std::lock_guard<std::mutex> l(m_Mutex);
            hook = m_OnProgress;
        }
        if (hook)
            hook(d);
    }
    // Called on the event thread with every progress event.
    void OnProgress(std::function<void(Devices::Device&)> hook)
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_OnProgress = std::move(hook);
    }
    void OnDeviceInitCompleted(Devices::Device&) override { Add("completed"); }
    void OnDeviceInformationUpdated(Devices::Device&) override { Add("info"); }
    void OnGhostDeviceFound(Devices::GhostDevice& g) override
    {
        Add("ghost+ " + std::to_string(g.m_uUid) + " " + std::to_string(g.m_eFailedStep));
    }
    void OnGhostDeviceLost(Devices::GhostDevice& g) override { Add("ghost- " + std::to_string(g.m_uUid)); }
    void OnPinPukCodeRequestCancelled(Devices::Device&) override { Add("pin cancelled"); }
    void OnDeviceInFlightModeCancelled(Devices::Device&) override { Add("flight cancelled"); }
    void OnError(Devices::DeviceCriticalErrors e, const TString<wchar_t>&) override
    {
        Add("error " + std::to_string(e));
    }

    void OnPinCodeRequested(Devices::Device& d, Devices::SecurityCode kind, unsigned int attempts,
                            TString<char>& code, bool& refused, bool& cancelled) override
    {
        Add("pin? " + std::to_string(attempts) + (refused ? " refused" : "") +
            (d.IsCodeUnanswered() ? " unanswered" : ""));
        // A listener looks the device up while the question is open.
        if (auto manager = Toolkit::Instance<Devices::DeviceManager>())
            manager->GetDevice(d.GetUid());
        PinAnswer a = Next();
        code = a.code;
        cancelled = a.cancel;
    }
    void OnPukCodeRequested(Devices::Device& d, Devices::SecurityCode kind, unsigned int attempts,
                            TString<char>& puk, TString<char>& newPin, bool& refused, bool& cancelled) override
    {
        Add("puk? " + std::to_string(attempts) + (refused ? " refused" : "") +
            (d.IsCodeUnanswered() ? " unanswered" : ""));
        PinAnswer a = Next();
        puk = a.code;
        newPin = a.newPin;
        cancelled = a.cancel;
    }
    void OnDeviceInFlightMode(Devices::Device&, Devices::FlightMode& mode) override
    {
        Add("flight?");
        std::lock_guard<std::mutex> l(m_Mutex);
        if (!m_FlightAnswers.empty()) {
            mode = m_FlightAnswers.front();
            m_FlightAnswers.pop_front();
        }
    }

    void Answer(const PinAnswer& a)
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Answers.push_back(a);
    }
    void AnswerFlight(Devices::FlightMode m)
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_FlightAnswers.push_back(m);
    }
    // The next question blocks until Release is called.
    void HoldQuestions(bool hold)
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_bHold = hold;
        m_Changed.notify_all();
    }

    std::vector<std::string> Events() const { return All(); }
    // The questions asked, in order ("pin? 3", "puk? 10 refused"...).
    std::vector<std::string> Questions()
    {
        std::vector<std::string> q;
        for (const auto& x : Events())
            if (x.find('?') != std::string::npos)
                q.push_back(x);
        return q;
    }

private:
    PinAnswer Next()
    {
        std::unique_lock<std::mutex> l(m_Mutex);
        m_Changed.wait(l, [&] { return !m_bHold; });
        if (m_Answers.empty()) {
            PinAnswer cancel;
            cancel.cancel = true;
            return cancel;
        }
        PinAnswer a = m_Answers.front();
        m_Answers.pop_front();
        return a;
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bHold = false;
    std::deque<PinAnswer> m_Answers;
    std::deque<Devices::FlightMode> m_FlightAnswers;
    std::function<void(Devices::Device&)> m_OnProgress;
};

typedef Toolkit::smart_ptr<RecordingListener, Toolkit::smart_ptr_policy> RecordingListenerPtr;

// The program folders, the port table and the device module of one test.
class DeviceWorld
{
public:
    DeviceWorld()
        : m_Paths(new Toolkit::PathManager), listener(new RecordingListener)
    {
        const char* config = std::getenv("KX_CONFIG_DIR");
        m_Paths->m_strConfigurationPath = Toolkit::UTF8::ToUNICODE(config ? config : KX_TEST_CONFIG_DIR);
        m_Paths->m_strApplicationDataPath = m_Data.WPath();
        m_Paths->m_strPluginsPath = Toolkit::UTF8::ToUNICODE(KX_DEVICE_PLUGIN_DIR);
        m_Module.Initialize();
        Manager().AddListener(listener);
    }
    ~DeviceWorld()
    {
        if (auto manager = Toolkit::Instance<Devices::DeviceManager>())
            manager->RemoveListener(listener);
        m_Module.Release();
    }

    Devices::DeviceManager& Manager() { return *Toolkit::Instance<Devices::DeviceManager>(); }

    // A probed AT port of a modem, as port detection records it.
    void Plug(unsigned short port, kxtest::ScriptedModem& modem, unsigned long long serial,
              const std::wstring& model = L"KX-DEV", const std::wstring& root = L"2-1",
              Detection::Features features = 0x10000)
    {
        table.Serial(port, modem.Path(), features);
        Detection::PortLock record(*table, port);
        record->info.serialNumber = serial;
        record->info.manufacturer = L"KXTEST";
        record->info.model = model;
        record->status.parentId = root;
    }

    void Release() { m_Module.Release(); }

    kxtest::WxScope m_Wx;
    kxtest::TempDir m_Data;
    kxtest::SingletonScope<Toolkit::PathManager> m_Paths;
    PortTable table;
    Devices::DeviceModule m_Module;
    RecordingListenerPtr listener;
};

} // namespace devtest
