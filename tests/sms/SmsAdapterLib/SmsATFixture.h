// The SMS AT plug-in's core on a real device: the scripted modem reported
// on a port that offers AT and SMS, found and initialised by the real
// device manager as one of the plug-in's test models (copies of the
// generic modem), and an SMS AT adapter made on it, initialised. Recorders
// of what the adapter reports: data changes and SMS events as lines,
// progress as lines (a listener may ask to stop at a position).
#pragma once

#include "SmsTestSupport.h"

#include "sms/SmsAdapterLib/SmsATAdapter.h"

#include "support/DeviceFixture.h"
#include "support/Recorder.h"
#include "support/ScriptedModem.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace smsattest {

const unsigned long long c_uSerial = 353270040000001ULL;
const Detection::Features c_SmsPort = Detection::FeatureATCommand | Detection::FeatureSms;
typedef Data::IDataAdapter<Messages::Sms>::Items Items;

inline std::string Text(const Messages::SmsPtr& sms)
{
    if (!sms)
        return "none";
    Toolkit::MutexLocker lock(*sms);
    return kxtest::Utf8(sms->m_strText.c_str());
}

inline std::string Hex(unsigned int code)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", code);
    return text;
}

// "created <text>", "updated <text>", "removed <text>", "received <text>"
// ("received none" for a read that found nothing), "report <status>".
class Events : public Data::IDataAsyncEvent<Messages::Sms>,
               public Messages::SmsEvent,
               public kxtest::Recorder<std::string>
{
public:
    void OnDataCreated(Messages::SmsPtr sms) override { Add("created " + Text(sms)); }
    void OnDataRemoved(Messages::SmsPtr sms) override { Add("removed " + Text(sms)); }
    void OnDataUpdated(Messages::SmsPtr, Messages::SmsPtr sms) override { Add("updated " + Text(sms)); }
    void OnSmsReceived(Messages::SmsPtr sms) override
    {
        received.push_back(sms);
        Add("received " + Text(sms));
    }
    void OnSmsAckReceived(Messages::SmsAckPtr ack) override { Add("report " + std::to_string(ack->m_iStatus)); }

    // Written on the channel thread, read once the record says so.
    std::vector<Messages::SmsPtr> received;
};

// "begin", "end <state>", "error <code>", "at <position>/<maximum>".
class Progress : public Data::IDataProgression<Messages::Sms>, public kxtest::Recorder<std::string>
{
public:
    void OnProgressBegin() override { Add("begin"); }
    void OnProgressEnd(Data::DataProgressionState state) override { Add("end " + std::to_string(state)); }
    void OnProgressError(Data::DataAdapterError error, Data::DataProgressionState&, const Messages::SmsPtr&) override
    {
        Add("error " + Hex(error));
    }
    void OnProgress(unsigned int, unsigned int maximum, unsigned int position, Data::DataProgressionState& state,
                    const Messages::SmsPtr&) override
    {
        Add("at " + std::to_string(position) + "/" + std::to_string(maximum));
        if (stopAt != 0 && position == stopAt)
            state = Data::ProgressCancelAsked;
    }

    std::atomic<unsigned int> stopAt{0};
};

class SmsAT
{
public:
    // The modem as `prepare` leaves it, then the device and the adapter.
    explicit SmsAT(const std::wstring& model = L"KX-SMSAT",
                   const std::function<void(kxtest::ModemState&)>& prepare = nullptr)
        : events(new Events), progress(new Progress)
    {
        if (prepare)
            modem.WithState(prepare);
        world.Plug(3, modem, c_uSerial, model, L"2-1", c_SmsPort);
        world.Manager().OnPortFound(3);
        if (!world.listener->WaitFor("completed")) {
            ADD_FAILURE() << "the device was not initialised";
            return;
        }
        device = world.Manager().GetDevice(c_uSerial);
        if (!device) {
            ADD_FAILURE() << "no device";
            return;
        }
        adapter = Toolkit::smart_ptr<Messages::SmsATAdapter, Toolkit::smart_ptr_policy>(
            new Messages::SmsATAdapter(*device));
        adapter->Data::IDataAdapter<Messages::Sms>::AddListener(
            Toolkit::smart_ptr<Data::IDataAsyncEvent<Messages::Sms>>(events));
        adapter->Data::IDataAdapter<Messages::Sms>::AddListener(
            Toolkit::smart_ptr<Data::IDataProgression<Messages::Sms>>(progress));
        adapter->Messages::SmsAdapter::AddListener(Messages::SmsEventPtr(events));
    }
    ~SmsAT() { adapter = Toolkit::smart_ptr<Messages::SmsATAdapter, Toolkit::smart_ptr_policy>(); }

    Data::DataAdapterError Init()
    {
        modem.ClearRecord();
        return adapter ? adapter->CheckInit() : Data::DataNotAvailable;
    }

    void Store(const std::string& memory, int index, const std::string& pdu, int stat = 1)
    {
        modem.WithState([&](kxtest::ModemState& st) { st.SmsSlots(memory)[index] = kxtest::ModemState::Sms{stat, pdu}; });
    }
    size_t Stored(const std::string& memory)
    {
        return modem.WithState([&](kxtest::ModemState& st) { return st.SmsSlots(memory).size(); });
    }

    // The SMS commands the modem received (the channel's keep-alive AT and
    // other traffic left out).
    std::vector<std::string> SmsCommands() const
    {
        std::vector<std::string> sms;
        for (const std::string& c : modem.Commands())
            if (c.rfind("AT+CM", 0) == 0 || c.rfind("AT+CPMS", 0) == 0 || c.rfind("AT+CNMI", 0) == 0)
                sms.push_back(c);
        return sms;
    }
    size_t CountSent(const std::string& prefix) const
    {
        size_t n = 0;
        for (const std::string& c : SmsCommands())
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    kxtest::ScriptedModem modem;
    devtest::DeviceWorld world;
    Devices::DevicePtr device;
    Toolkit::smart_ptr<Events, Toolkit::smart_ptr_policy> events;
    Toolkit::smart_ptr<Progress, Toolkit::smart_ptr_policy> progress;
    Toolkit::smart_ptr<Messages::SmsATAdapter, Toolkit::smart_ptr_policy> adapter;
};

} // namespace smsattest
