// IPCServer: the local service on which a running instance listens for
// commands from a second instance ("IPC_ACTIVATE"). The transport is
// wxWidgets' TCP IPC over a local socket file (a service name holding a
// slash); the default service is the single-instance lock path with ".ipc"
// appended, in the user's run-time folder.
//
// Accepting and executing run on the thread of the wxWidgets event loop
// (the GUI thread); listeners are called there with the list's lock held.
// A request is executed only when the peer process runs as the same user
// as this one.
#pragma once

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/system/IPCConnectionEvent.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class IPCInternalServer;
namespace detail {
struct IPCServerLink;
}

class KX_EXPORT IPCServer : public EventNotifier<IPCConnectionEvent>
{
public:
    // An empty name gives the default service name. Does not listen yet.
    explicit IPCServer(const TString<wchar_t>& name);
    virtual ~IPCServer();

    // Starts listening on the service; false when that fails.
    bool Run();
    // Calls OnExecute(command) on every listener in registration order.
    void SendExecuteEvent(const TString<wchar_t>& command);
    const TString<wchar_t>& GetServiceName() const { return m_strService; }

    // The default service name: run-time folder, instance name, ".ipc".
    static TString<wchar_t> GetDefaultServiceName();
    // The process at the other end of the connected socket `fd` runs as
    // this process's effective user.
    static bool IsPeerOfSameUser(int fd);

private:
    IPCInternalServer* m_pInternalServer;
    smart_ptr<detail::IPCServerLink, smart_ptr_policy> m_pLink;
    TString<wchar_t> m_strService;
};

} // namespace Toolkit
