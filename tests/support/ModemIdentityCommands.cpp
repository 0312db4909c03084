// Scripted modem, standard commands: the basic commands, echo, character
// set and identity (+CGMI, +CGMM, +CGMR, +CGSN, +CIMI).
#include "support/ModemCommandSet.h"

namespace kxtest {

using namespace modemcmd;

// Most answers are read from ModemState at the time of the command, so a test changes them by
// changing the state. The echo rule holds a plain pointer to the modem, which must outlive its
// rules.
void InstallIdentityCommands(ScriptedModem& modem)
{
    ScriptedModem* m = &modem;
    auto constantOk = [](const ModemCommand&, ModemState&) { return Ok(); };

    // These are acknowledged and change no state.
    modem.AddStandardRule("AT|ATZ|AT&F|ATV1|ATQ0|ATQ0V1|AT\\+CMEE=\\d", constantOk);
    // ATE0Q0: echo off with result codes on, as device channels send it.
    modem.AddStandardRule("ATE([01]?)(?:Q0)?", [m](const ModemCommand& c, ModemState&) {
        // Only an explicit 1 turns the echo on; a bare ATE leaves the group empty and turns it
        // off, like ATE0.
        m->SetEcho(c.groups[0] == "1");
        return Ok();
    });
    modem.AddStandardRule("AT\\+CSCS=\\?", [](const ModemCommand&, ModemState&) {
        return Value("+CSCS: (\"IRA\",\"GSM\",\"UCS2\")");
    });
    modem.AddStandardRule("AT\\+CSCS\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CSCS: " + Quote(st.charset));
    });
    modem.AddStandardRule("AT\\+CSCS=\"([A-Za-z0-9]+)\"", [](const ModemCommand& c, ModemState& st) {
        // The comparison is case-sensitive, and a refused name leaves the current character set as
        // it was.
        if (c.groups[0] != "IRA" && c.groups[0] != "GSM" && c.groups[0] != "UCS2")
            return ModemReply().CmeError(4);
        st.charset = c.groups[0];
        return Ok();
    });

    modem.AddStandardRule("AT\\+CGSN", [](const ModemCommand&, ModemState& st) { return Value(st.imei); });
    modem.AddStandardRule("AT\\+CGMI", [](const ModemCommand&, ModemState& st) { return Value(st.manufacturer); });
    modem.AddStandardRule("AT\\+CGMM", [](const ModemCommand&, ModemState& st) { return Value(st.model); });
    modem.AddStandardRule("AT\\+CGMR", [](const ModemCommand&, ModemState& st) { return Value(st.revision); });
    modem.AddStandardRule("AT\\+CIMI", [](const ModemCommand&, ModemState& st) {
        // The subscriber number needs a SIM whose PIN state is READY: without a SIM the error is
        // 10, with one still locked it is 11.
        if (!st.simInserted || st.pinState != "READY")
            return ModemReply().CmeError(st.simInserted ? 11 : 10);
        return Value(st.imsi);
    });
}

} // namespace kxtest
