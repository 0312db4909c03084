// One PPP connection attempt as the PPP job runs it on its channel's
// thread: the checked plan, the PDP context command on the job's AT
// protocol, the port handed to pppd through the dial-up protocol, pppd with
// chat as a child (password on its standard input), its output followed to
// the end, and the port given back to AT use. Statuses go through the
// hooks (the job's UpdateStatus). The job class only wires its members in.
#pragma once

#include "comcore/ATProtocol.h"
#include "comcore/DialupProtocol.h"
#include "connection/ConnectionProfile.h"
#include "connection/LinuxPPPConnection/DialupSession.h"
#include "device/configuration/Parameters.h"

namespace Connection {

// `port` is the device node of the slot the job runs on; `session` must be
// a fresh pppd session made with the same programs and sudo choice.
void RunPppConnection(const DialupSession::Hooks& hooks, const Devices::Parameters& parameters,
                      const ConnectionProfile& profile, const TString<wchar_t>& port, ComCore::ATProtocol& at,
                      ComCore::DialupProtocol& dialup, DialupSession& session,
                      const DialupPrograms& programs, bool useSudo);

// One wvdial attempt: the plan (no context command: wvdial sends it from
// its file), the port handed over, the private file ".wvdial_hb.conf" in
// `folder` (the user's local data folder) written for the run and removed
// after it, wvdial followed to its end, the port given back.
void RunWvdialConnection(const DialupSession::Hooks& hooks, const Devices::Parameters& parameters,
                         const ConnectionProfile& profile, const TString<wchar_t>& port, const std::string& folder,
                         ComCore::DialupProtocol& dialup, DialupSession& session, const DialupPrograms& programs,
                         bool useSudo);

} // namespace Connection
