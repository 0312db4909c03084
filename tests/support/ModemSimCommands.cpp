// Scripted modem, standard commands: the SIM (+CPIN, +CLCK "SC", +CPWD).
#include "support/ModemCommandSet.h"

#include <utility>

namespace kxtest {

using namespace modemcmd;

namespace {

// A PIN checked by +CPIN=, +CLCK "SC" or +CPWD "SC": a wrong one costs an
// attempt, and the last one blocks the SIM; a right one restores the
// attempts. True for the right PIN.
bool CheckPin(const std::string& pin, ModemState& st)
{
    if (pin == st.pin) {
        st.pinAttempts = 3;
        return true;
    }
    if (--st.pinAttempts <= 0) {
        st.pinAttempts = 0;
        st.pinState = "SIM PUK";
    }
    return false;
}

// +CPINR[=<sel_code>] (3GPP TS 27.007): one line per SIM code the
// selection names ("*" matches any run of characters), with the attempts
// left and the SIM's default; PIN2 and PUK2 keep their defaults, as no
// command here spends them.
bool CodeSelected(const std::string& selection, const std::string& code)
{
    if (selection.empty())
        return true;
    const size_t star = selection.find('*');
    if (star == std::string::npos)
        return selection == code;
    const std::string head = selection.substr(0, star);
    if (code.compare(0, head.size(), head) != 0)
        return false;
    const std::string rest = selection.substr(star + 1);
    for (size_t at = head.size(); at <= code.size(); ++at)
        if (CodeSelected(rest, code.substr(at)))
            return true;
    return false;
}

ModemReply RemainingRetries(const std::string& selection, ModemState& st)
{
    if (!st.pinCounters)
        return ModemReply().Error();
    if (!st.simInserted)
        return ModemReply().CmeError(10);
    const struct
    {
        const char* code;
        int left;
        int initial;
    } codes[] = {
        {"SIM PIN", st.pinAttempts, 3},
        {"SIM PUK", st.pukAttempts, 10},
        {"SIM PIN2", 3, 3},
        {"SIM PUK2", 10, 10},
    };
    ModemReply reply;
    for (const auto& c : codes)
        if (CodeSelected(selection, c.code))
            reply.Line(std::string("+CPINR: ") + c.code + "," + std::to_string(c.left) + "," +
                       std::to_string(c.initial));
    return reply.Ok();
}

// +CPIN=<pin> or +CPIN=<puk>,<new pin>, following the SIM's state (and
// the network lock's).
ModemReply EnterCode(const std::string& first, const std::string& second, ModemState& st)
{
    if (!st.simInserted)
        return ModemReply().CmeError(10);
    if (st.pinState == "SIM PIN") {
        if (!CheckPin(first, st))
            return ModemReply().CmeError(16);
        st.pinState = "READY";
        return Ok();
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
        // The last wrong PUK blocks the SIM for good.
        if (--st.pukAttempts <= 0) {
            st.pukAttempts = 0;
            st.pinState = "SIM BLOCKED";
        }
        return ModemReply().CmeError(16);
    }
    if (st.pinState == "SIM BLOCKED")
        return ModemReply().CmeError(13);
    if (st.pinState == "PH-NET PIN") {
        if (first != st.networkKey)
            return ModemReply().CmeError(16);
        st.pinState = "READY";
        return Ok();
    }
    if (st.pinState == "PH-NET PUK") {
        if (first != st.networkPuk || second.empty())
            return ModemReply().CmeError(16);
        st.networkKey = second;
        st.pinState = "READY";
        return Ok();
    }
    return ModemReply().CmeError(3);
}

} // namespace

void InstallSimCommands(ScriptedModem& modem)
{
    modem.AddStandardRule("AT\\+CPIN\\?", [](const ModemCommand&, ModemState& st) {
        if (!st.simInserted)
            return ModemReply().CmeError(10);
        return Value("+CPIN: " + st.pinState);
    });
    modem.AddStandardRule("AT\\+CPIN=\"?([^\",]*)\"?(?:,\"?([^\",]*)\"?)?", [](const ModemCommand& c, ModemState& st) {
        const ModemReply verdict = EnterCode(c.groups[0], c.groups[1], st);
        return st.codeCheckMs ? ModemReply().Delay(st.codeCheckMs).Then(verdict) : verdict;
    });
    modem.AddStandardRule("AT\\+CPINR(?:=\"([^\"]*)\")?",
                          [](const ModemCommand& c, ModemState& st) { return RemainingRetries(c.groups[0], st); });
    // EF ICCID (2FE2) read as binary: the digits in swapped pairs.
    modem.AddStandardRule("AT\\+CRSM=176,12258,0,0,10", [](const ModemCommand&, ModemState& st) {
        if (!st.simInserted)
            return ModemReply().CmeError(10);
        std::string swapped = st.iccid;
        for (size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return Value("+CRSM: 144,0,\"" + swapped + "\"");
    });
    modem.AddStandardRule("AT\\+CNUM", [](const ModemCommand&, ModemState& st) {
        if (!st.simInserted)
            return ModemReply().CmeError(10);
        if (st.msisdn.empty())
            return ModemReply().Ok();
        const int type = st.msisdn[0] == '+' ? 145 : 129;
        return Value("+CNUM: \"\",\"" + st.msisdn + "\"," + std::to_string(type));
    });
    // Attempts left: PIN, PIN2, PUK, PUK2 (a vendor form of the counters).
    modem.AddStandardRule("AT\\+XPINCNT", [](const ModemCommand&, ModemState& st) {
        return Value("+XPINCNT: " + std::to_string(st.pinAttempts) + ",3," + std::to_string(st.pukAttempts) + ",10");
    });
    modem.AddStandardRule("AT\\+CLCK=\"SC\",2", [](const ModemCommand&, ModemState& st) {
        return Value("+CLCK: " + std::string(st.pinRequest ? "1" : "0"));
    });
    modem.AddStandardRule("AT\\+CLCK=\"SC\",([01]),\"([^\"]*)\"", [](const ModemCommand& c, ModemState& st) {
        if (!CheckPin(c.groups[1], st))
            return ModemReply().CmeError(16);
        st.pinRequest = c.groups[0] == "1";
        return Ok();
    });
    modem.AddStandardRule("AT\\+CPWD=\"SC\",\"([^\"]*)\",\"([^\"]*)\"", [](const ModemCommand& c, ModemState& st) {
        if (!CheckPin(c.groups[0], st))
            return ModemReply().CmeError(16);
        st.pin = c.groups[1];
        return Ok();
    });
}

} // namespace kxtest
