// The network-mode and selection-mode jobs' decisions and reply readings:
// the modem numbers to send for a requested mode and the modes a reply's
// numbers mean, through the model's tables. Result codes: 0 done, 1 not
// done, 2 command missing, 3 communication failure, 4 a change unanswered.
// Stateless; any thread.
#pragma once

#include "deviceplugins/InfoReplies.h"
#include "deviceplugins/ReplyFields.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Devices {

enum NetworkJobResult : uint32_t
{
    NetworkJobDone = 0,
    NetworkJobNotDone = 1,
    NetworkJobCommandMissing = 2,
    NetworkJobCommunicationFailure = 3,
    // The change went out whole and got no final reply in time: the modem
    // may still carry it out, so its outcome is unknown. Also a change not
    // sent because the modem did not answer the way back in step.
    NetworkJobUnanswered = 4,
};

// The persistent flight-mode query's reply: false when it has no "mode"
// (result 3); `flight` true when it is the enabled number.
bool ReadPersistentFlightModeReply(const InfoSettings& model, const ReplyFields& reply, bool& flight);
// The network-mode query's reply (+CFUN? on most modems): 3 without
// "mode"; else 0 and the mode (0 when the number means none).
uint32_t ReadNetworkModeReply(const InfoSettings& model, const ReplyFields& reply, uint32_t& mode);

// What setting a network mode sends.
struct SetModePlan
{
    // The persistent flight-mode command, when the model has it and the
    // mode is flight (enabled number) or full (disabled number).
    bool sendPersistent = false;
    TString<char> persistentNumber;
    // Flight mode with the persistent command: nothing else is sent.
    bool persistentOnly = false;
    TString<char> modeNumber;
};
// 1 when the mode has no modem number (nothing is to be opened or sent).
uint32_t PlanSetMode(const InfoSettings& model, uint32_t mode, bool hasPersistentCommand, SetModePlan& plan);

// The selection-mode query's reply ("mode", "acqorder"): 3 without "mode".
// Without "acqorder" the one number stands for both modes. A number that
// no table entry has leaves that output as it was.
uint32_t ReadSelectionModeReply(const InfoSettings& model, const ReplyFields& reply, uint32_t& selection,
                                uint32_t& acquisition);

// What setting the selection sends. A requested mode without a modem
// number falls back to automatic (0).
struct SelectionPlan
{
    uint32_t selection = 0;
    uint32_t acquisition = 0;
    TString<char> selectionNumber;
    TString<char> acquisitionNumber;

    // The "mode" placeholder's text: the selection number, except on a
    // command without an "acqorder" placeholder, where automatic selection
    // with a 2G acquisition order sends the acquisition number.
    const TString<char>& ModeText(bool commandHasAcquisitionOrder) const;
};
// 1 when even automatic has no modem number.
uint32_t PlanSelectionMode(const InfoSettings& model, uint32_t selection, uint32_t acquisition, SelectionPlan& plan);

} // namespace Devices
