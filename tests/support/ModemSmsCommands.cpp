// Scripted modem, standard commands: SMS in PDU mode (+CPMS, +CMGL, +CMGR,
// +CMGD, +CMGW and +CMGS with their prompt).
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

int FirstFreeIndex(const ModemState& st)
{
    for (int i = 1; i <= st.smsCapacity; ++i)
        if (st.sms.find(i) == st.sms.end())
            return i;
    return 0;
}

std::string Storage(const ModemState& st, const std::string& memory)
{
    return Quote(memory) + "," + std::to_string(st.sms.size()) + "," + std::to_string(st.smsCapacity);
}

std::string Counts(const ModemState& st)
{
    return std::to_string(st.sms.size()) + "," + std::to_string(st.smsCapacity);
}

} // namespace

void InstallSmsCommands(ScriptedModem& modem)
{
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
    // +CPMS=<mem1>[,<mem2>[,<mem3>]]: one store serves them all here.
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
        return Value("+CPMS: " + Counts(st) + "," + Counts(st) + "," + Counts(st));
    });
    modem.AddStandardRule("AT\\+CMGL=([0-4])", [](const ModemCommand& c, ModemState& st) {
        int wanted = ToInt(c.groups[0]);
        ModemReply r;
        for (auto& entry : st.sms) {
            if (wanted != 4 && entry.second.stat != wanted)
                continue;
            r.LineWithPdu("+CMGL: " + std::to_string(entry.first) + "," + std::to_string(entry.second.stat) + ",," +
                              std::to_string(std::max(0, TpduLength(entry.second.pdu))),
                          entry.second.pdu);
            if (entry.second.stat == 0)
                entry.second.stat = 1;
        }
        return r.Ok();
    });
    modem.AddStandardRule("AT\\+CMGR=(\\d+)", [](const ModemCommand& c, ModemState& st) {
        auto it = st.sms.find(ToInt(c.groups[0]));
        if (it == st.sms.end())
            return ModemReply().CmsError(321);
        ModemReply r;
        r.LineWithPdu("+CMGR: " + std::to_string(it->second.stat) + ",," +
                          std::to_string(std::max(0, TpduLength(it->second.pdu))),
                      it->second.pdu);
        if (it->second.stat == 0)
            it->second.stat = 1;
        return r.Ok();
    });
    modem.AddStandardRule("AT\\+CMGD=(\\d+)(?:,(\\d))?", [](const ModemCommand& c, ModemState& st) {
        if (ToInt(c.groups[1]) == 4)
            st.sms.clear();
        else
            st.sms.erase(ToInt(c.groups[0]));
        return Ok();
    });
    // The announced length is the TPDU's, checked as a modem does: a body
    // of another length (or not hexadecimal) is refused with 304.
    modem.AddStandardRule("AT\\+CMGW=(\\d+)(?:,(\\d))?", [](const ModemCommand& c, ModemState&) {
        int stat = c.groups[1].empty() ? 2 : ToInt(c.groups[1]);
        int announced = ToInt(c.groups[0], -1);
        return ModemReply().Prompt([stat, announced](const ModemBody& body, ModemState& st) {
            if (!body.submitted)
                return Ok();
            if (TpduLength(body.text) != announced)
                return ModemReply().CmsError(304);
            int index = FirstFreeIndex(st);
            if (index == 0)
                return ModemReply().CmsError(322);
            st.sms[index] = ModemState::Sms{stat, body.text};
            return Value("+CMGW: " + std::to_string(index));
        });
    });
    modem.AddStandardRule("AT\\+CMGS=(\\d+)", [](const ModemCommand& c, ModemState&) {
        int announced = ToInt(c.groups[0], -1);
        return ModemReply().Prompt([announced](const ModemBody& body, ModemState& st) {
            if (!body.submitted)
                return Ok();
            if (TpduLength(body.text) != announced)
                return ModemReply().CmsError(304);
            st.sentPdus.push_back(body.text);
            return Value("+CMGS: " + std::to_string(st.nextMessageReference++));
        });
    });
}

} // namespace kxtest
