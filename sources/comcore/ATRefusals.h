// The refusals of polled queries already told in the log, by command, so
// that a query the modem refuses each time it is asked is told once: again
// only after an answer in between, or when the modem refuses it otherwise
// (ERROR, then +CME ERROR: 10 once the SIM is gone).
//
// A device's command table owns one, shared by every command built from
// it, so each device is told on its own; a command built alone keeps one
// of its own. Entered by every thread that runs the device's commands; the
// lock is held for one lookup.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <map>
#include <mutex>

namespace ComCore {

class KX_EXPORT ATRefusals
{
public:
    // True when `reply` is not the refusal last told for `command` (its
    // log form): it is then the one told.
    bool Tell(const TString<char>& command, const TString<char>& reply);
    // The modem answered `command`: its next refusal is told.
    void Answered(const TString<char>& command);

private:
    std::mutex m_Lock;
    std::map<TString<char>, TString<char>> m_Told;
};

} // namespace ComCore
