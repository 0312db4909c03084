#include "connection/LinuxPPPConnection/DialupChild.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Connection {

namespace {

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

std::vector<char*> ArgvOf(const DialupCommand& command)
{
    std::vector<char*> argv;
    for (const std::string& a : command.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// In the forked child: only async-signal-safe calls until exec.
[[noreturn]] void ExecChild(const char* program, char* const* argv, int input, int output, int outputStream)
{
    // dup2 onto the same number keeps close-on-exec: clear it then.
    if (input == 0)
        ::fcntl(0, F_SETFD, 0);
    else if (input > 0 && ::dup2(input, 0) < 0)
        ::_exit(126);
    if (output == outputStream)
        ::fcntl(output, F_SETFD, 0);
    else if (output >= 0 && ::dup2(output, outputStream) < 0)
        ::_exit(126);
    if (::close_range(3, ~0U, 0) != 0) {
        for (int fd = 3; fd < 1024; ++fd)
            ::close(fd);
    }
    ::execv(program, argv);
    ::_exit(126);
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
            Signal(SIGKILL);
        m_pWatcher = Toolkit::smart_ptr<WaitProcess>();  // joins once the child has ended
        Reap();
    }
    CloseFd(m_nOutput);
    CloseFd(m_nOutputWrite);
}

bool DialupChild::Start(const DialupCommand& command, int outputStream, const std::string& input)
{
    if (m_nPid != 0 || command.argv.empty() || (outputStream != 1 && outputStream != 2) || input.size() >= PIPE_BUF)
        return false;
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    // Short enough to fit the pipe at once: the child reads it, then end of file.
    bool written = input.empty() || ::write(in[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
    ::close(in[1]);
    std::vector<char*> argv = ArgvOf(command);
    const pid_t pid = written ? ::fork() : -1;
    if (pid == 0)
        ExecChild(command.program.c_str(), argv.data(), in[0], out[1], outputStream);
    ::close(in[0]);
    if (pid < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    Toolkit::MutexLocker lock(m_Lock);
    m_nPid = pid;
    m_nOutput = out[0];
    m_nOutputWrite = out[1];
    // The end is only noted: the child stays a zombie, its id reserved,
    // until Reap.
    m_pWatcher = Toolkit::smart_ptr<WaitProcess>(new WaitProcess(pid, false));
    if (!m_pWatcher->Run()) {
        // No watcher: wait for the end here so that nothing is left behind.
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_bReaped = true;
        return false;
    }
    return true;
}

bool DialupChild::HasEnded() const
{
    Toolkit::MutexLocker lock(m_Lock);
    if (m_nPid <= 0)
        return false;
    return m_bReaped || m_pWatcher.IsNull() || !m_pWatcher->IsRunning();
}

bool DialupChild::WaitEnded(unsigned int milliseconds) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (HasEnded())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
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

bool DialupChild::Signal(int signal)
{
    Toolkit::MutexLocker lock(m_Lock);
    if (m_nPid <= 0 || m_bReaped)
        return false;
    if (m_bThroughSudo)
        return RunDialupHelper(SudoKillCommand(m_Programs, signal, m_nPid), 10000) == 0;
    return ::kill(m_nPid, signal) == 0;
}

void DialupChild::Reap()
{
    Toolkit::MutexLocker lock(m_Lock);
    if (m_nPid <= 0 || m_bReaped)
        return;
    int status = 0;
    while (::waitpid(m_nPid, &status, 0) < 0 && errno == EINTR) {
    }
    m_bReaped = true;
    CloseFd(m_nOutput);
    CloseFd(m_nOutputWrite);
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
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0 && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace Connection
