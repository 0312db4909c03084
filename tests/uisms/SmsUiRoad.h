// The road the SMS screens' core runs on: program folders of the device
// world (the device's preferences file lands in its user data folder, the
// plug-in folder is the built plug-ins'), the SMS library's module, the
// SMS UI's own module with its main state controller started, and a
// scripted modem reported as one of the SMS AT plug-in's test models, so
// the built SmsAdapterLib.plugin is loaded by the SMS library.
#pragma once

#include "SmsTestSupport.h"

#include "UI/plugins/uisms/LibModule.h"
#include "UI/plugins/uisms/MainStateController.h"
#include "UI/plugins/uisms/SMSThreadAdapterController.h"

#include "sms/SmsModule.h"

#include "support/DeviceFixture.h"
#include "support/ScriptedModem.h"
#include "support/Wait.h"

#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uismstest {

const unsigned long long c_uSerial = 353270040000049ULL;
const Detection::Features c_SmsPort = Detection::FeatureATCommand | Detection::FeatureSms;

class SmsUiRoad
{
public:
    SmsUiRoad()
    {
        sms.Initialize();
        module.Initialize();
        Main()->Start();
    }
    ~SmsUiRoad()
    {
        if (UISMS::MainStateControllerPtr main = Main())
            main->Stop();
        module.Release();
        sms.Release();
    }

    UISMS::MainStateControllerPtr Main() { return Toolkit::Instance<UISMS::MainStateController>(); }

    // A received message in store `memory` at `index` (stat 0: unread).
    void Store(const std::string& memory, int index, const std::string& pdu, int stat = 0)
    {
        modem.WithState(
            [&](kxtest::ModemState& st) { st.SmsSlots(memory)[index] = kxtest::ModemState::Sms{stat, pdu}; });
    }

    // Reports the modem and waits for its device and its controller.
    Devices::DevicePtr Plug(const std::wstring& model = L"KX-SMSAT", Detection::Features features = c_SmsPort)
    {
        world.listener->Clear();
        world.Plug(3, modem, c_uSerial, model, L"2-1", features);
        world.Manager().OnPortFound(3);
        if (!world.listener->WaitFor("completed"))
            return Devices::DevicePtr();
        device = world.Manager().GetDevice(c_uSerial);
        kxtest::WaitFor([&] { return !Controller().IsNull(); });
        return device;
    }
    // The same with a second AT port of the modem (port 4, multiplex group
    // 1, `secondPort`): a multiplexed model gives each group a channel of
    // its own, so the device runs two jobs at once, one on each port.
    Devices::DevicePtr PlugTwoPorts(const std::wstring& model, Detection::Features features = c_SmsPort)
    {
        secondPort.reset(new kxtest::ScriptedModem(kxtest::ScriptedModem::Options(), modem.SharedState()));
        world.Plug(4, *secondPort, c_uSerial, model, L"2-1", features);
        {
            Detection::PortLock record(*world.table, 4);
            record->info.multiplexGroup = 1;
        }
        if (!Plug(model, features))
            return Devices::DevicePtr();
        world.Manager().OnPortFound(4);
        if (!world.listener->WaitFor("port+ 4"))
            return Devices::DevicePtr();
        return device;
    }
    void Unplug()
    {
        world.listener->Clear();
        modem.Vanish();
        world.Manager().OnPortLost(3);
        if (secondPort) {
            secondPort->Vanish();
            world.Manager().OnPortLost(4);
        }
        EXPECT_TRUE(world.listener->WaitFor("lost " + std::to_string(c_uSerial)));
        device = Devices::DevicePtr();
    }

    UISMS::SMSThreadAdapterControllerPtr Controller()
    {
        UISMS::MainStateControllerPtr main = Main();
        return main ? main->GetController(device).DynamicCast<UISMS::SMSThreadAdapterController>()
                    : UISMS::SMSThreadAdapterControllerPtr();
    }

    // The program starts again: both modules go and come back, the device
    // stays; the new controller reads the store afresh.
    void Restart()
    {
        Main()->Stop();
        module.Release();
        sms.Release();
        sms.Initialize();
        module.Initialize();
        Main()->Start();
        // A known device gets its controller at its next update.
        Main()->OnDeviceUpdated(*device);
    }

    // The SMS commands the modem received, keep-alive traffic left out.
    std::vector<std::string> SmsCommands() const
    {
        std::vector<std::string> sms;
        for (const std::string& c : modem.Commands())
            if (c.rfind("AT+CM", 0) == 0)
                sms.push_back(c);
        return sms;
    }

    std::string PreferencesFile() const
    {
        return Toolkit::UTF8::ToUTF8(device->GetPreferencesPath());
    }

    kxtest::ScriptedModem modem;
    std::unique_ptr<kxtest::ScriptedModem> secondPort;
    devtest::DeviceWorld world;
    Messages::LibModule sms;
    UISMS::LibModule module;
    Devices::DevicePtr device;
};

inline std::wstring TextOf(const Messages::SmsPtr& sms)
{
    Toolkit::MutexLocker lock(*sms);
    return sms->m_strText;
}

} // namespace uismstest
