// A model's AT command table built the way the model reader builds it,
// from the database keys of each command ("<key>_CMD", "_REP", "_EXT").
#pragma once

#include "device/configuration/ATCmdSettings.h"
#include "device/configuration/DeviceSettingsDataBag.h"

#include <cstdint>
#include <vector>

namespace kxtest {

// Reply time-out 1 s, write time-out 1 s, waits for the final result.
const uint32_t c_uCommandExt = 0x0A0AC000;
// Reply time-out 300 ms: for commands a test lets go unanswered.
const uint32_t c_uShortCommandExt = 0x030AC000;

struct TableCommand
{
    Devices::ATCmdId id;
    const char* text;
    const char* reply;
    uint32_t ext = c_uCommandExt;
};

inline void AddCommands(Devices::ATCmdSettings& table, const std::vector<TableCommand>& commands)
{
    using namespace Devices;
    DeviceSettingsDataBag bag;
    for (const TableCommand& c : commands) {
        const TString<char> key = GetATCmdKey(c.id);
        bag[key + "_CMD"] = ChameleonDataPtr(new ChameleonData(ChameleonData::TypeString, 0, c.text));
        bag[key + "_REP"] = ChameleonDataPtr(new ChameleonData(ChameleonData::TypeString, 0, c.reply));
        bag[key + "_EXT"] = ChameleonDataPtr(new ChameleonData(ChameleonData::TypeInt, static_cast<int32_t>(c.ext), ""));
        table.InsertATCommand(bag, key, c.id);
    }
}

inline void AddExtendedReply(Devices::ATCmdSettings& table, Devices::ATCmdExtendedReply id, const char* pattern)
{
    using namespace Devices;
    DeviceSettingsDataBag bag;
    const TString<char> key = GetATCmdExtendedReplyKey(id);
    bag[key] = ChameleonDataPtr(new ChameleonData(ChameleonData::TypeString, 0, pattern));
    table.InsertExtendedReply(bag, key, id);
}

} // namespace kxtest
