// Scripted modem, standard commands: SMS in PDU mode (+CMGF, +CPMS, +CMGL,
// +CMGR, +CMGD, +CMGW and +CMGS with their prompt, +CMSS, +CNMI) over one
// store per memory, and the network side (a message arriving in the
// receive store, also while a list runs, a status report) with the
// indications +CNMI asks for.
// Reads and deletes use the read store (+CPMS's first memory), writes and
// sends from storage the write store (second), arrivals the receive store
// (third), as TS 27.005 has it.
#include "support/ModemCommandSet.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace kxtest {

using namespace modemcmd;

namespace {

// Octets of a TPDU: the PDU minus its leading SMSC field, as +CMGL and
// +CMGR report the length and +CMGS and +CMGW announce it. -1 for a body
// that is not hexadecimal text.
int TpduLength(const std::string& pdu)
{
    if (pdu.size() < 2 || pdu.size() % 2 != 0)
        return -1;
    for (char c : pdu)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return -1;
    int smsc = static_cast<int>(std::strtol(pdu.substr(0, 2).c_str(), nullptr, 16));
    int octets = static_cast<int>(pdu.size() / 2) - 1 - smsc;
    return octets < 0 ? -1 : octets;
}

// The destination address of an SMS-SUBMIT PDU (SMSC field first): its
// semi-octets in order, the filler F dropped; "" when the PDU is too short.
std::string DestinationOf(const std::string& pdu)
{
    if (pdu.size() < 2)
        return std::string();
    size_t at = 2 + 2 * static_cast<size_t>(std::strtol(pdu.substr(0, 2).c_str(), nullptr, 16));
    at += 4; // first octet, message reference
    if (pdu.size() < at + 4)
        return std::string();
    const size_t digits = static_cast<size_t>(std::strtol(pdu.substr(at, 2).c_str(), nullptr, 16));
    at += 4; // length, type of address
    std::string number;
    for (size_t i = 0; i < (digits + 1) / 2 && at + 2 * i + 1 < pdu.size(); ++i) {
        number += pdu[at + 2 * i + 1];
        number += pdu[at + 2 * i];
    }
    if (!number.empty() && (number.back() == 'F' || number.back() == 'f'))
        number.pop_back();
    return number;
}

// The digit count of an SMS-SUBMIT PDU's destination address (SMSC field
// first); -1 when the PDU is too short to carry one.
int DestinationDigits(const std::string& pdu)
{
    if (pdu.size() < 2)
        return -1;
    const size_t at = 2 + 2 * static_cast<size_t>(std::strtol(pdu.substr(0, 2).c_str(), nullptr, 16)) + 4;
    if (pdu.size() < at + 4)
        return -1;
    return static_cast<int>(std::strtol(pdu.substr(at, 2).c_str(), nullptr, 16));
}

int FirstFreeIndex(ModemState& st, const std::string& memory)
{
    const std::map<int, ModemState::Sms>& slots = st.SmsSlots(memory);
    for (int i = 1; i <= st.SmsCapacity(memory); ++i)
        if (slots.find(i) == slots.end())
            return i;
    return 0;
}

std::string Counts(ModemState& st, const std::string& memory)
{
    return std::to_string(st.SmsSlots(memory).size()) + "," + std::to_string(st.SmsCapacity(memory));
}

std::string Storage(ModemState& st, const std::string& memory)
{
    return Quote(memory) + "," + Counts(st, memory);
}

const std::string& ReadStore(const ModemState& st)
{
    return st.smsMemories[0];
}

const std::string& WriteStore(const ModemState& st)
{
    return st.smsMemories[1];
}

// A message from the network stored in the receive store's first free
// slot; its index (0 when full: the message is lost). `indication` gets
// the +CMTI line +CNMI asks for, empty when it asks for none.
int StoreArrival(ModemState& st, const std::string& pdu, std::string& indication)
{
    indication.clear();
    const std::string store = st.smsMemories[2];
    const int free = FirstFreeIndex(st, store);
    if (free == 0)
        return 0;
    st.SmsSlots(store)[free] = ModemState::Sms{0, pdu};
    if (st.cnmi[0] >= 1 && st.cnmi[1] == 1)
        indication = "+CMTI: " + Quote(store) + "," + std::to_string(free);
    return free;
}

// The PDU-mode commands refuse to work in text mode.
ModemHandler PduModeOnly(ModemHandler handler)
{
    return [handler](const ModemCommand& c, ModemState& st) {
        if (st.smsTextMode)
            return ModemReply().CmsError(302);
        return handler(c, st);
    };
}

void InstallStorageCommands(ScriptedModem& modem)
{
    modem.AddStandardRule("AT\\+CMGF=([01])", [](const ModemCommand& c, ModemState& st) {
        st.smsTextMode = c.groups[0] == "1";
        return Ok();
    });
    modem.AddStandardRule("AT\\+CMGF\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CMGF: " + std::string(st.smsTextMode ? "1" : "0"));
    });
    modem.AddStandardRule("AT\\+CPMS\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CPMS: " + Storage(st, st.smsMemories[0]) + "," + Storage(st, st.smsMemories[1]) + "," +
                     Storage(st, st.smsMemories[2]));
    });
    modem.AddStandardRule("AT\\+CPMS=\\?", [](const ModemCommand&, ModemState& st) {
        std::string list = "(";
        for (size_t i = 0; i < st.smsMemoriesKnown.size(); ++i)
            list += (i ? "," : "") + Quote(st.smsMemoriesKnown[i]);
        list += ")";
        return Value("+CPMS: " + list + "," + list + "," + list);
    });
    // +CPMS=<mem1>[,<mem2>[,<mem3>]]: used,total of each store set.
    modem.AddStandardRule("AT\\+CPMS=\"(\\w+)\"(?:,\"(\\w+)\")?(?:,\"(\\w+)\")?", [](const ModemCommand& c, ModemState& st) {
        for (size_t i = 0; i < 3; ++i) {
            if (c.groups[i].empty())
                continue;
            if (std::find(st.smsMemoriesKnown.begin(), st.smsMemoriesKnown.end(), c.groups[i]) ==
                st.smsMemoriesKnown.end())
                return ModemReply().CmsError(302);
        }
        for (size_t i = 0; i < 3; ++i)
            if (!c.groups[i].empty())
                st.smsMemories[i] = c.groups[i];
        return Value("+CPMS: " + Counts(st, st.smsMemories[0]) + "," + Counts(st, st.smsMemories[1]) + "," +
                     Counts(st, st.smsMemories[2]));
    });
    modem.AddStandardRule("AT\\+CNMI=(\\d)(?:,(\\d))?(?:,(\\d))?(?:,(\\d))?(?:,(\\d))?",
                          [](const ModemCommand& c, ModemState& st) {
                              for (size_t i = 0; i < 5; ++i)
                                  st.cnmi[i] = ToInt(c.groups[i]);
                              return Ok();
                          });
    modem.AddStandardRule("AT\\+CNMI\\?", [](const ModemCommand&, ModemState& st) {
        std::string values;
        for (size_t i = 0; i < st.cnmi.size(); ++i)
            values += (i ? "," : "") + std::to_string(st.cnmi[i]);
        return Value("+CNMI: " + values);
    });
}

void InstallReadCommands(ScriptedModem& modem)
{
    // Each entry is listed as its slot is when its turn comes, and marked
    // read then: another port of the modem may read a slot while a list
    // of many entries still runs.
    modem.AddStandardRule("AT\\+CMGL=([0-4])", PduModeOnly([](const ModemCommand& c, ModemState& st) {
        int wanted = ToInt(c.groups[0]);
        ModemReply r;
        for (const std::string& pdu : st.smsArrivingAtNextList) {
            std::string indication;
            StoreArrival(st, pdu, indication);
            if (!indication.empty())
                r.Unsolicited(indication);
        }
        st.smsArrivingAtNextList.clear();
        ++st.smsListsUnderWay;
        const std::string store = ReadStore(st);
        for (auto& entry : st.SmsSlots(store)) {
            if (wanted != 4 && entry.second.stat != wanted)
                continue;
            if (st.smsReadMs != 0)
                r.Delay(st.smsReadMs);
            const int index = entry.first;
            r.Later([store, index](ModemState& now) {
                ModemReply listed;
                auto it = now.SmsSlots(store).find(index);
                if (it == now.SmsSlots(store).end())
                    return listed;
                listed.LineWithPdu("+CMGL: " + std::to_string(index) + "," + std::to_string(it->second.stat) + ",," +
                                       std::to_string(std::max(0, TpduLength(it->second.pdu))),
                                   it->second.pdu);
                if (it->second.stat == 0 && now.smsKeepsReadMarks)
                    it->second.stat = 1;
                return listed;
            });
        }
        r.Do([](ModemState& now) { --now.smsListsUnderWay; });
        return r.Ok();
    }));
    // Read once reading took its time, as the slot is then.
    modem.AddStandardRule("AT\\+CMGR=(\\d+)", PduModeOnly([](const ModemCommand& c, ModemState& st) {
        const std::string store = ReadStore(st);
        const int index = ToInt(c.groups[0]);
        ModemReply r;
        if (st.smsReadMs != 0)
            r.Delay(st.smsReadMs);
        return r.Later([store, index](ModemState& now) {
            ModemReply read;
            auto it = now.SmsSlots(store).find(index);
            if (it == now.SmsSlots(store).end())
                return read.CmsError(321);
            if (now.smsListsUnderWay > 0)
                now.smsReadWhileListing.push_back(index);
            read.LineWithPdu("+CMGR: " + std::to_string(it->second.stat) + ",," +
                                 std::to_string(std::max(0, TpduLength(it->second.pdu))),
                             it->second.pdu);
            if (it->second.stat == 0 && now.smsKeepsReadMarks)
                it->second.stat = 1;
            return read.Ok();
        });
    }));
    // An empty slot: 321; a slot the test refuses: 500.
    modem.AddStandardRule("AT\\+CMGD=(\\d+)(?:,(\\d))?", [](const ModemCommand& c, ModemState& st) {
        std::map<int, ModemState::Sms>& slots = st.SmsSlots(ReadStore(st));
        if (ToInt(c.groups[1]) == 4) {
            slots.clear();
            return Ok();
        }
        const int index = ToInt(c.groups[0]);
        if (st.smsDeleteRefused.count(std::make_pair(ReadStore(st), index)))
            return ModemReply().CmsError(500);
        if (slots.erase(index) == 0)
            return ModemReply().CmsError(321);
        return Ok();
    });
}

void InstallWriteCommands(ScriptedModem& modem)
{
    // The announced length is the TPDU's, checked as a modem does: a body
    // of another length (or not hexadecimal) is refused with 304; a full
    // store with 322.
    modem.AddStandardRule("AT\\+CMGW=(\\d+)(?:,(\\d))?", PduModeOnly([](const ModemCommand& c, ModemState&) {
        int stat = c.groups[1].empty() ? 2 : ToInt(c.groups[1]);
        int announced = ToInt(c.groups[0], -1);
        return ModemReply().Prompt([stat, announced](const ModemBody& body, ModemState& st) {
            if (!body.submitted)
                return Ok();
            if (TpduLength(body.text) != announced)
                return ModemReply().CmsError(304);
            const std::string& store = WriteStore(st);
            int index = FirstFreeIndex(st, store);
            if (index == 0)
                return ModemReply().CmsError(322);
            st.SmsSlots(store)[index] = ModemState::Sms{stat, body.text};
            return Value("+CMGW: " + std::to_string(index));
        });
    }));
    modem.AddStandardRule("AT\\+CMGS=(\\d+)", PduModeOnly([](const ModemCommand& c, ModemState&) {
        int announced = ToInt(c.groups[0], -1);
        return ModemReply().Prompt([announced](const ModemBody& body, ModemState& st) {
            if (!body.submitted)
                return Ok();
            if (TpduLength(body.text) != announced)
                return ModemReply().CmsError(304);
            if (st.smsSendRefused.count(DestinationOf(body.text)))
                return ModemReply().CmsError(500);
            // An address of no digit: nowhere to deliver, the network
            // answers "unassigned number".
            if (DestinationDigits(body.text) == 0)
                return ModemReply().CmsError(1);
            st.sentPdus.push_back(body.text);
            return Value("+CMGS: " + std::to_string(st.nextMessageReference++));
        });
    }));
    // Sent from the write store: the stored PDU goes out (its SMSC field
    // included, as the modem keeps it) and is marked sent.
    modem.AddStandardRule("AT\\+CMSS=(\\d+)", [](const ModemCommand& c, ModemState& st) {
        std::map<int, ModemState::Sms>& slots = st.SmsSlots(WriteStore(st));
        auto it = slots.find(ToInt(c.groups[0]));
        if (it == slots.end())
            return ModemReply().CmsError(321);
        st.sentPdus.push_back(it->second.pdu);
        it->second.stat = 3;
        return Value("+CMSS: " + std::to_string(st.nextMessageReference++));
    });
}

} // namespace

void InstallSmsCommands(ScriptedModem& modem)
{
    InstallStorageCommands(modem);
    InstallReadCommands(modem);
    InstallWriteCommands(modem);
}

int ScriptedModem::DeliverSms(const std::string& pdu)
{
    std::string indication;
    int index = WithState([&](ModemState& st) { return StoreArrival(st, pdu, indication); });
    if (!indication.empty())
        Inject(indication);
    return index;
}

void ScriptedModem::DeliverStatusReport(const std::string& pdu)
{
    const bool announce = WithState([](ModemState& st) { return st.cnmi[0] >= 1 && st.cnmi[3] == 1; });
    if (announce)
        InjectRaw("\r\n+CDS: " + std::to_string(std::max(0, TpduLength(pdu))) + "\r\n" + pdu + "\r\n");
}

} // namespace kxtest
