#include "connection/LinuxPPPConnection/DialupChild.h"

#include "toolkit/core/ILogger.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Connection {

namespace {

// Bounds of the waits that have no caller's bound: a "sudo -n kill", and a
// killed child before it is left unreaped.
const unsigned int c_uHelperWaitMs = 10000;
const unsigned int c_uKilledWaitMs = 5000;
// Without pidfds an end is looked for this often.
const int c_nFallbackPollMs = 10;

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Null-ended pointers into `items`, which must outlive them.
std::vector<char*> PointersOf(const std::vector<std::string>& items)
{
    std::vector<char*> pointers;
    for (const std::string& a : items)
        pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<char*> ArgvOf(const DialupCommand& command)
{
    return PointersOf(command.argv);
}

// The caller's environment with the messages' language set to C: the
// variables that choose it (LANGUAGE before LC_ALL before LC_MESSAGES) go.
std::vector<std::string> PlainMessagesEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "LANGUAGE" && name != "LC_ALL" && name != "LC_MESSAGES")
            env.push_back(entry);
    }
    env.push_back("LC_MESSAGES=C");
    return env;
}

// In the forked child: ends it with 126, after writing errno to `errorFd`
// (when there is one) for the parent to tell why.
[[noreturn]] void FailChild(int errorFd)
{
    const int error = errno;
    if (errorFd >= 0) {
        ssize_t written;
        do
            written = ::write(errorFd, &error, sizeof error);
        while (written < 0 && errno == EINTR);
    }
    ::_exit(126);
}

// In the forked child: only async-signal-safe calls until exec. `errorFd`
// (close-on-exec, or -1) is kept as descriptor 3 until the exec closes it.
[[noreturn]] void ExecChild(const char* program, char* const* argv, int input, int output, int outputStream,
                            bool bothStreams = false, char* const* envp = nullptr, int errorFd = -1)
{
    // dup2 onto the same number keeps close-on-exec: clear it then.
    if (input == 0)
        ::fcntl(0, F_SETFD, 0);
    else if (input > 0 && ::dup2(input, 0) < 0)
        FailChild(errorFd);
    if (output == outputStream)
        ::fcntl(output, F_SETFD, 0);
    else if (output >= 0 && ::dup2(output, outputStream) < 0)
        FailChild(errorFd);
    if (bothStreams && output >= 0 && ::dup2(outputStream, 3 - outputStream) < 0)
        FailChild(errorFd);
    unsigned int firstToClose = 3;
    if (errorFd > 2) {
        if (errorFd != 3 && ::dup2(errorFd, 3) < 0)
            FailChild(errorFd);
        errorFd = 3;
        ::fcntl(errorFd, F_SETFD, FD_CLOEXEC);
        firstToClose = 4;
    } else {
        errorFd = -1;
    }
    if (::close_range(firstToClose, ~0U, 0) != 0) {
        for (int fd = static_cast<int>(firstToClose); fd < 1024; ++fd)
            ::close(fd);
    }
    if (envp)
        ::execve(program, argv, envp);
    else
        ::execv(program, argv);
    FailChild(errorFd);
}

// In the parent: the errno a child wrote before it ended instead of its
// exec; 0 once the exec closed the pipe.
int ReadExecError(int fd)
{
    int error = 0;
    ssize_t n;
    do
        n = ::read(fd, &error, sizeof error);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

} // namespace

DialupChild::DialupChild(const DialupPrograms& programs, bool throughSudo)
    : m_Programs(programs), m_bThroughSudo(throughSudo)
{
}

DialupChild::~DialupChild()
{
    if (m_nPid > 0 && !m_bReaped) {
        if (!HasEnded())
            Kill();
        if (!WaitEnded(c_uKilledWaitMs) || !Reap())
            KX_LOG_ERROR("Dial-up program " << m_nPid << " still runs; it is left unreaped");
    }
    CloseFd(m_nOutput);
    CloseFd(m_nOutputWrite);
}

bool DialupChild::Start(const DialupCommand& command, int outputStream, const std::string& input, bool bothStreams)
{
    if (m_nPid != 0 || command.argv.empty() || (outputStream != 1 && outputStream != 2) || input.size() >= PIPE_BUF)
        return false;
    int in[2];
    int out[2];
    int exec[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    if (::pipe2(exec, O_CLOEXEC) != 0) {
        for (int fd : {in[0], in[1], out[0], out[1]})
            ::close(fd);
        return false;
    }
    // Short enough to fit the pipe at once: the child reads it, then end of file.
    bool written = input.empty() || ::write(in[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
    ::close(in[1]);
    std::vector<char*> argv = ArgvOf(command);
    const std::vector<std::string> env =
        command.plainMessages ? PlainMessagesEnvironment() : std::vector<std::string>();
    std::vector<char*> envp = PointersOf(env);
    const pid_t pid = written ? ::fork() : -1;
    if (pid == 0)
        ExecChild(command.program.c_str(), argv.data(), in[0], out[1], outputStream, bothStreams,
                  command.plainMessages ? envp.data() : nullptr, exec[1]);
    ::close(in[0]);
    ::close(exec[1]);
    // Blocks only until the child's exec (or its failure): at once.
    const int execError = pid > 0 ? ReadExecError(exec[0]) : 0;
    ::close(exec[0]);
    if (pid < 0 || execError != 0) {
        ::close(out[0]);
        ::close(out[1]);
        if (pid > 0) {
            // It ends right after telling: nothing of it is left.
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            m_nStartError = execError;
        }
        return false;
    }
    Toolkit::MutexLocker lock(m_Lock);
    m_nPid = pid;
    m_nOutput = out[0];
    m_nOutputWrite = out[1];
    // Our own unreaped child: it exists until reaped, so this cannot fail
    // but for a lack of descriptors, and then the fallback serves.
    m_Child.Open(pid);
    return true;
}

int DialupChild::ProgramPid() const
{
    Toolkit::MutexLocker lock(m_Lock);
    if (!m_bThroughSudo)
        return m_nPid;
    return m_Program.Pid();
}

bool DialupChild::HasEnded() const
{
    if (m_nPid <= 0)
        return false;
    return m_Child.Ended();
}

bool DialupChild::WaitEnded(unsigned int milliseconds) const
{
    return WaitFor(false, milliseconds);
}

bool DialupChild::IsGone() const
{
    if (m_nPid <= 0)
        return false;
    Toolkit::MutexLocker lock(m_Lock);
    return m_Child.Ended() && m_Program.Ended();
}

bool DialupChild::WaitGone(unsigned int milliseconds) const
{
    return WaitFor(true, milliseconds);
}

bool DialupChild::WaitFor(bool programToo, unsigned int milliseconds) const
{
    if (m_nPid <= 0)
        return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        pollfd fds[2];
        nfds_t count = 0;
        bool fallback = false;
        {
            Toolkit::MutexLocker lock(m_Lock);
            for (const detail::ProcessHandle* h : {&m_Child, programToo ? &m_Program : nullptr}) {
                if (!h || h->Ended())
                    continue;
                if (h->Fd() < 0)
                    fallback = true;
                else
                    fds[count++] = pollfd{h->Fd(), POLLIN, 0};
            }
        }
        if (count == 0 && !fallback)
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return false;
        int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()) + 1;
        if (fallback && wait > c_nFallbackPollMs)
            wait = c_nFallbackPollMs;
        if (count > 0)
            ::poll(fds, count, wait);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
}

int DialupChild::ReadByte(unsigned char& byte, int microseconds)
{
    if (m_nOutput < 0)
        return -1;
    pollfd p{m_nOutput, POLLIN, 0};
    timespec wait{0, static_cast<long>(microseconds) * 1000};
    const int ready = ::ppoll(&p, 1, &wait, nullptr);
    if (ready <= 0)
        return ready == 0 || errno == EINTR ? 0 : -1;
    const ssize_t n = ::read(m_nOutput, &byte, 1);
    if (n == 1)
        return 1;
    return n < 0 && (errno == EINTR || errno == EAGAIN) ? 0 : -1;
}

bool DialupChild::FindProgram()
{
    Toolkit::MutexLocker lock(m_Lock);
    return FindProgramLocked();
}

bool DialupChild::FindProgramLocked()
{
    if (!m_bThroughSudo)
        return m_nPid > 0;
    if (m_Program.IsOpen())
        return true;
    if (m_nPid <= 0 || m_bReaped || m_Child.Ended())
        return false;
    const int program = detail::ProgramBelowSudoIn(detail::ReadProcessTable(), m_nPid);
    return program > 0 && m_Program.Open(program);
}

bool DialupChild::SignalPids(int signal, const std::vector<int>& pids)
{
    if (pids.empty())
        return false;
    if (m_bThroughSudo)
        return RunDialupHelper(SudoKillCommand(m_Programs, signal, pids), c_uHelperWaitMs) == 0;
    bool sent = false;
    for (int pid : pids)
        sent = ::kill(pid, signal) == 0 || sent;
    return sent;
}

bool DialupChild::Signal(int signal)
{
    Toolkit::MutexLocker lock(m_Lock);
    if (m_nPid <= 0 || m_bReaped)
        return false;
    FindProgramLocked();
    if (m_bThroughSudo && m_Program.IsOpen() && !m_Program.Ended())
        return SignalPids(signal, {m_Program.Pid()});
    if (m_Child.Ended())
        return false;
    // Before sudo has started the program, sudo passes the signal on.
    return SignalPids(signal, {m_nPid});
}

bool DialupChild::Kill()
{
    Toolkit::MutexLocker lock(m_Lock);
    if (m_nPid <= 0 || m_bReaped)
        return false;
    FindProgramLocked();
    std::vector<int> targets;
    if (!m_bThroughSudo) {
        if (!m_Child.Ended())
            targets.push_back(m_nPid);
        const std::vector<int> below = detail::DescendantsIn(detail::ReadProcessTable(), m_nPid);
        targets.insert(targets.end(), below.begin(), below.end());
    } else if (m_Program.IsOpen()) {
        if (!m_Program.Ended())
            targets.push_back(m_Program.Pid());
        const std::vector<int> below = detail::DescendantsIn(detail::ReadProcessTable(), m_Program.Pid());
        targets.insert(targets.end(), below.begin(), below.end());
    } else {
        // No program found: whatever sudo runs, or sudo itself.
        targets = detail::DescendantsIn(detail::ReadProcessTable(), m_nPid);
        if (targets.empty() && !m_Child.Ended())
            targets.push_back(m_nPid);
    }
    return SignalPids(SIGKILL, targets);
}

bool DialupChild::Reap()
{
    Toolkit::MutexLocker lock(m_Lock);
    if (m_nPid <= 0)
        return false;
    if (m_bReaped)
        return true;
    if (!m_Child.Ended())
        return false;
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(m_nPid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    // 0 cannot come for an ended child; anything else leaves nothing to wait for.
    m_bReaped = r != 0;
    if (r == m_nPid && WIFEXITED(status))
        m_nExitStatus = WEXITSTATUS(status);
    if (m_bReaped) {
        CloseFd(m_nOutput);
        CloseFd(m_nOutputWrite);
    }
    return m_bReaped;
}

int DialupChild::StartError() const
{
    Toolkit::MutexLocker lock(m_Lock);
    return m_nStartError;
}

int DialupChild::ExitStatus() const
{
    Toolkit::MutexLocker lock(m_Lock);
    return m_nExitStatus;
}

int RunDialupHelper(const DialupCommand& command, unsigned int milliseconds)
{
    if (command.argv.empty())
        return -1;
    std::vector<char*> argv = ArgvOf(command);
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0)
        ExecChild(command.program.c_str(), argv.data(), devNull, devNull, 1);
    if (devNull >= 0)
        ::close(devNull);
    if (pid < 0)
        return -1;
    detail::ProcessHandle helper;
    helper.Open(pid);
    int status = 0;
    bool lost = false;
    const auto wait = [&](unsigned int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid)
                return true;
            if (r < 0 && errno != EINTR) {
                lost = true;  // nothing left to wait for
                return true;
            }
            const auto now = std::chrono::steady_clock::now();
            if (now >= end)
                return false;
            const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()) + 1;
            if (helper.Fd() >= 0) {
                pollfd p{helper.Fd(), POLLIN, 0};
                ::poll(&p, 1, left);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, c_nFallbackPollMs)));
            }
        }
    };
    if (wait(milliseconds))
        return !lost && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::kill(pid, SIGKILL);
    if (!wait(c_uKilledWaitMs))
        KX_LOG_ERROR("Helper " << command.argv.front().c_str() << " (" << pid << ") did not end on SIGKILL; left unreaped");
    return -1;
}

} // namespace Connection
