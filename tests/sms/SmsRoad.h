// The road the SMS tests run on: program folders of their own (the
// device's preferences file lands in their user data folder, their
// plug-in folder is the tests' SMS plug-in's), the device library's module
// with the port table (the device fixtures), a scripted modem reported on
// a port that offers AT and SMS, found and initialised by the real device
// manager as model "KX-SMS" (the tests' SMS plug-in), the SMS library's
// module, and the world the plug-in plays, reset.
#pragma once

#include "SmsTestSupport.h"
#include "world/SmsWorld.h"

#include "sms/PersistentSmsAdapters.h"
#include "sms/SmsModule.h"

#include "support/DeviceFixture.h"
#include "support/ProgramFoldersScope.h"

#include "detection/Port.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <string>

namespace smstest {

const unsigned long long c_uSerial = 353270040000001ULL;
const Detection::Features c_SmsPort = Detection::FeatureATCommand | Detection::FeatureSms | Detection::FeatureSimPhonebook;

class SmsRoad
{
public:
    SmsRoad() : folders(KX_DEVICE_PLUGIN_DIR)
    {
        world.m_Paths->m_strApplicationDataPath = Toolkit::UTF8::ToUNICODE(folders.User());
        kxsmstest::SmsWorld::Get().Reset();
        sms.Initialize();
    }
    ~SmsRoad()
    {
        sms.Release();
        kxsmstest::SmsWorld::Get().Reset();
    }

    // Reports the modem on port 3 and waits for its device; null when it
    // did not come.
    Devices::DevicePtr Plug(const std::wstring& model = L"KX-SMS", Detection::Features features = c_SmsPort)
    {
        world.listener->Clear();
        world.Plug(3, modem, c_uSerial, model, L"2-1", features);
        world.Manager().OnPortFound(3);
        if (!world.listener->WaitFor("completed"))
            return Devices::DevicePtr();
        return world.Manager().GetDevice(c_uSerial);
    }
    // The modem goes: its port is lost and its device with it.
    void Unplug()
    {
        world.listener->Clear();
        modem.Vanish();
        world.Manager().OnPortLost(3);
        EXPECT_TRUE(world.listener->WaitFor("lost " + std::to_string(c_uSerial)));
    }
    // Back on a new pseudo-terminal.
    Devices::DevicePtr PlugAgain()
    {
        modem.Plug();
        return Plug();
    }

    Messages::PersistentSmsAdapterPtr Cache(const Devices::DevicePtr& device)
    {
        Toolkit::smart_ptr<Messages::PersistentSmsAdapters> registry =
            Toolkit::Instance<Messages::PersistentSmsAdapters>();
        return registry ? registry->GetAdapter(device) : Messages::PersistentSmsAdapterPtr();
    }
    // The program stops and starts again: the SMS library's registry goes
    // and a new one comes.
    void RestartRegistry()
    {
        sms.Release();
        sms.Initialize();
    }

    // The device's preferences file.
    std::string PreferencesFile() const { return folders.UserFile(std::to_string(c_uSerial) + ".kxf"); }

    kxtest::ProgramFoldersScope folders;
    kxtest::ScriptedModem modem;
    devtest::DeviceWorld world;
    Messages::LibModule sms;
};

} // namespace smstest
