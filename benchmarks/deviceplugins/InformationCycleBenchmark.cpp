// One full information cycle on the scripted modem through the real serial
// transport and AT engine: the indicator query refused, so every fall-back
// runs, then modes, selection menu and both operator passes with the
// extended name.
#include "comcore/ATProtocol.h"
#include "comcore/SerialTransport.h"
#include "device/configuration/DeviceSettingsDataBag.h"
#include "deviceplugins/InformationCycle.h"
#include "support/ScriptedModem.h"
#include "support/SerialPty.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Devices;

// Times whole runs of InformationCycle against a modem whose answers are scripted here. Add files
// a command text and its reply pattern in the command table under the key of its id. The benchmark
// scripts the modem, fills the table and the model, connects the AT protocol to the modem's
// terminal and then repeats the cycle, so none of the setup is timed. Scripted replies, patterns
// and model mappings have to agree, because values are read through the patterns' named groups.
void Add(ATCmdSettings& table, ATCmdId id, const char* text, const char* reply)
{
    DeviceSettingsDataBag bag;
    const TString<char> key = GetATCmdKey(id);
    bag[key + "_CMD"] = ChameleonDataPtr(new ChameleonData(ChameleonData::TypeString, 0, text));
    bag[key + "_REP"] = ChameleonDataPtr(new ChameleonData(ChameleonData::TypeString, 0, reply));
    bag[key + "_EXT"] = ChameleonDataPtr(new ChameleonData(ChameleonData::TypeInt, 0x0A0AC000, ""));
    table.InsertATCommand(bag, key, id);
}

void BM_InformationCycle(benchmark::State& state)
{
    kxtest::ScriptedModem modem;
    modem.On("AT+CIND?", kxtest::ModemReply().Error());
    modem.On("AT+CBC", kxtest::ModemReply().Line("+CBC: 0,80").Ok());
    modem.On("AT*CNTI=0", kxtest::ModemReply().Line("*CNTI: 0,HSDPA").Ok());
    modem.On("AT+CFUN?", kxtest::ModemReply().Line("+CFUN: 1").Ok());
    modem.On("AT+CSSM?", kxtest::ModemReply().Line("+CSSM: 0").Ok());
    // One rule answers both AT+COPS=3,0 and AT+COPS=3,2, the two forms the table's {code},{format}
    // template can take here.
    modem.OnMatch("AT\\+COPS=3,[02]", kxtest::ModemReply().Ok());
    modem.On("AT*XCOPS=?", kxtest::ModemReply().Ok());
    modem.On("AT*XCOPS=9", kxtest::ModemReply().Line("*XCOPS: 9,\"Orange F\"").Ok());

    ATCmdSettings table;
    Add(table, ATCmdId::CIND_Q, "AT+CIND?", "\\+CIND: (?<battchg>\\d+),(?<signal>\\d+)");
    Add(table, ATCmdId::CBC_Q, "AT+CBC", "\\+CBC: (?<bcs>\\d+),(?<bcl>\\d+)");
    Add(table, ATCmdId::CSQ, "AT+CSQ", "\\+CSQ: (?<rssi>\\d+),\\d+");
    // The leading digit is optional: "+CREG: 0,1" and "+CREG: 1" both give stat 1.
    Add(table, ATCmdId::CREG_Q, "AT+CREG?", "\\+CREG: (?:\\d,)?(?<stat>\\d+)");
    Add(table, ATCmdId::GetNetworkType, "AT*CNTI=0", "\\*CNTI: 0,(?<network>.+)");
    Add(table, ATCmdId::GetNetworkMode, "AT+CFUN?", "\\+CFUN: (?<mode>\\d+)");
    Add(table, ATCmdId::GetNetworkSelectionMenu, "AT+CSSM?", "\\+CSSM: (?<mode>\\d+)");
    Add(table, ATCmdId::SetOperatorFormat, "AT+COPS={code},{format}", "");
    // All after the mode is optional, so a bare "+COPS: 0" still matches, with no format, name or
    // act.
    Add(table, ATCmdId::COPS_Q, "AT+COPS?",
        "\\+COPS: (?<mode>\\d+)(?:,(?<format>\\d+),\"(?<name>[^\"]*)\"(?:,(?<act>\\d+))?)?");
    Add(table, ATCmdId::XCOPS_L, "AT*XCOPS=?", "");
    // Type 9 turns the template into the AT*XCOPS=9 scripted above. The name group takes the rest
    // of the line, quotation marks included.
    Add(table, ATCmdId::XCOPS_S, "AT*XCOPS={type}", "\\*XCOPS: (?<type>\\d+),(?<name>.*)");

    InfoSettings model;
    model.m_pSignalStrength = CustomSignalStrengthPtr(new CustomSignalStrength("0;10;20;30", 99));
    // The key must equal the text the network group captures from "*CNTI: 0,HSDPA".
    model.m_NetworkTypeMapping["HSDPA"] = NetworkTypeHsdpa;
    // The scripted "+CFUN: 1" corresponds to the full mode; 0 is listed for two modes, so that
    // number alone does not tell them apart.
    model.m_NetworkModes = {{NetworkModeFull, 1}, {NetworkModeLimited, 0}, {NetworkModeFlight, 4}, {NetworkModeDetach, 0}};

    ComCore::ATProtocol protocol(nullptr);
    protocol.lowerChannel = ComCore::SerialTransport::CreateInstance(modem.WPath(), kxtest::RawConfiguration());
    InformationCycle cycle(table, model);
    size_t commands = 0;
    for (auto _ : state) {
        // Emptied each round, so the count added below covers this cycle alone.
        modem.ClearRecord();
        if (cycle.Run(protocol, nullptr, nullptr) != InformationCycle::Completed) {
            state.SkipWithError("cycle did not complete");
            break;
        }
        commands += modem.Commands().size();
    }
    state.counters["cycles_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // If the very first cycle fails, the count of iterations can be zero, and the divisor then
    // becomes 1. Otherwise 24 commands in 2 cycles give 12.
    state.counters["commands_per_cycle"] =
        benchmark::Counter(static_cast<double>(commands) / static_cast<double>(state.iterations() ? state.iterations() : 1));
}
BENCHMARK(BM_InformationCycle)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
