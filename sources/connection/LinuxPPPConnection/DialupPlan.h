// What one PPP or wvdial run takes from the model and the profile, gathered
// and checked before anything is sent: the PDP context and its command, the
// dial number, the port and the profile values in UTF-8. A run whose plan
// cannot be made ends with status 11 and touches neither modem nor program.
#pragma once

#include "connection/ConnectionProfile.h"
#include "connection/ProfileValues.h"
#include "device/configuration/Parameters.h"

#include <string>

namespace Connection {

struct DialupPlan
{
    unsigned int context = 0;
    std::string port;
    ProfileValues values;                     // the dial number included
    Devices::ATCommandPtr contextCommand;     // CGDCONT_S with "context" and "apn" set
};

// False, logged, when the model has no CGDCONT_S (asked for with
// `needContextCommand`: the PPP job sends it itself), its dial text gives
// no number, or a value is refused (by field name).
bool MakeDialupPlan(const Devices::Parameters& parameters, const ConnectionProfile& profile,
                    const TString<wchar_t>& port, bool needContextCommand, DialupPlan& plan);

} // namespace Connection
