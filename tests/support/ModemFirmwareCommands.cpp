// Scripted modem, firmware family: see ModemFirmware.h.
#include "support/ModemCommandSet.h"
#include "support/ModemFirmware.h"

#include <fstream>

namespace kxtest {

using namespace modemcmd;

namespace {

// The drive's files but its tag file, as the modem checks a copy.
std::map<std::string, std::string> DriveFiles(const FirmwareScript& s)
{
    // Callers check `drives` first, as it is used here without a test for null.
    std::map<std::string, std::string> files;
    for (const std::string& name : ListFolder(s.drives->DriveFolder(s.usb)))
        if (name != "fota.txt")
            files[name] = ReadFile(s.drives->DriveFolder(s.usb) + "/" + name);
    return files;
}

void AppendTo(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
}

// Two digits make one byte: "4F4B" gives "OK". A last digit without a partner is dropped.
// std::stoi throws on other characters, but the pattern of the data command lets just hex digits
// through.
std::string BytesOfHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

} // namespace

void InstallFirmwareCommands(ScriptedModem& modem, std::shared_ptr<FirmwareScript> script)
{
    // Each rule holds the script: it lives as long as the modem's rules.
    FirmwareScript* s = script.get();

    modem.OnMatch("AT\\*EFOTAM=1", [script, s](const ModemCommand&, ModemState&) {
        ModemReply reply = Ok();
        // Without a mount the modem still answers OK but sends no report, which is how a test gets
        // a drive that does not appear.
        if (s->neverMount || !s->drives)
            return reply;
        // The drive is mounted before the report goes out, so whoever waits for the report finds
        // it there. The inner action has just the plain pointer and relies on the rule's
        // shared_ptr.
        return reply.Delay(s->mountDelayMs).Do([s](ModemState&) { s->drives->Mount(s->usb); })
            .Unsolicited("*EFOTAM: " + s->mountAnswer);
    });
    modem.OnMatch("AT\\*EFOTAM=0", [script, s](const ModemCommand&, ModemState&) {
        return Ok().Do([s](ModemState&) {
                       if (s->drives)
                           s->drives->Unmount(s->usb);
                   })
            .Unsolicited("*EFOTAM: DEACTIVATED");
    });
    modem.OnMatch("AT\\*EFREQ=1", [script, s](const ModemCommand&, ModemState&) {
        // Names and contents are compared when the command arrives. A missing, an extra or a
        // changed file each makes the check fail, and so does a script without drives.
        const bool same = s->drives && DriveFiles(*s) == s->expectedFiles;
        return Ok().Unsolicited(same ? "*EFREQ: VERIFICATION OK" : "*EFREQ: VERIFICATION FAILED");
    });
    modem.OnMatch("AT\\*EFLASH", [script, s](const ModemCommand&, ModemState&) {
        // A new flash starts again at the first state.
        s->flashPolls = 0;
        return Ok();
    });
    modem.OnMatch("AT\\*EFOTAT\\?", [script, s](const ModemCommand&, ModemState&) {
        // The last state repeats: with three states, polls 0, 1 and 2 answer them in turn and poll
        // 3 answers state 2 again. The empty list is handled first because size() - 1 would wrap
        // around.
        const std::string state = s->flashStates.empty()
                                      ? std::string("IDLE")
                                      : s->flashStates[std::min(s->flashPolls, s->flashStates.size() - 1)];
        ++s->flashPolls;
        // The image is read from the drive at this poll, so the drive must still hold it when
        // APPLIED is answered.
        if (state == "APPLIED" && s->drives)
            WriteFile(s->memoryFile, ReadFile(s->drives->DriveFolder(s->usb) + "/" + s->firmwareName));
        return Value("*EFOTAT: FIRMWARE_DELIVERY_PACKAGE_STATE_" + state);
    });
    modem.OnMatch("AT\\*ESMODE=0", [script, s](const ModemCommand&, ModemState& st) {
        ++s->reboots;
        // AT+CGMR answers st.revision, so the new firmware becomes visible there. An empty
        // newRevision keeps the old one, like an update that changed nothing.
        if (!s->newRevision.empty())
            st.revision = s->newRevision;
        return Ok();
    });

    modem.OnMatch("ATI", [script, s](const ModemCommand&, ModemState&) { return ModemReply().Lines(s->infoLines).Ok(); });
    modem.OnMatch("AT!BOOTVERS", [script, s](const ModemCommand&, ModemState&) {
        return s->bootLine.empty() ? ModemReply().Error() : Value(s->bootLine);
    });

    modem.OnMatch("AT\\+KXFWOPEN=(.+)", [script, s](const ModemCommand& c, ModemState&) {
        // The name is noted at the opening, so a file that is never closed is listed too. Its data
        // stays out of the memory file and is dropped by the next opening.
        s->uploaded.push_back(c.groups[0]);
        s->uploading.clear();
        return Ok();
    });
    modem.OnMatch("AT\\+KXFWDATA=([0-9A-Fa-f]*)", [script, s](const ModemCommand& c, ModemState&) {
        s->uploading += BytesOfHex(c.groups[0]);
        return Ok();
    });
    modem.OnMatch("AT\\+KXFWCLOSE", [script, s](const ModemCommand&, ModemState&) {
        // Nothing reaches the memory file before this command. Clearing the buffer afterwards
        // keeps a second close from appending the same data again.
        AppendTo(s->memoryFile, s->uploading);
        s->uploading.clear();
        return Ok();
    });
}

} // namespace kxtest
