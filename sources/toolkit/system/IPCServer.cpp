#include "toolkit/system/IPCServer.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/PosixSingleApplicationInstance.h"
#include "toolkit/system/internal/IPCInternal.h"
#include "toolkit/system/internal/PrivateFiles.h"

#include <wx/socket.h>

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace Toolkit {

bool IPCInternalServer::Create(const wxString& serverName)
{
    if (!wxTCPServer::Create(serverName))
        return false;
    if (m_server && !detail::SetCloseOnExec(static_cast<int>(m_server->GetSocket())))
        KX_LOG_ERROR("IPC socket cannot be made close-on-exec, errno=" << errno);
    return true;
}

wxConnectionBase* IPCInternalServer::OnAcceptConnection(const wxString&)
{
    return new IPCConnectionEventHelper(m_pLink);
}

bool IPCConnectionEventHelper::OnExecute(const wxString& topic, const void*, size_t, wxIPCFormat)
{
    // The socket file is private, but root and anyone given access to the
    // folder could still connect: only this user may drive the program.
    if (m_sock)
        detail::SetCloseOnExec(static_cast<int>(m_sock->GetSocket()));
    if (!m_sock || !IPCServer::IsPeerOfSameUser(static_cast<int>(m_sock->GetSocket()))) {
        KX_LOG_ERROR("IPC request from another user refused");
        return false;
    }
    if (m_pLink->server)
        m_pLink->server->SendExecuteEvent(TString<wchar_t>(topic.ToStdWstring()));
    return true;
}

IPCServer::IPCServer(const TString<wchar_t>& name)
    : m_pInternalServer(nullptr),
      m_pLink(new detail::IPCServerLink(this)),
      m_strService(name.empty() ? GetDefaultServiceName() : name)
{
    m_pInternalServer = new IPCInternalServer(m_pLink);
}

IPCServer::~IPCServer()
{
    m_pLink->server = nullptr;
    delete m_pInternalServer;
}

TString<wchar_t> IPCServer::GetDefaultServiceName()
{
    return PosixSingleApplicationInstance::GetDefaultLockFilePath() + L".ipc";
}

bool IPCServer::Run()
{
    return m_pInternalServer->Create(wxString(m_strService.c_str()));
}

void IPCServer::SendExecuteEvent(const TString<wchar_t>& command)
{
    ForEachListener([&command](const ListenerPtr& listener) { listener->OnExecute(command); });
}

bool IPCServer::IsPeerOfSameUser(int fd)
{
    struct ucred cred = {};
    socklen_t size = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred)
        return false;
    return cred.uid == geteuid();
}

} // namespace Toolkit
