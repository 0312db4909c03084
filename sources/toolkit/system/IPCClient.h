// IPCClient: sends one command to a running instance's IPCServer. Blocks
// the caller until the command is delivered or the connection fails, for
// a few seconds at most: a server that is stopped or hung does not answer.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT IPCClient
{
public:
    // True when the server accepted the connection and executed the
    // command; false too when it did not answer within the bound. Runs a
    // watching thread of its own while it waits.
    static bool Connect(const TString<wchar_t>& service, const TString<wchar_t>& command);
};

} // namespace Toolkit
