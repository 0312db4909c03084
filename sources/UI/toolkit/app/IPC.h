// UIKit::IPCActivateAppConnection: the running instance's side of the
// activation channel. A second start of the program sends "IPC_ACTIVATE";
// this brings the running program's top window to the front. Called by the
// IPC server on the GUI thread, under the server's listener lock.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"
#include "toolkit/system/IPCConnectionEvent.h"

namespace UIKit {

class KX_EXPORT IPCActivateAppConnection : public Toolkit::IPCConnectionEvent
{
public:
    ~IPCActivateAppConnection() override;
    // Exactly "IPC_ACTIVATE" raises the application's top window, restoring
    // it first when minimised; anything else, or no application or window
    // yet, does nothing.
    void OnExecute(const TString<wchar_t>& command) override;

    static const TString<wchar_t> c_strActivateAppCmd;
};

} // namespace UIKit
