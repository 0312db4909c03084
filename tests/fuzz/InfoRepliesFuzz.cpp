// Target info_replies: the device-information readers. Two readings of one
// input:
// - the modem's answers (cut at NUL bytes, FuzzModem.h) to an information
//   cycle of the generic modem and of the network-selection test modem of
//   the sample database, read through their reply patterns, two cycles
//   each (the second starts from what the first left);
// - its "name=value" lines as the named groups of one reply, handed to
//   every reader, as a model whose patterns let anything through would.
// Properties: a cycle ends with one of its outcomes; the values stay in
// range (signal and a known battery at most 100 %, an indicator's battery level in
// steps of 20 % up to full, registration, network mode,
// selection mode and network type among their enumerations); a reader
// that finds no value changes nothing; the next fall-back query follows
// the one done.
#include "deviceplugins/InfoReplies.h"
#include "deviceplugins/InformationCycle.h"
#include "fuzz/FuzzModem.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

using namespace Devices;

namespace {

bool SameValues(const DeviceInformation& a, const DeviceInformation& b)
{
    return a.batteryCharge == b.batteryCharge && a.chargerConnected == b.chargerConnected &&
           a.signalStrength == b.signalStrength && a.roaming == b.roaming && a.networkType == b.networkType &&
           a.networkMode == b.networkMode && a.networkSelectionMode == b.networkSelectionMode &&
           a.networkSelectionMenu == b.networkSelectionMenu && a.registration == b.registration;
}

void CheckRanges(const DeviceInformation& info)
{
    static const std::set<uint32_t> types = {
        NetworkTypeUnknown,    NetworkTypeNoService, NetworkTypeGsmGroup, NetworkTypeGsm,   NetworkTypePacketGroup,
        NetworkTypeGprs,       NetworkTypeEdge,      NetworkType3G,       NetworkTypeWcdma, NetworkTypeHsupa,
        NetworkTypeHsdpa,      NetworkTypeUmts,      NetworkTypeLte};
    KX_FUZZ_CHECK(info.signalStrength <= 100);
    KX_FUZZ_CHECK(info.batteryCharge <= 100 || info.batteryCharge == c_uBatteryLevelUnknown);
    KX_FUZZ_CHECK(info.registration <= RegistrationDenied);
    KX_FUZZ_CHECK(info.networkMode <= NetworkModeDetach);
    KX_FUZZ_CHECK(info.networkSelectionMode == NetworkSelectionModeAutomatic ||
                  info.networkSelectionMode == NetworkSelectionMode3G ||
                  info.networkSelectionMode == NetworkSelectionMode2G);
    KX_FUZZ_CHECK(info.networkSelectionMenu <= 1);
    KX_FUZZ_CHECK(types.count(info.networkType) == 1);
}

void RunCycles(const wchar_t* modelName, const std::string& input)
{
    const Parameters& model = kxfuzz::SampleModel(modelName);
    kxfuzz::AnsweringModem modem(model, input);
    InformationCycle cycle(model.GetATCmdSettings(), model.GetInfoSettings());
    for (int i = 0; i < 2; ++i) {
        const InformationCycle::Outcome outcome =
            cycle.Run(modem.protocol, [] { return false; }, [] { return false; });
        KX_FUZZ_CHECK(outcome == InformationCycle::Aborted || outcome == InformationCycle::Completed);
        CheckRanges(cycle.Values());
    }
}

void ReadFields(const InfoSettings& model, const ReplyFields& reply)
{
    DeviceInformation info;
    UnknownValues unknown;
    ReadCIND(model, reply, info, unknown);
    CheckRanges(info);
    TString<char> level;
    // Five steps of 20 %; what passes them is a full battery.
    if (reply.Get("battchg", level))
        KX_FUZZ_CHECK(info.batteryCharge == std::min<uint64_t>(100, uint64_t{ReplyNumber(level)} * 20));
    ReadCBC(reply, info, unknown);
    CheckRanges(info);

    DeviceInformation before = info;
    if (!ReadCSQ(model, reply, info, unknown))
        KX_FUZZ_CHECK(SameValues(before, info));
    before = info;
    if (!ReadCREG(reply, info, unknown))
        KX_FUZZ_CHECK(SameValues(before, info));
    ReadNetworkType(model, reply, info, unknown);
    ReadPersistentFlightMode(model, reply, info);
    ReadCFUN(model, reply, info);
    ReadNetworkSelectionMode(model, reply, info);
    ReadNetworkSelectionMenu(reply, info);
    CheckRanges(info);
    RegistrationOfService(info, "operator");

    TString<char> text;
    if (reply.Get("rssi", text)) {
        KX_FUZZ_CHECK(ParseSignalValue(model, text) <= 100);
        NetworkModeFromDeviceNumber(model, ReplyNumber(text), NetworkModeFull);
    }
    for (InfoQuery done : {InfoQuery::None, InfoQuery::Indicators, InfoQuery::Battery, InfoQuery::Signal,
                           InfoQuery::Registration, InfoQuery::NetworkType}) {
        const InfoQuery next = NextInfoQuery(unknown, done);
        KX_FUZZ_CHECK(next == InfoQuery::None || static_cast<int>(next) > static_cast<int>(done));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::SampleModel(L"KX-100");
    kxfuzz::SampleModel(L"KX-NETSEL");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    RunCycles(L"KX-100", input);
    RunCycles(L"KX-NETSEL", input);
    const ReplyFields fields = kxfuzz::FieldsOf(kxfuzz::Split(input, '\n'));
    ReadFields(kxfuzz::SampleModel(L"KX-100").GetInfoSettings(), fields);
    ReadFields(kxfuzz::SampleModel(L"KX-NETSEL").GetInfoSettings(), fields);
    return 0;
}
