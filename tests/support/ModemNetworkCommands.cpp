// Scripted modem, standard commands: the network. Registration (+CREG,
// +CGREG, +CEREG with their unsolicited forms), signal (+CSQ), operators
// (+COPS read, list and selection), radio (+CFUN), packet data contexts
// (+CGDCONT, +CGACT) and data calls (ATD, ATO, ATH).
#include "support/ModemCommandSet.h"

namespace kxtest {

using namespace modemcmd;

namespace {

// Formats are 0 long, 1 short and 2 numeric, as in +COPS. Any other value would give the long
// name, but SelectOperator() refuses those beforehand.
std::string NameIn(const ModemState::Operator& op, int format)
{
    return format == 1 ? op.shortName : format == 2 ? op.numeric : op.longName;
}

std::string CurrentName(const ModemState& st)
{
    return st.copsFormat == 1 ? st.operatorShort : st.copsFormat == 2 ? st.operatorNumeric : st.operatorName;
}

// The status has to be checked because the operator fields keep their last values after
// deregistration. The access technology counts too: an operator listed once per technology is
// current in just one entry.
bool IsCurrent(const ModemState& st, const ModemState::Operator& op)
{
    return Registered(st.cregStatus) && op.numeric == st.operatorNumeric && op.accessTechnology == st.accessTechnology;
}

// The read form of a registration command.
std::string RegistrationLine(const char* name, int mode, int status, const ModemState& st)
{
    // With mode 2 and status 1 the line reads like +CREG: 2,1,"00A1","01B2",2. While unregistered
    // it ends after the status, as in +CREG: 2,0, since there is no cell to name.
    std::string line = std::string("+") + name + ": " + std::to_string(mode) + "," + std::to_string(status);
    if (mode == 2 && Registered(status))
        line += "," + Quote(st.lac) + "," + Quote(st.cellId) + "," + std::to_string(st.accessTechnology);
    return line;
}

// The operator fields are set before the status because the reports built by ChangeRegistration()
// contain the access technology. Moving between two home operators keeps status 1 and so reports
// nothing.
void RegisterOn(ModemState& st, const ModemState::Operator& op, ModemReply& reports)
{
    st.operatorName = op.longName;
    st.operatorShort = op.shortName;
    st.operatorNumeric = op.numeric;
    st.accessTechnology = op.accessTechnology;
    ChangeRegistration(st, op.roaming ? 5 : 1, reports);
}

// Automatic selection: the first operator that is not forbidden.
ModemReply SelectAutomatically(ModemState& st)
{
    ModemReply reports;
    // The order of st.operators decides, not signal or technology. When each one is forbidden or
    // the list is empty, the modem ends unregistered but the command still succeeds.
    for (const ModemState::Operator& op : st.operators)
        if (!op.forbidden) {
            RegisterOn(st, op, reports);
            return Ok().Then(reports);
        }
    ChangeRegistration(st, 0, reports);
    return Ok().Then(reports);
}

// +COPS=<mode>[,<format>[,<oper>[,<AcT>]]]
ModemReply SelectOperator(const ModemCommand& c, ModemState& st)
{
    // Parameters left out arrive as empty groups. A missing format falls back to the current one
    // and thus passes the range check, while hasFormat remembers that it was missing.
    const int mode = ToInt(c.groups[0], -1);
    const bool hasFormat = !c.groups[1].empty();
    const int format = ToInt(c.groups[1], st.copsFormat);
    if (mode < 0 || mode > 4 || format < 0 || format > 2)
        return ModemReply().CmeError(50);
    // Mode 3 sets the format for later reads and touches neither registration nor selection mode,
    // so it also works with the radio off.
    if (mode == 3) {
        if (!hasFormat)
            return ModemReply().CmeError(50);
        st.copsFormat = format;
        return Ok();
    }
    if (hasFormat)
        st.copsFormat = format;
    // Deregistering comes before the radio check, so it is accepted with the radio off. The stored
    // mode 2 then keeps SetFunctionality() from registering again when the radio comes back.
    if (mode == 2) {
        st.copsMode = 2;
        ModemReply reports;
        ChangeRegistration(st, 0, reports);
        return Ok().Then(reports);
    }
    if (st.functionality != 1)
        return ModemReply().CmeError(30);
    if (mode == 0) {
        st.copsMode = 0;
        return SelectAutomatically(st);
    }
    // Manual (1), or manual falling back to automatic (4).
    const std::string name = Unquote(c.groups[2]);
    if (!hasFormat || name.empty())
        return ModemReply().CmeError(50);
    const ModemState::Operator* found = nullptr;
    // The name is compared in the given format: AT+COPS=1,2,"00101" looks at the numeric names.
    // Without an access technology the first entry with that name wins; with one, both must match.
    for (const ModemState::Operator& op : st.operators)
        if (NameIn(op, format) == name && (c.groups[3].empty() || op.accessTechnology == ToInt(c.groups[3], -1))) {
            found = &op;
            break;
        }
    // The mode is stored before the outcome is known, so a failed manual selection still leaves
    // the modem in manual mode, with its registration unchanged.
    st.copsMode = mode;
    if (found && !found->forbidden) {
        ModemReply reports;
        RegisterOn(st, *found, reports);
        return Ok().Then(reports);
    }
    // Mode 4 comes here when the operator is unknown or forbidden. The automatic choice leaves
    // copsMode at 4.
    if (mode == 4)
        return SelectAutomatically(st);
    // 32 for an operator that is listed but forbidden, 30 for one not in the list.
    return ModemReply().CmeError(found ? 32 : 30);
}

ModemReply ListOperators(ModemState& st)
{
    if (st.functionality != 1)
        return ModemReply().CmeError(30);
    return Value(OperatorListLine(st));
}

// Only a change between 1 and another value has an effect on the network; repeating the current
// value or going from 0 to 4 just stores it.
ModemReply SetFunctionality(int fun, ModemState& st)
{
    if (fun != 0 && fun != 1 && fun != 4)
        return ModemReply().CmeError(50);
    ModemReply reports;
    // The status is saved only when leaving 1. From status 5, CFUN=4 saves 5 and deregisters; a
    // CFUN=0 after it must not overwrite the 5 with 0, so that CFUN=1 can restore it.
    if (fun != 1 && st.functionality == 1) {
        st.statusBeforeRadioOff = st.cregStatus;
        ChangeRegistration(st, 0, reports);
        // Contexts stay defined but lose their activation, and turning the radio on again does not
        // bring it back.
        for (auto& ctx : st.contexts)
            ctx.second.active = false;
    } else if (fun == 1 && st.functionality != 1) {
        ChangeRegistration(st, st.copsMode == 2 ? 0 : st.statusBeforeRadioOff, reports);
    }
    st.functionality = fun;
    return Ok().Then(reports);
}

bool IsPdpType(const std::string& type)
{
    return type == "IP" || type == "IPV6" || type == "IPV4V6" || type == "PPP";
}

// +CGACT=<state>[,<cid>[,<cid>...]]; no cid: every defined context.
ModemReply ActivateContexts(const ModemCommand& c, ModemState& st)
{
    const bool on = c.groups[0] == "1";
    std::vector<int> cids;
    std::string list = c.groups[1];
    size_t from = 0;
    // Splits the list at its commas. For "1,12" the first round takes "1" and moves to position 2;
    // the second finds no comma, and substr() stops at the end of the text, giving "12".
    while (from < list.size()) {
        size_t comma = list.find(',', from);
        cids.push_back(ToInt(list.substr(from, comma - from), -1));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (cids.empty())
        for (const auto& ctx : st.contexts)
            cids.push_back(ctx.first);
    // All ids are checked before the first change, so one unknown id leaves each context as it
    // was. It also means that the indexing below cannot create a context.
    for (int cid : cids)
        if (st.contexts.find(cid) == st.contexts.end())
            return ModemReply().CmeError(on ? 148 : 50);
    // Only activation needs the network; contexts can be deactivated at any time.
    if (on && (st.functionality != 1 || !Registered(st.cgregStatus)))
        return ModemReply().CmeError(30);
    for (int cid : cids)
        st.contexts[cid].active = on;
    return Ok();
}

} // namespace

// +COPS=?: every operator with its status (1 available, 2 current, 3
// forbidden), then the supported modes and formats.
std::string OperatorListLine(const ModemState& st)
{
    std::string line = "+COPS: ";
    for (const ModemState::Operator& op : st.operators) {
        // Forbidden is tested first, so a forbidden operator shows 3 even if the modem is
        // registered on it.
        const int stat = op.forbidden ? 3 : IsCurrent(st, op) ? 2 : 1;
        line += "(" + std::to_string(stat) + "," + Quote(op.longName) + "," + Quote(op.shortName) + "," +
                Quote(op.numeric) + "," + std::to_string(op.accessTechnology) + "),";
    }
    // Each entry already ends in a comma. Together with the one here this makes the double comma
    // that separates the operators from the modes: (...),(...),,(0,1,2,3,4),(0,1,2).
    line += ",(0,1,2,3,4),(0,1,2)";
    return line;
}

std::vector<ModemState::Operator> NumberedOperators(size_t count)
{
    std::vector<ModemState::Operator> list;
    // With a count of 10 the numbers begin 1, 8, 5, 2. As 97 is prime, they are all different
    // unless the count is a multiple of 97. A count of 0 gives an empty list, and the remainder is
    // not computed.
    for (size_t i = 0; i < count; ++i) {
        // Listed out of alphabetical order, as a network search finds them.
        const size_t n = (i * 97) % count + 1;
        // Numbers below 10 get a leading zero, so the first entry is "Operator 01", "OP01" and
        // "00101".
        const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        list.push_back({"Operator " + number, "OP" + number, "001" + number, i % 2 == 0 ? 2 : 0, false, false});
    }
    return list;
}

// Moves all three registration families to one status and adds a report for each that changed and
// has reports turned on. Callers attach the reports behind their OK with Then(). From status 0 to
// 1 with modes 2, 1 and 0, +CREG reports the status with cell data, +CGREG just the status, and
// +CEREG changes silently.
void ChangeRegistration(ModemState& st, int status, ModemReply& reports)
{
    struct Family
    {
        const char* name;
        int mode;
        int* current;
    } families[] = {
        {"CREG", st.cregMode, &st.cregStatus},
        {"CGREG", st.cgregMode, &st.cgregStatus},
        {"CEREG", st.ceregMode, &st.ceregStatus},
    };
    for (const Family& f : families) {
        // Must be worked out before the new status is stored, or nothing would ever count as
        // changed.
        const bool changed = *f.current != status;
        *f.current = status;
        if (!changed || f.mode == 0)
            continue;
        // Unlike the answer to a read command, a report does not carry the mode: +CREG: 1 and not
        // +CREG: 1,1.
        std::string line = std::string("+") + f.name + ": " + std::to_string(status);
        if (f.mode == 2 && Registered(status))
            line += "," + Quote(st.lac) + "," + Quote(st.cellId) + "," + std::to_string(st.accessTechnology);
        reports.Unsolicited(line);
    }
}

void InstallNetworkCommands(ScriptedModem& modem)
{
    ScriptedModem* m = &modem;

    // Registration: read, set (mode 0-2) and test forms of the three.
    struct Reg
    {
        const char* name;
        int ModemState::*mode;
        int ModemState::*status;
    };
    // The member pointers let one set of rules serve all three commands. The rules capture `r` by
    // value because the list it refers to is gone after the loop.
    for (const Reg& r : {Reg{"CREG", &ModemState::cregMode, &ModemState::cregStatus},
                         Reg{"CGREG", &ModemState::cgregMode, &ModemState::cgregStatus},
                         Reg{"CEREG", &ModemState::ceregMode, &ModemState::ceregStatus}}) {
        const std::string name = r.name;
        modem.AddStandardRule("AT\\+" + name + "\\?", [r](const ModemCommand&, ModemState& st) {
            return Value(RegistrationLine(r.name, st.*r.mode, st.*r.status, st));
        });
        modem.AddStandardRule("AT\\+" + name + "=\\?", [r](const ModemCommand&, ModemState&) {
            return Value(std::string("+") + r.name + ": (0-2)");
        });
        modem.AddStandardRule("AT\\+" + name + "=([0-2])", [r](const ModemCommand& c, ModemState& st) {
            st.*r.mode = ToInt(c.groups[0]);
            return Ok();
        });
    }

    modem.AddStandardRule("AT\\+CSQ", [](const ModemCommand&, ModemState& st) {
        // The signal depends on the radio alone; a modem that is on but not registered still
        // reports its rssi.
        if (st.functionality != 1)
            return Value("+CSQ: 99,99");
        return Value("+CSQ: " + std::to_string(st.rssi) + ",99");
    });

    // Operators.
    modem.AddStandardRule("AT\\+COPS\\?", [](const ModemCommand&, ModemState& st) {
        // Without registration just the mode is given, as in +COPS: 2, since the stored operator
        // fields may be left over from earlier.
        if (!Registered(st.cregStatus))
            return Value("+COPS: " + std::to_string(st.copsMode));
        return Value("+COPS: " + std::to_string(st.copsMode) + "," + std::to_string(st.copsFormat) + "," +
                     Quote(CurrentName(st)) + "," + std::to_string(st.accessTechnology));
    });
    modem.AddStandardRule("AT\\+COPS=\\?", [](const ModemCommand&, ModemState& st) { return ListOperators(st); });
    // ^SYSCFG: the radio technology the modem may use, with the acquisition
    // order; the rest of the set form (bands, roaming, domain) is accepted
    // as it comes.
    modem.AddStandardRule("AT\\^SYSCFG\\?", [](const ModemCommand&, ModemState& st) {
        return Value("^SYSCFG: " + std::to_string(st.sysCfgMode) + "," + std::to_string(st.sysCfgOrder) +
                     ",3FFFFFFF,1,2");
    });
    // The three further fields must be present but may hold anything. Mode and order are stored
    // without a range check and come back in the read form.
    modem.AddStandardRule("AT\\^SYSCFG=(\\d+),(\\d+)(?:,[^,]*){3}", [](const ModemCommand& c, ModemState& st) {
        st.sysCfgMode = ToInt(c.groups[0]);
        st.sysCfgOrder = ToInt(c.groups[1]);
        return Ok();
    });
    // Each parameter is optional only together with those after it. The name keeps its quotes in
    // the group, so SelectOperator() removes them.
    modem.AddStandardRule("AT\\+COPS=(\\d)(?:,(\\d)?(?:,(\"[^\"]*\"|[^,\"]*)(?:,(\\d+))?)?)?", SelectOperator);

    // Radio.
    modem.AddStandardRule("AT\\+CFUN\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CFUN: " + std::to_string(st.functionality));
    });
    modem.AddStandardRule("AT\\+CFUN=\\?", [](const ModemCommand&, ModemState&) { return Value("+CFUN: (0,1,4),(0-1)"); });
    // An optional second parameter is accepted and has no effect. Unsupported values match as well
    // and are refused by SetFunctionality().
    modem.AddStandardRule("AT\\+CFUN=(\\d+)(?:,[01])?", [](const ModemCommand& c, ModemState& st) {
        return SetFunctionality(ToInt(c.groups[0], -1), st);
    });

    // Packet data contexts.
    modem.AddStandardRule("AT\\+CGDCONT\\?", [](const ModemCommand&, ModemState& st) {
        ModemReply r;
        for (const auto& ctx : st.contexts)
            r.Line("+CGDCONT: " + std::to_string(ctx.first) + "," + Quote(ctx.second.type) + "," +
                   Quote(ctx.second.apn) + ",\"0.0.0.0\",0,0");
        return r.Ok();
    });
    modem.AddStandardRule("AT\\+CGDCONT=\\?", [](const ModemCommand&, ModemState& st) {
        const std::string range = "(1-" + std::to_string(st.maxContextId) + ")";
        ModemReply r;
        for (const char* type : {"IP", "IPV6", "IPV4V6"})
            r.Line("+CGDCONT: " + range + "," + Quote(type) + ",,,(0-2),(0-4)");
        return r.Ok();
    });
    modem.AddStandardRule("AT\\+CGDCONT=(\\d+)(?:,\"([^\"]*)\"(?:,\"([^\"]*)\")?(?:,.*)?)?",
                          [](const ModemCommand& c, ModemState& st) {
                              const int cid = ToInt(c.groups[0], -1);
                              // The range is checked before anything else, so it applies to
                              // deleting too.
                              if (cid < 1 || cid > st.maxContextId)
                                  return ModemReply().CmeError(50);
                              // An id without a type, or with an empty one, deletes the context;
                              // deleting one that is not defined also answers OK.
                              if (c.groups[1].empty()) {
                                  st.contexts.erase(cid);
                                  return Ok();
                              }
                              if (!IsPdpType(c.groups[1]))
                                  return ModemReply().CmeError(50);
                              // Defining an existing id replaces the whole context and leaves it
                              // inactive, even if it was active before.
                              st.contexts[cid] = ModemState::Context{c.groups[1], c.groups[2], false};
                              return Ok();
                          });
    modem.AddStandardRule("AT\\+CGACT\\?", [](const ModemCommand&, ModemState& st) {
        ModemReply r;
        for (const auto& ctx : st.contexts)
            r.Line("+CGACT: " + std::to_string(ctx.first) + "," + (ctx.second.active ? "1" : "0"));
        return r.Ok();
    });
    modem.AddStandardRule("AT\\+CGACT=([01])(?:,(\\d+(?:,\\d+)*))?", ActivateContexts);

    // Data calls: CONNECT and data mode when registered and a peer is there.
    modem.AddStandardRule("ATD(.+)", [m](const ModemCommand& c, ModemState& st) {
        // Recorded before the checks, so a test also sees the numbers of calls that failed.
        st.dialled.push_back(c.groups[0]);
        // Registration in either the packet or the circuit family is enough for a call.
        if (st.functionality != 1 || (!Registered(st.cgregStatus) && !Registered(st.cregStatus)) ||
            !m->HasDataPeer())
            return ModemReply().Line("NO CARRIER");
        return ModemReply().Connect();
    });
    modem.AddStandardRule("ATO0?", [m](const ModemCommand&, ModemState&) {
        return m->InCall() ? ModemReply().Connect() : ModemReply().Line("NO CARRIER");
    });
    modem.AddStandardRule("ATH0?", [m](const ModemCommand&, ModemState&) {
        ModemReply r = Ok();
        // The line is dropped as a step of the reply, queued behind the OK. Without a call the
        // command just answers OK.
        if (m->InCall())
            r.Do([m](ModemState&) { m->DropLine(); });
        return r;
    });
}

} // namespace kxtest
