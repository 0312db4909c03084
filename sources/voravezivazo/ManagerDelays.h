// The waits of the VoravEzivazo manager, in milliseconds. Settable (tests
// shorten them; the defaults are the program's).
#pragma once

namespace VoravEzivazo {

struct ManagerDelays
{
    // Between an automatic-connection request and its attempt.
    unsigned int autoConnection = 3000;
    // After a drop: the rescan, then this pause before the first check.
    unsigned int dropFirstCheck = 5000;
    // Between two checks of a dropped network.
    unsigned int dropCheckPeriod = 5000;
    // Between two rounds of a roaming question.
    unsigned int roamingPoll = 1000;
    // An unanswered roaming question ends refused after this.
    unsigned int roamingLimit = 60000;
};

} // namespace VoravEzivazo
