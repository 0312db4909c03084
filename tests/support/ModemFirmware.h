// The scripted modem's firmware family (ModemFirmwareCommands.cpp): what a
// modem that takes new firmware answers, installed on a modem by a test
// with the script below.
//
// Vardo-STE modems, flashed through an update drive of their own:
//   "AT*EFOTAM=1"  OK, then the drive appears in the fake mount table and
//                  "*EFOTAM: <mountAnswer>" is sent (after mountDelayMs;
//                  never with neverMount)
//   "AT*EFOTAM=0"  OK, the drive leaves the table, "*EFOTAM: DEACTIVATED"
//   "AT*EFREQ=1"   OK, then "*EFREQ: VERIFICATION OK" when the drive holds
//                  exactly the expected files, else "*EFREQ: VERIFICATION
//                  FAILED"
//   "AT*EFLASH"    OK; each "AT*EFOTAT?" then answers the next of
//                  flashStates ("*EFOTAT: FIRMWARE_DELIVERY_PACKAGE_STATE_
//                  <state>"); at APPLIED the drive's firmware file is
//                  written into the memory file
//   "AT*ESMODE=0"  OK; the modem takes newRevision and counts a reboot
//                  (the test unplugs and plugs it)
// Every vendor: "ATI" answers infoLines, "AT!BOOTVERS" bootLine.
// Uploads of the vendor updater stand-ins: "AT+KXFWOPEN=<name>" starts a
// file, "AT+KXFWDATA=<hex>" appends to it, "AT+KXFWCLOSE" writes what came
// into the memory file (files in order, appended).
#pragma once

#include "support/FakeDrives.h"
#include "support/ScriptedModem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kxtest {

struct FirmwareScript
{
    // Vardo-STE.
    FakeDrives* drives = nullptr;
    std::string usb;
    std::map<std::string, std::string> expectedFiles;
    std::string firmwareName;
    unsigned int mountDelayMs = 0;
    bool neverMount = false;
    // What the modem says once its drive is mounted.
    std::string mountAnswer = "ACTIVATED";
    std::vector<std::string> flashStates = {"INITIATING", "APPLYING", "APPLIED"};
    std::string newRevision;

    // Every vendor.
    std::string memoryFile;
    std::vector<std::string> infoLines = {"KXTEST", "Model: KX", "Revision: 1"};
    std::string bootLine;

    // What happened (read under the modem's state lock, WithState).
    int reboots = 0;
    size_t flashPolls = 0;
    std::vector<std::string> uploaded;
    std::string uploading;
};

void InstallFirmwareCommands(ScriptedModem& modem, std::shared_ptr<FirmwareScript> script);

} // namespace kxtest
