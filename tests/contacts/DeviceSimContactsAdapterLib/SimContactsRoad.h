// The road the SIM phonebook tests run on: program folders of their own
// whose plug-in folder is the shipped one, the device library's module
// with the port table, a scripted modem reported on a port that offers AT
// and the SIM phonebook, found and initialised by the real device manager
// as a contacts test model, and the contacts library's module (its
// registry of caches).
#pragma once

#include "contacts/ContactsModule.h"
#include "contacts/PersistentContactAdapters.h"

#include "support/DeviceFixture.h"
#include "support/ProgramFoldersScope.h"

#include "detection/Port.h"
#include "toolkit/core/Instance.h"

#include <gtest/gtest.h>

#include <string>

namespace pbtest {

const unsigned long long c_uSerial = 353270040000048ULL;
const Detection::Features c_PhonebookPort = Detection::FeatureATCommand | Detection::FeatureSimPhonebook;

class SimContactsRoad
{
public:
    SimContactsRoad() : folders(KX_DEVICE_PLUGIN_DIR) { contacts.Initialize(); }
    ~SimContactsRoad() { contacts.Release(); }

    // Reports the modem on port 3 and waits for its device; null when it
    // did not come.
    Devices::DevicePtr Plug(const std::wstring& model = L"KX-PB", Detection::Features features = c_PhonebookPort)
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

    Contacts::PersistentContactAdapterPtr Cache(const Devices::DevicePtr& device)
    {
        auto registry = Toolkit::Instance<Contacts::PersistentContactAdapters>();
        return registry ? registry->GetAdapter(device) : Contacts::PersistentContactAdapterPtr();
    }

    kxtest::ProgramFoldersScope folders;
    kxtest::ScriptedModem modem;
    devtest::DeviceWorld world;
    Contacts::LibModule contacts;
};

} // namespace pbtest
