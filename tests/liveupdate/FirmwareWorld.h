// What the firmware upgrader tests share: the live update world with the
// vendor upgraders in its plug-in folder, a scripted modem of one of the
// vendor test models ("KX-VARDO", "KX-ICERA"...) plugged on a port that
// takes AT commands and firmware (0x10000 | 0x200), with the firmware
// family of the scripted modem; the fake USB devices and mount table of
// the drive detector; the update server offering a zip package for the
// model.
#pragma once

#include "LiveUpdateWorld.h"

#include "drivedetector/DriveDetector.h"
#include "liveupdate/LiveUpdatePluginManager.h"
#include "support/FakeDrives.h"
#include "support/ModemFirmware.h"
#include "support/Wait.h"

#include <map>
#include <sstream>
#include <memory>

namespace lutest {

inline LiveUpdateLib::Delays FlashDelays()
{
    LiveUpdateLib::Delays d = FastDelays();
    d.flashPoll = 20;
    d.copyPause = 20;
    d.afterCopy = 20;
    d.beforeVerification = 20;
    // A flash that goes wrong ends within a test's patience.
    d.stepSilence = 20000;
    d.updateSilence = 30000;
    return d;
}

class FirmwareWorld
{
public:
    static const unsigned long long c_uSerial = 353270040000481ULL;

    // `portApart`: the firmware port (0x200) is a port of its own beside the
    // AT port, as for a modem whose vendor library talks to it while the
    // device's own jobs go on over the AT port; else one port takes both.
    FirmwareWorld(const std::string& vendor, const std::wstring& model, bool portApart = false)
        : m_Vendor(vendor), m_Model(model), m_bPortApart(portApart), script(new kxtest::FirmwareScript),
          detector(new Detection::DriveDetector(Roots()))
    {
        for (const char* name : {"FWVardoSTEUpgrader.plugin", "FWIceraUpgrader.plugin", "FWSamsungUpgrader.plugin",
                                 "FWSierraUpgrader.plugin", "FWHuaweiUpgrader.plugin", "FWLGEUpgrader.plugin"})
            world.AddShippedPlugin(name);
        world.Prefs()->Set("UpdateChecking", false);
        script->drives = &drives;
        script->usb = "2-1";
        script->memoryFile = work.File("memory.bin");
        drives.AddUsbDevice("2-1", 16);
        kxtest::InstallFirmwareCommands(modem, script);
        kxtest::InstallFirmwareCommands(firmwarePort, script);
    }

    kxtest::FakeDrives drives;
    Detection::DriveDetector::Roots Roots() const
    {
        Detection::DriveDetector::Roots roots;
        roots.sysfs = drives.SysfsRoot();
        roots.mountInfo = drives.MountInfo();
        return roots;
    }

    // Offers `package` as firmware `fwid` of the model.
    void Offer(const kxtest::Package& package, const std::string& fwid)
    {
        const std::string model(m_Model.begin(), m_Model.end());
        world.server.Publish("q/fw/linux/fwdescriptors.xml",
                             "<FWDescriptorLinks><Link Manufacturer=\"kxtest\" Model=\"" + model + "\" relativeUrl=\"" +
                                 m_Vendor + "/" + model + ".xml\"/></FWDescriptorLinks>");
        world.server.Publish("q/fw/linux/" + m_Vendor + "/" + model + ".xml",
                             "<FWDescriptor><Description>New firmware</Description><Version>" + fwid +
                                 "</Version><Crc32>" + std::to_string(package.crc) + "</Crc32><Sha256>" +
                                 package.sha256 + "</Sha256><FWID>" + fwid + "</FWID><FileRelativeUrl>" + m_Vendor +
                                 "/fw.zip</FileRelativeUrl><FileSize>" + std::to_string(package.size) +
                                 "</FileSize></FWDescriptor>");
        world.server.Publish("q/fw/linux/" + m_Vendor + "/fw.zip", package.bytes);
    }

    // Plugs the modem in (again) and waits for its upgrader; its id.
    unsigned int Plug()
    {
        drives.LinkPort(modem.Path(), "2-1");
        const size_t from = world.devices.listener->Size();
        world.devices.Plug(3, modem, c_uSerial, m_Model, L"2-1", m_bPortApart ? 0x10000 : 0x10000 | 0x200);
        world.devices.Manager().OnPortFound(3);
        world.devices.listener->WaitUntil([&](const std::vector<std::string>& all) {
            for (size_t i = from; i < all.size(); ++i)
                if (all[i] == "completed")
                    return true;
            return false;
        });
        if (m_bPortApart) {
            // Joins the device at once (same serial number).
            world.devices.Plug(4, firmwarePort, c_uSerial, m_Model, L"2-1", 0x200);
            world.devices.Manager().OnPortFound(4);
        }
        unsigned int id = 0;
        kxtest::WaitFor([&] {
            auto manager = Toolkit::Instance<LiveUpdateLib::LiveUpdatePluginManager>();
            id = manager ? manager->FindFWUpgrader(Manufacturer(), c_uSerial) : 0;
            return id != 0;
        });
        return id;
    }
    void Unplug(unsigned int id)
    {
        modem.Vanish();
        world.devices.Manager().OnPortLost(3);
        if (m_bPortApart) {
            firmwarePort.Vanish();
            world.devices.Manager().OnPortLost(4);
        }
        controller.heard->WaitFor("removed " + std::to_string(id));
    }
    std::wstring Manufacturer() const { return std::wstring(m_Vendor.begin(), m_Vendor.end()); }
    // What the modem was sent, one command a line, firmware data cut short:
    // for a failed flash's message.
    std::string Received() const
    {
        return "the AT port was sent:\n" + Commands(modem) + "the firmware port was sent:\n" + Commands(firmwarePort);
    }

    int Check(unsigned int id)
    {
        const size_t from = controller.heard->Size();
        controller->StartControlAvailabilityOfUpdates(LiveUpdateLib::CHECK_FIRMWARE);
        return controller.heard->WaitAnswer(id, from);
    }
    // Check, download, check again: FW_UPGRADE_READY when all went well.
    int Ready(unsigned int id)
    {
        if (Check(id) != LiveUpdateLib::FW_DOWNLOAD_NEW)
            return -1;
        const size_t from = controller.heard->Size();
        controller->StartDownload({LiveUpdateLib::LiveUpdateInfosPtr(
            new LiveUpdateLib::LiveUpdateInfos(controller.heard->LastFound(id)))});
        if (!controller.heard->WaitDownload(id, LiveUpdateLib::INSTALL, from))
            return -1;
        return Check(id);
    }
    // Runs the flash as the live update screen does; its outcome ("flashed
    // 1" or "flashed 0"), empty when none came.
    // With `complete` false the test ends it (OpenPorts,
    // FirmwareUpdateCompleted) itself.
    std::string Flash(unsigned int id, std::chrono::milliseconds deadline = std::chrono::milliseconds(60000),
                      bool complete = true)
    {
        const size_t from = controller.heard->Size();
        controller->ClosePorts(id);
        if (!controller->StartFirmwareUpdate(id))
            return "not started";
        std::string outcome;
        controller.heard->WaitUntil([&](const std::vector<std::string>& all) {
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].compare(0, 8, "flashed ") == 0) {
                    outcome = all[i];
                    return true;
                }
            return false;
        }, deadline);
        if (complete) {
            controller->OpenPorts(id);
            controller->FirmwareUpdateCompleted(id);
        }
        return outcome;
    }
    LiveUpdateLib::ProgressStatus Status(unsigned int id)
    {
        auto manager = Toolkit::Instance<LiveUpdateLib::LiveUpdatePluginManager>();
        LiveUpdateLib::LiveUpdatePluginPtr plugin = manager ? manager->Find(id) : LiveUpdateLib::LiveUpdatePluginPtr();
        unsigned long long a = 0, b = 0, c = 0;
        return plugin ? plugin->GetProgress(a, b, c) : LiveUpdateLib::PROGRESS_NONE;
    }

private:
    static std::string Commands(const kxtest::ScriptedModem& port)
    {
        std::istringstream lines(port.ReceivedText());
        std::string line, out;
        while (std::getline(lines, line, '\r')) {
            if (!line.empty() && line[0] == '\n')
                line.erase(0, 1);
            if (line.compare(0, 12, "AT+KXFWDATA=") == 0 && line.size() > 20)
                line = line.substr(0, 20) + "...";
            if (!line.empty())
                out += line + "\n";
        }
        return out;
    }

    std::string m_Vendor;
    std::wstring m_Model;
    bool m_bPortApart;

public:
    kxtest::TempDir work;
    kxtest::ScriptedModem modem;
    // The same modem's firmware port, for a vendor library to open.
    kxtest::ScriptedModem firmwarePort{kxtest::ScriptedModem::Options(), modem.SharedState()};
    std::shared_ptr<kxtest::FirmwareScript> script;
    LiveUpdateWorld world;
    kxtest::SettingScope<LiveUpdateLib::Delays> delays{FlashDelays()};
    kxtest::SingletonScope<Detection::DriveDetector> detector;
    ControllerScope controller;
};

} // namespace lutest
