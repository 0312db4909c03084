// The wxWidgets side of IPCServer: the listening server and one connection
// object per accepted client. Both run on the thread of the wxWidgets event
// loop.
#pragma once

#include "toolkit/core/SmartPtr.h"

#include <wx/sckipc.h>

namespace Toolkit {

class IPCServer;

namespace detail {
// How the wxWidgets objects reach their IPCServer. A connection may outlive
// the server that accepted it; the server cuts the link when it goes, and
// a request arriving afterwards reaches nobody.
struct IPCServerLink
{
    explicit IPCServerLink(IPCServer* s) : server(s) {}
    IPCServer* server;
};
typedef smart_ptr<IPCServerLink, smart_ptr_policy> IPCServerLinkPtr;
} // namespace detail

class IPCInternalServer : public wxTCPServer
{
public:
    explicit IPCInternalServer(const detail::IPCServerLinkPtr& link) : m_pLink(link) {}
    virtual ~IPCInternalServer() {}

    // Listens; the socket is close-on-exec, so a program this one starts
    // (a restarted instance, an installer) does not hold it.
    virtual bool Create(const wxString& serverName) wxOVERRIDE;

    // Accepts every topic; the command is checked when it is executed.
    virtual wxConnectionBase* OnAcceptConnection(const wxString& topic) wxOVERRIDE;

private:
    detail::IPCServerLinkPtr m_pLink;
};

class IPCConnectionEventHelper : public wxTCPConnection
{
public:
    explicit IPCConnectionEventHelper(const detail::IPCServerLinkPtr& link) : m_pLink(link) {}
    virtual ~IPCConnectionEventHelper() {}

    // Passes the connection's topic (the command) to the server's listeners
    // when the peer is of the same user.
    virtual bool OnExecute(const wxString& topic, const void* data, size_t size, wxIPCFormat format) wxOVERRIDE;

private:
    detail::IPCServerLinkPtr m_pLink;
};

} // namespace Toolkit
