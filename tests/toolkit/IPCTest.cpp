/*
 * Runs an IPCServer in the test process and has a child process send it commands, since client and
 * server would otherwise share one thread and block each other. The fixture sets up a temporary
 * environment, a PathManager and an active event loop; SendFromAnotherProcess then turns that loop
 * until the sender has ended and returns its exit code. Other tests put a service that never
 * answers, a missing server or a missing directory in the server's place and expect a failure. The
 * rest look at the socket itself: its file mode, its close-on-exec flag and the user at its other
 * end.
 */
#include "toolkit/system/IPCClient.h"
#include "toolkit/system/IPCServer.h"

#include "toolkit/system/PathManager.h"
#include "toolkit/system/PosixSingleApplicationInstance.h"
#include "toolkit/core/UTF8.h"

#include "support/SystemTestEnvironment.h"
#include "support/ChildProcess.h"
#include "support/ListenerListCheck.h"
#include "support/SingletonScope.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using Toolkit::IPCClient;
using Toolkit::IPCConnectionEvent;
using Toolkit::IPCServer;
using Toolkit::PathManager;

namespace {

// Several listeners can share one record, so the entries, such as "a:IPC_ACTIVATE", show the order
// between listeners as well as between commands. The vector is borrowed: no command may arrive
// after it is gone.
class RecordingListener : public IPCConnectionEvent
{
public:
    RecordingListener(std::vector<std::wstring>* record, std::wstring name) : m_pRecord(record), m_Name(name) {}
    void OnExecute(const TString<wchar_t>& command) override { m_pRecord->push_back(m_Name + L":" + std::wstring(command)); }

private:
    std::vector<std::wstring>* m_pRecord;
    std::wstring m_Name;
};

// Turns a plain function into a listener and drops the command text; ListenerListCheck counts on
// the call alone.
class CallingListener : public IPCConnectionEvent
{
public:
    explicit CallingListener(std::function<void()> f) : m_Call(std::move(f)) {}
    void OnExecute(const TString<wchar_t>&) override { m_Call(); }

private:
    std::function<void()> m_Call;
};

class IPCTest : public ::testing::Test
{
protected:
    // The environment comes up before the PathManager, and the loop exists before it is made the
    // active one. This is the declaration order of the members, which decides the order whatever
    // this list says.
    IPCTest() : m_Paths(new PathManager), m_pLoop(kxtest::NewConsoleLoop()), m_Active(m_pLoop.get()) {}

    // Sends `command` from another process while this thread runs the
    // event loop; the sender's exit code. `alsoWaitFor` is asked at every
    // turn of the loop, while the sender runs too.
    int SendFromAnotherProcess(const std::wstring& service, const std::string& command,
                               const std::function<bool()>& alsoWaitFor = [] { return true; },
                               std::chrono::milliseconds deadline = std::chrono::milliseconds(10000))
    {
        // Returns -1 when the sender did not start, did not end in time or was ended by a signal,
        // so a test that expects 1 can tell a reported failure from a sender that hung.
        kxtest::ChildProcess sender;
        // The child is a program given by the build, run with "ipc-send", the service path and the
        // command as its arguments.
        if (!sender.Start({KX_TEST_PROGRAM_PATH, "ipc-send", Toolkit::UTF8::ToUTF8(service), command}, {},
                          m_Env.Tmp().File("output")))
            return -1;
        int status = -1;
        const bool done = kxtest::WaitFor([&] {
            kxtest::Dispatch(*m_pLoop, 10);
            // Asked before the && and not behind it, so that it runs on each turn even while the
            // sender is alive. SilentService depends on this: its Accept() has to be called while
            // the sender still waits.
            const bool also = alsoWaitFor();
            return also && !sender.Running();
        }, deadline);
        if (!done || !sender.Wait(status))
            return -1;
        // WEXITSTATUS means something only after a normal exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Declared first and so destroyed last: the temporary directory outlasts the singleton and the
    // loop. The activator comes after the loop because it must let go of it before the loop is
    // deleted.
    kxtest::SystemTestEnvironment m_Env;
    kxtest::SingletonScope<PathManager> m_Paths;
    std::unique_ptr<wxEventLoopBase> m_pLoop;
    wxEventLoopActivator m_Active;
};

TEST_F(IPCTest, ServiceNames)
{
    // An empty name selects the default, which is the single-instance lock file's path with ".ipc"
    // added.
    IPCServer byDefault(L"");
    EXPECT_EQ(Toolkit::PosixSingleApplicationInstance::GetDefaultLockFilePath() + L".ipc",
              byDefault.GetServiceName());
    // The same path spelled out from its parts, so that an error shared by both functions would
    // still show.
    EXPECT_EQ(m_Env.Tmp().WPath() + L"/" + std::wstring(m_Paths->m_strInstanceName) + L".ipc", byDefault.GetServiceName());
    IPCServer named(L"/some/where.ipc");
    EXPECT_EQ(L"/some/where.ipc", named.GetServiceName());
}

TEST_F(IPCTest, ConnectWithoutAServerFails)
{
    EXPECT_FALSE(IPCClient::Connect(m_Env.Tmp().WFile("nobody.ipc"), L"IPC_ACTIVATE"));
}

TEST_F(IPCTest, CommandsReachTheListenersInOrderOncePerCall)
{
    IPCServer server(m_Env.Tmp().WFile("app.ipc"));
    std::vector<std::wstring> record;
    server.AddListener(IPCServer::ListenerPtr(new RecordingListener(&record, L"a")));
    server.AddListener(IPCServer::ListenerPtr(new RecordingListener(&record, L"b")));
    ASSERT_TRUE(server.Run());

    struct stat st;
    // lstat, not stat, so that a symbolic link to a socket would not pass.
    ASSERT_EQ(0, lstat(m_Env.Tmp().File("app.ipc").c_str(), &st));
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // 077 covers all group and other bits: mode 0700 leaves 0, while 0755 would leave 055 and
    // fail.
    EXPECT_EQ(0u, st.st_mode & 077) << "only this user may connect";

    // Two listeners make two entries for a command, so the loop turns until both are in as well as
    // until the sender has ended.
    EXPECT_EQ(0, SendFromAnotherProcess(server.GetServiceName(), "IPC_ACTIVATE", [&] { return record.size() >= 2; }));
    EXPECT_EQ((std::vector<std::wstring>{L"a:IPC_ACTIVATE", L"b:IPC_ACTIVATE"}), record);
    // The two UTF-8 bytes c3 a9 must arrive as the one character U+00E9. The record still holds
    // the first two entries, hence 4.
    EXPECT_EQ(0, SendFromAnotherProcess(server.GetServiceName(), "OTHER \xc3\xa9", [&] { return record.size() >= 4; }));
    EXPECT_EQ((std::vector<std::wstring>{L"a:IPC_ACTIVATE", L"b:IPC_ACTIVATE", L"a:OTHER \u00e9", L"b:OTHER \u00e9"}),
              record);
}

// A local socket that takes connections into its queue but whose owner
// never answers: a running instance that is stopped or hung.
class SilentService
{
public:
    explicit SilentService(const std::string& path)
    {
        // Non-blocking, because Accept() is called from the turning event loop and must return at
        // once when nobody has connected.
        m_nListener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        // Each step runs only if the one before it succeeded; the test asks Listening() before it
        // starts a sender.
        m_bListening = m_nListener >= 0 &&
                       bind(m_nListener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       listen(m_nListener, 4) == 0;
    }
    ~SilentService()
    {
        // Accepted connections stay open until here. Closing one earlier would show the sender an
        // end of stream, which is an answer of a kind.
        for (int fd : m_Accepted)
            close(fd);
        if (m_nListener >= 0)
            close(m_nListener);
    }
    bool Listening() const { return m_bListening; }
    // Takes what connected (and reads nothing of it); false while nothing
    // did.
    bool Accept()
    {
        const int fd = accept4(m_nListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            m_Accepted.push_back(fd);
        // Stays true once a connection was taken, so it can be asked again after the loop has
        // ended.
        return !m_Accepted.empty();
    }

    // A copy would close the same descriptors a second time.
    SilentService(const SilentService&) = delete;
    SilentService& operator=(const SilentService&) = delete;

private:
    int m_nListener = -1;
    bool m_bListening = false;
    std::vector<int> m_Accepted;
};

// A service that never answers is no answer: the sender gives up within a
// few seconds instead of waiting for the socket's own time-out.
TEST_F(IPCTest, ConnectToAServiceThatNeverAnswersFailsInTime)
{
    struct Case
    {
        const char* name;
        bool accepts; // false: the connection waits in the queue
    };
    for (const Case& c : {Case{"stopped: never accepted", false}, Case{"hung: accepted, never answered", true}}) {
        SCOPED_TRACE(c.name);
        // Each case has its own path: the socket file stays behind when a SilentService ends, and
        // bind fails on a path that exists.
        const std::string path = m_Env.Tmp().File(std::string(c.accepts ? "hung" : "stopped") + ".ipc");
        SilentService service(path);
        ASSERT_TRUE(service.Listening());
        // Expects exactly 1, the sender's own report of failure; -1 would mean that it was still
        // running after 20 seconds. In the "stopped" case connect still succeeds, since the kernel
        // completes it from the listen queue without an accept.
        EXPECT_EQ(1, SendFromAnotherProcess(
                         Toolkit::UTF8::ToUNICODE(TString<char>(path.c_str())), "IPC_ACTIVATE",
                         [&] { return !c.accepts || service.Accept(); }, std::chrono::milliseconds(20000)))
            << "the sender did not end, or did not fail";
        // Without this check the hung case could pass with a sender that failed before it ever
        // connected.
        if (c.accepts) {
            EXPECT_TRUE(service.Accept()) << "the sender never connected";
        }
    }
}

TEST_F(IPCTest, ServerWithoutListenersStillAnswers)
{
    IPCServer server(m_Env.Tmp().WFile("app.ipc"));
    ASSERT_TRUE(server.Run());
    // There is no listener to leave a trace, so the sender's exit code 0 is the only sign of the
    // answer.
    EXPECT_EQ(0, SendFromAnotherProcess(server.GetServiceName(), "IPC_ACTIVATE"));
}

TEST_F(IPCTest, DestroyedServerStopsListening)
{
    {
        IPCServer server(m_Env.Tmp().WFile("app.ipc"));
        ASSERT_TRUE(server.Run());
    }
    // The socket file must go too, not just the descriptor.
    EXPECT_FALSE(PathManager::Exists(m_Env.Tmp().WFile("app.ipc")));
    EXPECT_EQ(1, SendFromAnotherProcess(m_Env.Tmp().WFile("app.ipc"), "IPC_ACTIVATE"));
}

TEST_F(IPCTest, RunFailsWhereNoSocketCanBeMade)
{
    // The directory "missing" is never created, so there is no place for the socket file.
    IPCServer server(m_Env.Tmp().WFile("missing/app.ipc"));
    EXPECT_FALSE(server.Run());
}

// The listening socket, found among this process's descriptors by its path.
int ListeningSocket(const std::string& path)
{
    // getsockname fails for numbers that are closed or are no sockets, so those are passed over.
    // Connections accepted from a listener carry its path as well, so the result is certain only
    // before a client has connected.
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_un address = {};
        socklen_t size = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 && address.sun_family == AF_UNIX &&
            path == address.sun_path)
            return fd;
    }
    return -1;
}

// A restarted instance or an installer started from here may not hold the
// socket: it is close-on-exec.
TEST_F(IPCTest, ListeningSocketIsCloseOnExec)
{
    IPCServer server(m_Env.Tmp().WFile("app.ipc"));
    ASSERT_TRUE(server.Run());
    const int fd = ListeningSocket(m_Env.Tmp().File("app.ipc"));
    ASSERT_GE(fd, 0);
    // F_GETFD reads the descriptor's flags; F_GETFL would give the status flags, which do not hold
    // FD_CLOEXEC.
    EXPECT_NE(0, fcntl(fd, F_GETFD) & FD_CLOEXEC);
}

TEST_F(IPCTest, PeerOfTheSameUserOnly)
{
    int pair[2];
    // Both ends of a socketpair are made by this process, so the peer is the same user.
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, pair));
    EXPECT_TRUE(IPCServer::IsPeerOfSameUser(pair[0]));
    close(pair[0]);
    close(pair[1]);
    // Where the peer cannot be determined, the answer has to be no.
    EXPECT_FALSE(IPCServer::IsPeerOfSameUser(-1));

    // Only root can become another user, so for other users the test ends here.
    if (geteuid() != 0)
        return;
    // A client of another user on a socket that lets it in.
    ASSERT_EQ(0, chmod(m_Env.Tmp().Path().c_str(), 0755));
    const std::string path = m_Env.Tmp().File("open.sock");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address));
    // Connecting needs write permission on the socket file, and the umask may have taken that away
    // at bind. The directory was opened above for the same reason.
    ASSERT_EQ(0, chmod(path.c_str(), 0777));
    ASSERT_EQ(0, listen(listener, 1));
    // Forked after listen, so the child's connect cannot come too early and be refused.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. _exit keeps the child from running the test program's exit handlers.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(3);
        char c;
        // Holds the connection open while the parent examines it; read returns 0 once the parent
        // closes its end.
        while (read(s, &c, 1) > 0) {
        }
        _exit(0);
    }
    const int accepted = accept(listener, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    EXPECT_FALSE(IPCServer::IsPeerOfSameUser(accepted));
    // Must come before waitpid, as the child ends only when this connection closes.
    close(accepted);
    close(listener);
    int status = 0;
    waitpid(child, &status, 0);
    // 2 would mean that the child could not change its user, 3 that it could not connect; in
    // neither case was another user's connection examined.
    EXPECT_EQ(0, WEXITSTATUS(status));
}

TEST_F(IPCTest, ListenerList)
{
    kxtest::ListenerListCheck<IPCServer, IPCConnectionEvent> check;
    const std::wstring service = m_Env.Tmp().WFile("check.ipc");
    check.makeSender = [service] { return std::unique_ptr<IPCServer>(new IPCServer(service)); };
    check.makeListener = [](std::function<void()> onCall) {
        return IPCServer::ListenerPtr(new CallingListener(onCall));
    };
    // Calls the listeners directly. The servers made here are not run, so no socket and no second
    // process take part.
    check.send = [](IPCServer& s) { s.SendExecuteEvent(L"IPC_ACTIVATE"); };
    check.Run();
}

} // namespace
