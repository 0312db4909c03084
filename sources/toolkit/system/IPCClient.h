// IPCClient: sends one command to a running instance's IPCServer. Blocks
// the caller until the command is delivered or the connection fails.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT IPCClient
{
public:
    // True when the server accepted the connection and executed the
    // command.
    static bool Connect(const TString<wchar_t>& service, const TString<wchar_t>& command);
};

} // namespace Toolkit
