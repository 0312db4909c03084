// Reading the replies of the device-information cycle, and the cycle's
// decisions that do not need a modem: which fall-back query comes next,
// when a failed command ends the cycle, what a failed probe of the extended
// operator names means. Everything here works on the named reply groups
// (ReplyFields) and on the model's information settings, so it is the same
// code whether a job or a test feeds it. Stateless apart from the values
// passed in; any thread.
#pragma once

#include "device/DeviceTypes.h"
#include "device/configuration/InfoSettings.h"
#include "deviceplugins/ReplyFields.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Devices {

// The values the cycle hands to the device. A value a cycle does not read
// keeps the last one read.
struct DeviceInformation
{
    uint32_t batteryCharge = c_uBatteryLevelUnknown;
    bool chargerConnected = false;
    uint32_t signalStrength = 0;
    bool roaming = false;
    uint32_t networkType = NetworkTypeUnknown;
    uint32_t networkMode = NetworkModeNone;
    uint32_t networkSelectionMode = NetworkSelectionModeAutomatic;
    uint32_t networkSelectionMenu = 1;
    uint32_t registration = RegistrationNone;
};

// The values still unknown in the current cycle; all unknown at its start.
struct UnknownValues
{
    bool battery = true;
    bool charger = true;
    bool signal = true;
    bool roaming = true;
    bool networkType = true;
    bool registration = true;
};

// The fall-back queries of a cycle, in the order they are asked.
enum class InfoQuery
{
    None,
    Indicators,   // CIND_Q
    Battery,      // CBC_Q
    Signal,       // CSQ
    Registration, // CREG_Q
    NetworkType,  // GetNetworkType
};

// The model's signal scale; a model without one reads every value as 0
// and knows no error value.
bool IsSignalError(const InfoSettings& model, uint32_t raw);
// The signal strength of a reply's raw signal text.
uint32_t ParseSignalValue(const InfoSettings& model, const TString<char>& text);

// +CIND? (groups "battchg", "signal", "network", "roam", "chargerconnected",
// "service"): every value it carries becomes known.
void ReadCIND(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info, UnknownValues& unknown);
// +CBC ("bcs", "bcl"): a missing group gives 0 / not connected.
void ReadCBC(const ReplyFields& reply, DeviceInformation& info, UnknownValues& unknown);
// +CSQ ("rssi"); false when the reply has no value (nothing changes).
bool ReadCSQ(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info, UnknownValues& unknown);
// +CREG/+CGREG/+CEREG, read or unsolicited form ("stat"): roaming when the
// status is 5; the registration from the status (27.007: 1 home, 5 roaming,
// 2 searching, 3 denied, 0 and 4 none). False when the reply has no status.
bool ReadCREG(const ReplyFields& reply, DeviceInformation& info, UnknownValues& unknown);
// The registration a cycle that read neither +CREG nor a "service"
// indicator stands for: registered (home or roaming by the roaming flag)
// when the modem has service and a named operator.
uint32_t RegistrationOfService(const DeviceInformation& info, const TString<char>& operatorName);
// The model's network-type query ("signal", "network", "network_alt").
void ReadNetworkType(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info,
                     UnknownValues& unknown);
// The persistent flight-mode query ("mode"): true, network mode flight,
// when it reports the enabled number; the network mode is then not asked.
bool ReadPersistentFlightMode(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info);
// The model's network-mode query, +CFUN? on most modems ("mode").
void ReadCFUN(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info);
// The selection-mode query ("mode").
void ReadNetworkSelectionMode(const InfoSettings& model, const ReplyFields& reply, DeviceInformation& info);
// The selection-menu query ("mode"): 1 for 1, else 0.
void ReadNetworkSelectionMenu(const ReplyFields& reply, DeviceInformation& info);

// Mode tables, both directions. The first entry, in ascending enumeration
// order, whose modem number is `number`; false when none is.
template <class E>
bool ModeFromDeviceNumber(const std::map<E, unsigned int>& table, uint32_t number, uint32_t& mode)
{
    for (const auto& entry : table) {
        if (entry.second == number) {
            mode = static_cast<uint32_t>(entry.first);
            return true;
        }
    }
    return false;
}
template <class E>
bool DeviceNumberOfMode(const std::map<E, unsigned int>& table, uint32_t mode, uint32_t& number)
{
    const auto it = table.find(static_cast<E>(mode));
    if (it == table.end())
        return false;
    number = it->second;
    return true;
}
// The network mode a modem number means: flight when it is exactly the
// flight number; limited when the limited number is not 0 and the value is
// at or above it; else the exact match; `current` when nothing matches.
uint32_t NetworkModeFromDeviceNumber(const InfoSettings& model, uint32_t number, uint32_t current);

// The next fall-back query after `done` (Indicators: the indicator step is
// over, whatever its outcome), by what is still unknown; None at the end.
InfoQuery NextInfoQuery(const UnknownValues& unknown, InfoQuery done);

// What a failed command of the cycle does: a port that did not answer, or
// a cancel request, ends the cycle; anything else lets it go on.
enum class CycleStep
{
    GoOn,
    Abort,
};
CycleStep AfterFailedCommand(uint32_t errorCode, bool cancelRequested);

// The selection-menu query failed: an error reply drops the query for good
// (flag 1); else as any failed command.
enum class SelectionMenuFailure
{
    DropQuery,
    GoOn,
    Abort,
};
SelectionMenuFailure AfterFailedSelectionMenu(uint32_t errorCode, bool cancelRequested);

// The first query of the extended operator names (the list query) on the
// first cycles. A modem that refuses it, or answers something else, has no
// extended names; a port that did not answer in time says nothing about
// that, so the probe is asked again next cycle, up to
// c_uExtendedNamesProbeTimeouts time-outs in a row.
enum class ExtendedNamesProbe
{
    Keep,  // answered: extended names are used
    Drop,  // the modem has none: never asked again
    Retry, // ask the probe again next cycle
};
const unsigned int c_uExtendedNamesProbeTimeouts = 3;
ExtendedNamesProbe AfterExtendedNamesProbe(bool succeeded, uint32_t errorCode, unsigned int& timeoutsInARow);

// One extended-name query failed: an error reply ends the step for this
// cycle, a port that did not answer ends the cycle, a cancel request too;
// otherwise the next query.
enum class ExtendedNameFailure
{
    NextQuery,
    EndStep,
    Abort,
};
ExtendedNameFailure AfterFailedExtendedName(uint32_t errorCode, bool cancelRequested);

} // namespace Devices
