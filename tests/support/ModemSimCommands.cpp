// Scripted modem, standard commands: the SIM (+CPIN, +CLCK "SC", +CPWD).
#include "support/ModemCommandSet.h"

namespace kxtest {

using namespace modemcmd;

namespace {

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

} // namespace

void InstallSimCommands(ScriptedModem& modem)
{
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
}

} // namespace kxtest
