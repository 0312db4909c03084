#include "deviceplugins/InfoReplies.h"

#include "comcore/CommunicationError.h"
#include "toolkit/core/ILogger.h"

namespace Devices {

namespace {

const uint32_t c_uFullCharge = 100;
// +CREG/+CGREG/+CEREG <stat> (27.007): registered, roaming.
const uint32_t c_uRegisteredRoaming = 5;

bool IsText(const ReplyFields& reply, const char* name, const char* text, bool& present)
{
    TString<char> value;
    present = reply.Get(name, value);
    return present && value == text;
}

// A charge above 100 % is a garbled reply, not a full battery and a half.
// Wide, so an indicator level scaled to percent cannot wrap round below it.
uint32_t Charge(uint64_t percent, const char* function)
{
    if (percent <= c_uFullCharge)
        return static_cast<uint32_t>(percent);
    KX_LOG_WARNING(function << ": battery charge " << percent << " out of range, read as " << c_uFullCharge);
    return c_uFullCharge;
}

} // namespace

bool IsSignalError(const InfoSettings& model, uint32_t raw)
{
    return model.m_pSignalStrength && model.m_pSignalStrength->IsSignalError(raw);
}

uint32_t ParseSignalValue(const InfoSettings& model, const TString<char>& text)
{
    return model.m_pSignalStrength ? model.m_pSignalStrength->GetSignalStrength(ReplyNumber(text)) : 0;
}

void ReadCIND(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info, UnknownValues& unknown)
{
    TString<char> text;
    unknown.battery = !reply.Get("battchg", text);
    if (!unknown.battery)
        info.batteryCharge = Charge(uint64_t{ReplyNumber(text)} * 20, __func__);

    TString<char> signal;
    const bool hasSignal = reply.Get("signal", signal);
    unknown.signal = !hasSignal;
    if (hasSignal)
        info.signalStrength = ParseSignalValue(model, signal);

    if (hasSignal && IsSignalError(model, ReplyNumber(signal))) {
        // No reading: no service, and the network-type query may still say more.
        info.networkType = NetworkTypeNoService;
        unknown.networkType = true;
    } else if (reply.Get("network", text)) {
        info.networkType = model.GetNetworkTypeFromMapping(text);
        unknown.networkType = false;
    } else {
        unknown.networkType = true;
    }

    bool present = false;
    const bool roaming = IsText(reply, "roam", "1", present);
    unknown.roaming = !present;
    if (present)
        info.roaming = roaming;

    const bool charger = IsText(reply, "chargerconnected", "1", present);
    unknown.charger = !present;
    if (present)
        info.chargerConnected = charger;

    if (IsText(reply, "service", "0", present)) {
        info.networkType = NetworkTypeNoService;
        info.roaming = false;
        unknown.networkType = false;
        unknown.roaming = false;
        info.registration = RegistrationNone;
        unknown.registration = false;
    } else if (present) {
        info.registration = info.roaming ? RegistrationRoaming : RegistrationHome;
        unknown.registration = false;
    }
}

void ReadCBC(const ReplyFields& reply, DeviceInformation& info, UnknownValues& unknown)
{
    TString<char> text;
    info.batteryCharge = reply.Get("bcl", text) ? Charge(ReplyNumber(text), __func__) : c_uBatteryLevelUnknown;
    info.chargerConnected = reply.Get("bcs", text) && ReplyNumber(text) == 1;
    unknown.battery = false;
    unknown.charger = false;
}

bool ReadCSQ(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info, UnknownValues& unknown)
{
    TString<char> text;
    if (!reply.Get("rssi", text))
        return false;
    info.signalStrength = ParseSignalValue(model, text);
    unknown.signal = false;
    return true;
}

bool ReadCREG(const ReplyFields& reply, DeviceInformation& info, UnknownValues& unknown)
{
    TString<char> text;
    if (!reply.Get("stat", text))
        return false;
    const uint32_t stat = ReplyNumber(text);
    info.roaming = stat == c_uRegisteredRoaming;
    unknown.roaming = false;
    switch (stat) {
    case 1:
        info.registration = RegistrationHome;
        break;
    case c_uRegisteredRoaming:
        info.registration = RegistrationRoaming;
        break;
    case 2:
        info.registration = RegistrationSearching;
        break;
    case 3:
        info.registration = RegistrationDenied;
        break;
    default:
        info.registration = RegistrationNone;
        break;
    }
    unknown.registration = false;
    return true;
}

uint32_t RegistrationOfService(const DeviceInformation& info, const TString<char>& operatorName)
{
    if (info.networkType == NetworkTypeNoService || operatorName.empty())
        return RegistrationNone;
    return info.roaming ? RegistrationRoaming : RegistrationHome;
}

void ReadNetworkType(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info,
                     UnknownValues& unknown)
{
    TString<char> signal;
    if (reply.Get("signal", signal)) {
        info.signalStrength = ParseSignalValue(model, signal);
        unknown.signal = false;
    }
    if (!signal.empty() && model.m_pSignalStrength &&
        static_cast<int64_t>(ReplySignedNumber(signal)) ==
            static_cast<int64_t>(model.m_pSignalStrength->m_uSignalError)) {
        info.networkType = NetworkTypeNoService;
        unknown.networkType = false;
        return;
    }
    TString<char> network;
    if (!reply.Get("network", network)) {
        info.networkType = NetworkTypeUnknown;
    } else {
        info.networkType = model.GetNetworkTypeFromMapping(network);
        TString<char> alternative;
        if (info.networkType == NetworkTypeUnknown && reply.Get("network_alt", alternative))
            info.networkType = model.GetNetworkTypeFromMapping(alternative);
    }
    unknown.networkType = info.networkType == NetworkTypeUnknown;
}

bool ReadPersistentFlightMode(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info)
{
    TString<char> text;
    if (!reply.Get("mode", text) || ReplyNumber(text) != model.m_uPersistentFlightModeEnabled)
        return false;
    info.networkMode = NetworkModeFlight;
    return true;
}

void ReadCFUN(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info)
{
    TString<char> text;
    if (reply.Get("mode", text))
        info.networkMode = NetworkModeFromDeviceNumber(model, ReplyNumber(text), info.networkMode);
}

void ReadNetworkSelectionMode(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info)
{
    TString<char> text;
    uint32_t mode = 0;
    if (reply.Get("mode", text) && ModeFromDeviceNumber(model.m_NetworkSelectionModes, ReplyNumber(text), mode))
        info.networkSelectionMode = mode;
}

void ReadNetworkSelectionMenu(const ReplyFields& reply, DeviceInformation& info)
{
    TString<char> text;
    if (reply.Get("mode", text))
        info.networkSelectionMenu = ReplyNumber(text) == 1 ? 1 : 0;
}

uint32_t NetworkModeFromDeviceNumber(const InfoSettings& model, uint32_t number, uint32_t current)
{
    // Flight mode is one exact number; it may lie above the limited one
    // (+CFUN: 4 with limited at 2), and must not read as limited.
    uint32_t flight = 0;
    if (DeviceNumberOfMode(model.m_NetworkModes, NetworkModeFlight, flight) && number == flight)
        return NetworkModeFlight;
    uint32_t limited = 0;
    if (DeviceNumberOfMode(model.m_NetworkModes, NetworkModeLimited, limited) && limited != 0 && number >= limited)
        return NetworkModeLimited;
    uint32_t mode = current;
    ModeFromDeviceNumber(model.m_NetworkModes, number, mode);
    return mode;
}

InfoQuery NextInfoQuery(const UnknownValues& unknown, InfoQuery done)
{
    switch (done) {
    case InfoQuery::None:
        return InfoQuery::Indicators;
    case InfoQuery::Indicators:
        if (unknown.battery || unknown.charger)
            return InfoQuery::Battery;
        // fall through
    case InfoQuery::Battery:
        if (unknown.signal)
            return InfoQuery::Signal;
        // fall through
    case InfoQuery::Signal:
        if (unknown.roaming)
            return InfoQuery::Registration;
        // fall through
    case InfoQuery::Registration:
        if (unknown.networkType || unknown.signal)
            return InfoQuery::NetworkType;
        // fall through
    case InfoQuery::NetworkType:
        break;
    }
    return InfoQuery::None;
}

CycleStep AfterFailedCommand(uint32_t errorCode, bool cancelRequested)
{
    if (errorCode == ComCore::ComErrorProtocolIO || cancelRequested)
        return CycleStep::Abort;
    return CycleStep::GoOn;
}

SelectionMenuFailure AfterFailedSelectionMenu(uint32_t errorCode, bool cancelRequested)
{
    if (errorCode == ComCore::ComErrorReply)
        return SelectionMenuFailure::DropQuery;
    return AfterFailedCommand(errorCode, cancelRequested) == CycleStep::Abort ? SelectionMenuFailure::Abort
                                                                               : SelectionMenuFailure::GoOn;
}

ExtendedNamesProbe AfterExtendedNamesProbe(bool succeeded, uint32_t errorCode, unsigned int& timeoutsInARow)
{
    if (succeeded) {
        timeoutsInARow = 0;
        return ExtendedNamesProbe::Keep;
    }
    if (errorCode == ComCore::ComErrorProtocolIO || errorCode == ComCore::ComErrorCancelled) {
        if (++timeoutsInARow < c_uExtendedNamesProbeTimeouts)
            return ExtendedNamesProbe::Retry;
        KX_LOG_WARNING(__func__ << ": no answer to the extended operator names " << timeoutsInARow
                                << " times in a row, not asked again");
    }
    return ExtendedNamesProbe::Drop;
}

ExtendedNameFailure AfterFailedExtendedName(uint32_t errorCode, bool cancelRequested)
{
    if (errorCode == ComCore::ComErrorReply)
        return ExtendedNameFailure::EndStep;
    if (AfterFailedCommand(errorCode, cancelRequested) == CycleStep::Abort)
        return ExtendedNameFailure::Abort;
    return ExtendedNameFailure::NextQuery;
}

} // namespace Devices
