// What the firmware UI tests share: program folders whose plug-in folder
// holds the AT device plug-in and the tests' Icera stand-in under the
// vendor library's name ("icerafirmware.plugin"), and whose resources hold
// the "firmwares" folder; a scripted modem of the Icera test model
// ("KX-ICERA") with the scripted modem's firmware family, found by the
// real device manager on a port that takes AT commands and firmware
// (0x10000 | 0x200) and selected by the device controller; the plug-in's
// module with its controller; a log of the controller's events as they
// are queued to a window.
#pragma once

#include "UI/plugins/firmwareupgrade/FirmwareControler.h"
#include "UI/plugins/firmwareupgrade/FirmwareEvents.h"
#include "UI/plugins/firmwareupgrade/LibModule.h"
#include "UI/toolkit/device/DCControler.h"
#include "support/DeviceFixture.h"
#include "support/ModemFirmware.h"
#include "support/SingletonScope.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include <wx/event.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fwuitest {

// The controller's events as a window gets them: "available <file>",
// "none", "end", "error <code>"; taken as they are queued (any thread).
class EventLog : public wxEvtHandler
{
public:
    void QueueEvent(wxEvent* event) override
    {
        std::string line;
        const wxEventType type = event->GetEventType();
        if (auto* file = dynamic_cast<UIFirmwareUpgrade::FirmwareEvent*>(event)) {
            if (type == UIFirmwareUpgrade::FirmwareControler::EVT_FIRMWARE_AVAILABLE)
                line = "available " + std::string(file->m_strFirmwareFile.c_str());
            else if (type == UIFirmwareUpgrade::FirmwareControler::EVT_FIRMWARE_NOAVAILABLE)
                line = "none";
            else
                line = "end";
        } else if (auto* error = dynamic_cast<UIFirmwareUpgrade::FirmwareErrorEvent*>(event)) {
            line = "error " + std::to_string(error->m_nError);
        }
        delete event;
        if (line.empty())
            return;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(line);
    }
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Lines;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.clear();
    }
    // The first line after the first `from` that starts with `prefix`;
    // empty at the deadline.
    std::string WaitFor(const std::string& prefix, size_t from = 0,
                        std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        std::string found;
        kxtest::WaitFor([&] {
            const std::vector<std::string> lines = Lines();
            for (size_t i = from; i < lines.size(); ++i)
                if (lines[i].compare(0, prefix.size(), prefix) == 0) {
                    found = lines[i];
                    return true;
                }
            return false;
        }, kxtest::Patient(deadline));
        return found;
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

// `size` bytes of every value, not repeating within a test's sizes.
inline std::string FirmwareBytes(size_t size)
{
    std::string bytes(size, '\0');
    unsigned int x = 2654435761u;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(x >> 16);
    }
    return bytes;
}

class FirmwareUiWorld
{
public:
    static const unsigned long long c_uSerial = 353270040000482ULL;

    FirmwareUiWorld() : script(new kxtest::FirmwareScript), dc(new UIKit::DCControler)
    {
        Copy(std::string(KX_DEVICE_PLUGIN_DIR) + "/DeviceInfoLib.plugin", plugins.File("DeviceInfoLib.plugin"));
        devices.m_Paths->m_strPluginsPath = plugins.WPath();
        devices.m_Paths->m_strApplicationRessourcesPath = resources.WPath();
        std::filesystem::create_directories(resources.File("firmwares"));
        script->memoryFile = work.File("memory.bin");
        script->infoLines = {"ICERA KX", "FW 1.2.3"};
        kxtest::InstallFirmwareCommands(modem, script);
        module.Initialize();
        Controler()->AddListener(&events);
    }
    ~FirmwareUiWorld()
    {
        if (UIFirmwareUpgrade::FirmwareControlerPtr c = Controler()) {
            c->RemoveListener(&events);
            c->Stop();
        }
        module.Release();
        if (started)
            dc->Stop();
    }

    static void Copy(const std::string& from, const std::string& to) { kxtest::WriteFile(to, kxtest::ReadFile(from)); }

    UIFirmwareUpgrade::FirmwareControlerPtr Controler()
    {
        return Toolkit::Instance<UIFirmwareUpgrade::FirmwareControler>();
    }
    // The stand-in of the vendor library in the plug-in folder.
    void AddVendorLibrary()
    {
        Copy(std::string(KX_TEST_ONLY_PLUGIN_DIR) + "/icerafirmware.plugin", plugins.File("icerafirmware.plugin"));
    }
    // A file of the program's "firmwares" folder; its path.
    std::string AddFirmware(const std::string& name, const std::string& bytes)
    {
        kxtest::WriteFile(resources.File("firmwares/" + name), bytes);
        return resources.File("firmwares/" + name);
    }

    // The device controller started and the modem found and selected;
    // null when it did not come.
    Devices::DevicePtr Plug(Detection::Features features = 0x10000 | 0x200)
    {
        if (!started)
            dc->Start();
        started = true;
        const size_t from = devices.listener->Size();
        devices.Plug(3, modem, c_uSerial, L"KX-ICERA", L"2-1", features);
        devices.Manager().OnPortFound(3);
        devices.listener->WaitUntil([&](const std::vector<std::string>& all) {
            for (size_t i = from; i < all.size(); ++i)
                if (all[i] == "completed")
                    return true;
            return false;
        });
        device = devices.Manager().GetDevice(c_uSerial);
        if (device)
            kxtest::WaitFor([&] {
                Devices::DevicePtr selected = dc->GetSelectedDevice();
                return selected && selected->GetUid() == device->GetUid();
            });
        return device;
    }
    void Unplug()
    {
        modem.Vanish();
        devices.Manager().OnPortLost(3);
        kxtest::WaitFor([&] { return !dc->GetSelectedDevice(); });
        device = Devices::DevicePtr();
    }

    kxtest::TempDir work;
    kxtest::TempDir plugins;
    kxtest::TempDir resources;
    kxtest::ScriptedModem modem;
    std::shared_ptr<kxtest::FirmwareScript> script;
    devtest::DeviceWorld devices;
    kxtest::SingletonScope<UIKit::DCControler> dc;
    UIFirmwareUpgrade::LibModule module;
    EventLog events;
    Devices::DevicePtr device;
    bool started = false;
};

} // namespace fwuitest
