// The course of each network and SIM job on its AT protocol: open, take
// the model's commands, fill their placeholders, send, read the named
// groups, close on every path that opened. The jobs run one of these on
// their channel's thread and keep its result code: 0 done, 1 not done
// (nothing sent), 2 command missing from the model's table, 3 communication
// failure, 4 a change (mode, operator) that went out unanswered. Outputs
// are written only as each course says; callers reset them first. One
// thread per protocol.
#pragma once

#include "device/configuration/ATCmdSettings.h"
#include "device/configuration/InfoSettings.h"
#include "deviceplugins/OperatorReplies.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <vector>

namespace ComCore {
class ATProtocol;
}

namespace Devices {

// The pause after each failed settling query of a mode change.
const unsigned int c_uSettleDelay = 2000;
const unsigned int c_uSettleAttempts = 5;

// The persistent flight-mode query decides when it reports flight mode;
// else the network-mode query.
uint32_t RunGetMode(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const InfoSettings& model,
                    uint32_t& mode);
// Flight and full mode go through the persistent flight-mode command when
// the model has one; the network-mode command follows except for flight;
// then the modem is given up to five identity queries to settle.
uint32_t RunSetMode(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const InfoSettings& model,
                    uint32_t mode, unsigned int settleDelay = c_uSettleDelay);
uint32_t RunGetSelectionMode(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const InfoSettings& model,
                             uint32_t& selection, uint32_t& acquisition);
uint32_t RunSetSelectionMode(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const InfoSettings& model,
                             uint32_t selection, uint32_t acquisition);

// `op` is written (and `made` set) unless the protocol could not be opened
// or the model lacks the query.
uint32_t RunGetOperator(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, OperatorInfo& op, bool& made);
// `list` is emptied first, so it is empty on every failure.
uint32_t RunGetOperatorsList(ComCore::ATProtocol& protocol, const ATCmdSettings& commands,
                             std::vector<OperatorInfo>& list);
// `op` null: automatic selection. An operator whose code or access
// technology could not go into the command safely gives 1, nothing sent.
uint32_t RunSetOperator(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const OperatorInfo* op);

uint32_t RunGetICCID(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, TString<wchar_t>& iccid);
// `acceptedNames`: the model's `MSISDNAlpha`.
uint32_t RunGetMSISDN(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const TString<char>& acceptedNames,
                      TString<wchar_t>& msisdn);

} // namespace Devices
