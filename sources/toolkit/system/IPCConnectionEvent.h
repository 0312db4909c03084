// Listener of an IPCServer: receives every command another instance sends,
// on the GUI thread (the thread that runs the wxWidgets event loop).
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT IPCConnectionEvent
{
public:
    virtual ~IPCConnectionEvent() {}
    virtual void OnExecute(const TString<wchar_t>& command) {}
};

} // namespace Toolkit
