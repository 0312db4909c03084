// A send the modem takes and then answers late, for the tests of an
// unanswered send: the device's send commands made to give up sooner (the
// model waits a minute; a test should not), and the next message body (or
// send from storage) read, then nothing for a while longer than that wait,
// then the message sent all the same and answered, as a modem that stalled
// just after it read the message does once it wakes.
// Header only: its users link the device library and the scripted modem.
#pragma once

#include "device/Device.h"
#include "device/configuration/ATCmdSettings.h"
#include "support/ScriptedModem.h"

#include <map>
#include <string>

namespace smstest {

// The wait of the commands that send (the body after the prompt, the send
// from storage), in seconds. Set while no job runs on the device.
inline void SetSendWait(const Devices::Device& device, unsigned int seconds)
{
    const Devices::ATCmdSettings& table = device.GetParameters()->GetATCmdSettings();
    for (Devices::ATCmdId id : {Devices::ATCmdId::SendPdu2, Devices::ATCmdId::SendStoredPdu}) {
        if (Devices::ATCmdParametersPtr parameters = table.GetParameters(id)) {
            parameters->m_uReplyTimeout = seconds;
            parameters->m_bTimeoutInSeconds = 1;
        }
    }
}

// The next +CMGS: its body read, then `stallMs` of silence, then sent and
// answered +CMGS.
inline void StallNextDirectSend(kxtest::ScriptedModem& modem, unsigned int stallMs)
{
    modem.OnMatch(
        "AT\\+CMGS=\\d+",
        kxtest::ModemReply().Prompt([stallMs](const kxtest::ModemBody& body, kxtest::ModemState&) {
            if (!body.submitted)
                return kxtest::ModemReply().Ok();
            const std::string pdu = body.text;
            return kxtest::ModemReply().Delay(stallMs).Later([pdu](kxtest::ModemState& st) {
                st.sentPdus.push_back(pdu);
                return kxtest::ModemReply().Line("+CMGS: " + std::to_string(st.nextMessageReference++)).Ok();
            });
        }),
        1);
}

// The next +CMSS of the SIM's store: read, `stallMs` of silence, then the
// stored message sent and marked sent, answered +CMSS.
inline void StallNextStoredSend(kxtest::ScriptedModem& modem, unsigned int stallMs)
{
    modem.OnMatch(
        "AT\\+CMSS=(\\d+)",
        [stallMs](const kxtest::ModemCommand& command, kxtest::ModemState&) {
            const int index = std::stoi(command.groups.at(0));
            return kxtest::ModemReply().Delay(stallMs).Later([index](kxtest::ModemState& st) {
                std::map<int, kxtest::ModemState::Sms>& slots = st.SmsSlots("SM");
                auto it = slots.find(index);
                if (it == slots.end())
                    return kxtest::ModemReply().CmsError(321);
                st.sentPdus.push_back(it->second.pdu);
                it->second.stat = 3;
                return kxtest::ModemReply().Line("+CMSS: " + std::to_string(st.nextMessageReference++)).Ok();
            });
        },
        1);
}

} // namespace smstest
