// The standard command set of the scripted modem: the common 27.007 and
// 27.005 commands answered from ModemState. Test rules are tried first, so
// a test overrides any of these by adding its own rule.
#include "support/ScriptedModem.h"

#include <cstdlib>

namespace kxtest {

namespace {

ModemReply Ok()
{
    return ModemReply().Ok();
}

ModemReply Value(const std::string& line)
{
    return ModemReply().Line(line).Ok();
}

int ToInt(const std::string& s, int fallback = 0)
{
    try {
        return s.empty() ? fallback : std::stoi(s);
    } catch (...) {
        return fallback;
    }
}

// Octets of a TPDU: the PDU minus its leading SMSC field, as +CMGL and
// +CMGR report the length in PDU mode.
int TpduLength(const std::string& pdu)
{
    if (pdu.size() < 2)
        return 0;
    int smsc = static_cast<int>(std::strtol(pdu.substr(0, 2).c_str(), nullptr, 16));
    int octets = static_cast<int>(pdu.size() / 2) - 1 - smsc;
    return octets < 0 ? 0 : octets;
}

std::string Quote(const std::string& s)
{
    return "\"" + s + "\"";
}

// +CPIN=<pin> or +CPIN=<puk>,<new pin>, following the SIM's state.
ModemReply EnterCode(const std::string& first, const std::string& second, ModemState& st)
{
    if (!st.simInserted)
        return ModemReply().CmeError(10);
    if (st.pinState == "SIM PIN") {
        if (first == st.pin) {
            st.pinState = "READY";
            st.pinAttempts = 3;
            return Ok();
        }
        if (--st.pinAttempts <= 0)
            st.pinState = "SIM PUK";
        return ModemReply().CmeError(16);
    }
    if (st.pinState == "SIM PUK") {
        if (st.pukAttempts <= 0)
            return ModemReply().CmeError(13);
        if (first == st.puk && !second.empty()) {
            st.pin = second;
            st.pinState = "READY";
            st.pinAttempts = 3;
            st.pukAttempts = 10;
            return Ok();
        }
        --st.pukAttempts;
        return ModemReply().CmeError(16);
    }
    return ModemReply().CmeError(3);
}

int FirstFreeIndex(const ModemState& st)
{
    for (int i = 1; i <= st.smsCapacity; ++i)
        if (st.sms.find(i) == st.sms.end())
            return i;
    return 0;
}

} // namespace

void InstallStandardCommands(ScriptedModem& modem)
{
    ScriptedModem* m = &modem;
    auto constantOk = [](const ModemCommand&, ModemState&) { return Ok(); };

    modem.AddStandardRule("AT|ATZ|AT&F|ATV1|ATQ0|AT\\+CMEE=\\d|AT\\+CMGF=[01]|AT\\+CSCS=.*|AT\\+CNMI=.*",
                          constantOk);
    // ATE0Q0: echo off with result codes on, as device channels send it.
    modem.AddStandardRule("ATE([01]?)(?:Q0)?", [m](const ModemCommand& c, ModemState&) {
        m->SetEcho(c.groups[0] == "1");
        return Ok();
    });

    modem.AddStandardRule("AT\\+CGSN", [](const ModemCommand&, ModemState& st) { return Value(st.imei); });
    modem.AddStandardRule("AT\\+CGMI", [](const ModemCommand&, ModemState& st) { return Value(st.manufacturer); });
    modem.AddStandardRule("AT\\+CGMM", [](const ModemCommand&, ModemState& st) { return Value(st.model); });
    modem.AddStandardRule("AT\\+CGMR", [](const ModemCommand&, ModemState& st) { return Value(st.revision); });
    modem.AddStandardRule("AT\\+CIMI", [](const ModemCommand&, ModemState& st) {
        if (!st.simInserted || st.pinState != "READY")
            return ModemReply().CmeError(st.simInserted ? 11 : 10);
        return Value(st.imsi);
    });

    // SIM
    modem.AddStandardRule("AT\\+CPIN\\?", [](const ModemCommand&, ModemState& st) {
        if (!st.simInserted)
            return ModemReply().CmeError(10);
        return Value("+CPIN: " + st.pinState);
    });
    modem.AddStandardRule("AT\\+CPIN=\"?([^\",]*)\"?(?:,\"?([^\",]*)\"?)?",
                          [](const ModemCommand& c, ModemState& st) { return EnterCode(c.groups[0], c.groups[1], st); });
    modem.AddStandardRule("AT\\+CLCK=\"SC\",2", [](const ModemCommand&, ModemState& st) {
        return Value("+CLCK: " + std::string(st.pinRequest ? "1" : "0"));
    });
    modem.AddStandardRule("AT\\+CLCK=\"SC\",([01]),\"([^\"]*)\"", [](const ModemCommand& c, ModemState& st) {
        if (c.groups[1] != st.pin)
            return ModemReply().CmeError(16);
        st.pinRequest = c.groups[0] == "1";
        return Ok();
    });
    modem.AddStandardRule("AT\\+CPWD=\"SC\",\"([^\"]*)\",\"([^\"]*)\"", [](const ModemCommand& c, ModemState& st) {
        if (c.groups[0] != st.pin)
            return ModemReply().CmeError(16);
        st.pin = c.groups[1];
        return Ok();
    });

    // Network
    modem.AddStandardRule("AT\\+CREG\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CREG: " + std::to_string(st.cregMode) + "," + std::to_string(st.cregStatus));
    });
    modem.AddStandardRule("AT\\+CREG=([0-2])", [](const ModemCommand& c, ModemState& st) {
        st.cregMode = ToInt(c.groups[0]);
        return Ok();
    });
    modem.AddStandardRule("AT\\+CSQ", [](const ModemCommand&, ModemState& st) {
        return Value("+CSQ: " + std::to_string(st.rssi) + ",99");
    });
    modem.AddStandardRule("AT\\+COPS\\?", [](const ModemCommand&, ModemState& st) {
        if (st.cregStatus != 1 && st.cregStatus != 5)
            return Value("+COPS: 0");
        return Value("+COPS: 0,0," + Quote(st.operatorName) + "," + std::to_string(st.accessTechnology));
    });

    // SMS, PDU mode
    modem.AddStandardRule("AT\\+CPMS\\?", [](const ModemCommand&, ModemState& st) {
        std::string one = "\"SM\"," + std::to_string(st.sms.size()) + "," + std::to_string(st.smsCapacity);
        return Value("+CPMS: " + one + "," + one + "," + one);
    });
    modem.AddStandardRule("AT\\+CMGL=([0-4])", [](const ModemCommand& c, ModemState& st) {
        int wanted = ToInt(c.groups[0]);
        ModemReply r;
        for (auto& entry : st.sms) {
            if (wanted != 4 && entry.second.stat != wanted)
                continue;
            r.LineWithPdu("+CMGL: " + std::to_string(entry.first) + "," + std::to_string(entry.second.stat) + ",," +
                              std::to_string(TpduLength(entry.second.pdu)),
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
        r.LineWithPdu("+CMGR: " + std::to_string(it->second.stat) + ",," + std::to_string(TpduLength(it->second.pdu)),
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
    modem.AddStandardRule("AT\\+CMGW=(\\d+)(?:,(\\d))?", [](const ModemCommand& c, ModemState&) {
        int stat = c.groups[1].empty() ? 2 : ToInt(c.groups[1]);
        return ModemReply().Prompt([stat](const ModemBody& body, ModemState& st) {
            if (!body.submitted)
                return Ok();
            int index = FirstFreeIndex(st);
            if (index == 0)
                return ModemReply().CmsError(322);
            st.sms[index] = ModemState::Sms{stat, body.text};
            return Value("+CMGW: " + std::to_string(index));
        });
    });
    modem.AddStandardRule("AT\\+CMGS=(\\d+)", [](const ModemCommand&, ModemState&) {
        return ModemReply().Prompt([](const ModemBody& body, ModemState& st) {
            if (!body.submitted)
                return Ok();
            st.sentPdus.push_back(body.text);
            return Value("+CMGS: " + std::to_string(st.nextMessageReference++));
        });
    });

    // Phonebook
    modem.AddStandardRule("AT\\+CPBS\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CPBS: " + Quote(st.phonebookMemory) + "," + std::to_string(st.phonebook.size()) + "," +
                     std::to_string(st.phonebookLast - st.phonebookFirst + 1));
    });
    modem.AddStandardRule("AT\\+CPBS=\"(\\w+)\"", [](const ModemCommand& c, ModemState& st) {
        st.phonebookMemory = c.groups[0];
        return Ok();
    });
    modem.AddStandardRule("AT\\+CPBR=\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CPBR: (" + std::to_string(st.phonebookFirst) + "-" + std::to_string(st.phonebookLast) + ")," +
                     std::to_string(st.numberLength) + "," + std::to_string(st.nameLength));
    });
    modem.AddStandardRule("AT\\+CPBR=(\\d+)(?:,(\\d+))?", [](const ModemCommand& c, ModemState& st) {
        int first = ToInt(c.groups[0]);
        int last = c.groups[1].empty() ? first : ToInt(c.groups[1]);
        if (first < st.phonebookFirst || last > st.phonebookLast || first > last)
            return ModemReply().CmeError(21);
        ModemReply r;
        for (auto it = st.phonebook.lower_bound(first); it != st.phonebook.end() && it->first <= last; ++it)
            r.Line("+CPBR: " + std::to_string(it->first) + "," + Quote(it->second.number) + "," +
                   std::to_string(it->second.type) + "," + Quote(it->second.name));
        return r.Ok();
    });
    modem.AddStandardRule("AT\\+CPBW=(\\d+)(?:,\"([^\"]*)\",(\\d+),\"([^\"]*)\")?",
                          [](const ModemCommand& c, ModemState& st) {
                              int index = ToInt(c.groups[0]);
                              if (index < st.phonebookFirst || index > st.phonebookLast)
                                  return ModemReply().CmeError(21);
                              if (c.groups[1].empty() && c.groups[3].empty()) {
                                  st.phonebook.erase(index);
                                  return Ok();
                              }
                              if (static_cast<int>(c.groups[1].size()) > st.numberLength)
                                  return ModemReply().CmeError(26);
                              if (static_cast<int>(c.groups[3].size()) > st.nameLength)
                                  return ModemReply().CmeError(24);
                              st.phonebook[index] = ModemState::Contact{c.groups[1], ToInt(c.groups[2]), c.groups[3]};
                              return Ok();
                          });
}

} // namespace kxtest
