#include "toolkit/system/IPCClient.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <wx/log.h>
#include <wx/sckipc.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace Toolkit {

namespace {

// A running instance that is stopped or hung still has the kernel queue
// the connection, and wxWidgets then waits for its answer for ten minutes.
const std::chrono::seconds c_AnswerBound(5);
// After the bound, how often sockets to the service are looked for again
// (one may still have been on its way when the bound passed).
const std::chrono::milliseconds c_RetryPeriod(200);

// The socket `fd` is connected to the local socket at `path`.
bool IsConnectedTo(int fd, const std::string& path)
{
    sockaddr_un peer = {};
    socklen_t size = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0 || peer.sun_family != AF_UNIX)
        return false;
    const size_t offset = offsetof(sockaddr_un, sun_path);
    if (size <= offset)
        return false;
    const size_t length = strnlen(peer.sun_path, std::min<size_t>(size - offset, sizeof peer.sun_path));
    return path == std::string(peer.sun_path, length);
}

// Shuts down this process's sockets to `path`: wxWidgets' wait on them
// returns at once and the connection counts as lost. False when none was
// found.
bool ShutDownSocketsTo(const std::string& path)
{
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == dirfd(folder))
            continue;
        if (IsConnectedTo(static_cast<int>(fd), path)) {
            shutdown(static_cast<int>(fd), SHUT_RDWR);
            found = true;
        }
    }
    closedir(folder);
    return found;
}

// Bounds the exchange with the service while it lives: once the bound has
// passed, a thread of its own cuts the sockets to the service. Joins that
// thread when destroyed, on the caller's thread.
class AnswerBound
{
public:
    explicit AnswerBound(const std::string& path) : m_Path(path)
    {
        try {
            m_Thread = std::thread([this] { Watch(); });
        } catch (const std::system_error&) {
            // No thread to spare: the exchange goes on without a bound.
        }
    }
    ~AnswerBound()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bDone = true;
        }
        m_Changed.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
    }
    AnswerBound(const AnswerBound&) = delete;
    AnswerBound& operator=(const AnswerBound&) = delete;

private:
    void Watch()
    {
        try {
            std::unique_lock<std::mutex> lock(m_Mutex);
            if (m_Changed.wait_for(lock, c_AnswerBound, [this] { return m_bDone; }))
                return;
            do
                ShutDownSocketsTo(m_Path);
            while (!m_Changed.wait_for(lock, c_RetryPeriod, [this] { return m_bDone; }));
        } catch (const std::exception& e) {
            KX_LOG_ERROR("The wait for the running instance's answer is not bounded: " << e.what());
        }
    }

    const std::string m_Path;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bDone = false;
    std::thread m_Thread;
};

} // namespace

bool IPCClient::Connect(const TString<wchar_t>& service, const TString<wchar_t>& command)
{
    // Nobody listening is an answer (false), not something for the log.
    wxLogNull quiet;
    AnswerBound bound(UTF8::ToUTF8(service).c_str());
    wxTCPClient client;
    wxConnectionBase* connection =
        client.MakeConnection(wxEmptyString, wxString(service.c_str()), wxString(command.c_str()));
    if (!connection)
        return false;
    // The server reads the command from the topic; the data repeats it.
    const TString<char> text = UTF8::ToUTF8(command);
    const bool result = connection->Execute(text.c_str());
    delete connection;
    return result;
}

} // namespace Toolkit
