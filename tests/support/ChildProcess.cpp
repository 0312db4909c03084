#include "support/ChildProcess.h"

#include "support/Vfork.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>

extern char** environ;

namespace kxtest {

namespace {

// The process groups to kill once this process is gone. A process of its
// own holds the list: the far end of a socket that only this process (and
// copies of it forked without exec) holds open, so it reads the end of the
// file when the last of them ended, whatever ended it. Not a death signal
// of the child: that one fires when the thread that forked it ends.
class GroupWatchdog
{
public:
    static GroupWatchdog& Get()
    {
        // Never destroyed: the socket stays open until this process ends.
        static GroupWatchdog* s_pWatchdog = new GroupWatchdog;
        return *s_pWatchdog;
    }
    void Watch(pid_t group) { Send('+', group); }
    void Forget(pid_t group) { Send('-', group); }

private:
    struct Message
    {
        char op;
        pid_t group;
    };
    static constexpr size_t c_uMaxGroups = 4096;

    GroupWatchdog() { Start(); }

    void Send(char op, pid_t group)
    {
        Message message = {};
        message.op = op;
        message.group = group;
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_nSocket >= 0)
            while (send(m_nSocket, &message, sizeof message, MSG_NOSIGNAL) < 0 && errno == EINTR) {
            }
    }

    // Fork twice, so the watchdog is nobody's child here; without a fork
    // (a process limit) children go unwatched.
    void Start()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        const int nullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
        const pid_t middle = fork();
        if (middle == 0) {
            if (fork() == 0)
                Run(ends[0], ends[1], nullFd);
            _exit(0);
        }
        close(ends[0]);
        if (nullFd >= 0)
            close(nullFd);
        int status = 0;
        while (middle > 0 && waitpid(middle, &status, 0) < 0 && errno == EINTR) {
        }
        if (middle < 0) {
            close(ends[1]);
            return;
        }
        m_nSocket = ends[1];
    }

    // In the watchdog, a copy of a threaded process: system calls only.
    [[noreturn]] static void Run(int in, int out, int nullFd)
    {
        // Out of the test's session: a terminal's interrupt goes to the
        // test, not to the one that cleans up after it.
        setsid();
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGPIPE})
            sigaction(sig, &ignore, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // Nothing of the test's stays open here: CTest waits for the end of
        // its output, and the socket's other end must close with the test.
        if (nullFd >= 0) {
            dup2(nullFd, 0);
            dup2(nullFd, 1);
            dup2(nullFd, 2);
        }
        if (dup2(in, 3) < 0)
            _exit(1);
        if (syscall(SYS_close_range, 4U, ~0U, 0U) != 0)
            for (int fd = 4; fd < 4096; ++fd)
                close(fd);
        (void)out;
        pid_t groups[c_uMaxGroups];
        size_t count = 0;
        for (;;) {
            Message message;
            const ssize_t n = recv(3, &message, sizeof message, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n != static_cast<ssize_t>(sizeof message))
                break;
            if (message.op == '+' && count < c_uMaxGroups) {
                groups[count++] = message.group;
            } else if (message.op == '-') {
                for (size_t i = 0; i < count; ++i)
                    if (groups[i] == message.group) {
                        groups[i] = groups[--count];
                        break;
                    }
            }
        }
        for (size_t i = 0; i < count; ++i)
            kill(-groups[i], SIGKILL);
        _exit(0);
    }

    std::mutex m_Mutex;
    int m_nSocket = -1;
};

} // namespace

ChildProcess::~ChildProcess()
{
    CloseStdin();
    if (m_Pid > 0 && !m_bReaped)
        Kill();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                         const std::string& outputFile, bool stdinPipe)
{
    if (argv.empty() || (m_Pid > 0 && !m_bReaped))
        return false;
    // Built before fork: the child only calls async-signal-safe functions.
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq)
            merged[std::string(static_cast<const char*>(*e), eq)] = eq + 1;
    }
    for (const auto& kv : env) {
        if (kv.second.empty())
            merged.erase(kv.first);
        else
            merged[kv.first] = kv.second;
    }
    std::vector<std::string> envTexts;
    for (const auto& kv : merged)
        envTexts.push_back(kv.first + "=" + kv.second);
    std::vector<char*> envp, args;
    for (auto& t : envTexts)
        envp.push_back(&t[0]);
    envp.push_back(nullptr);
    std::vector<std::string> argTexts(argv);
    for (auto& a : argTexts)
        args.push_back(&a[0]);
    args.push_back(nullptr);

    const std::string out = outputFile.empty() ? std::string("/dev/null") : outputFile;
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    int pipeFds[2] = {-1, -1};
    if (stdinPipe && pipe2(pipeFds, O_CLOEXEC) != 0) {
        if (outFd >= 0)
            close(outFd);
        return false;
    }
    const int nullIn = stdinPipe ? -1 : open("/dev/null", O_RDONLY | O_CLOEXEC);

    const bool ownGroup = m_bEndWithThisProcess;
    if (ownGroup)
        GroupWatchdog::Get();
    pid_t pid = -1;
    {
        // The child only sets its group and descriptors and execs.
        VforkSignals signals;
        pid = vfork();
        if (pid == 0) {
            signals.InChild();
            if (ownGroup)
                setpgid(0, 0);
            if (outFd >= 0) {
                dup2(outFd, 1);
                dup2(outFd, 2);
            }
            dup2(stdinPipe ? pipeFds[0] : nullIn, 0);
            execvpe(args[0], args.data(), envp.data());
            _exit(127);
        }
    }
    if (outFd >= 0)
        close(outFd);
    if (nullIn >= 0)
        close(nullIn);
    if (stdinPipe) {
        close(pipeFds[0]);
        m_nStdin = pipeFds[1];
    }
    if (pid < 0) {
        CloseStdin();
        return false;
    }
    m_Pid = pid;
    m_bReaped = false;
    m_bOwnGroup = ownGroup;
    if (ownGroup) {
        // Whichever of the two comes first: the group exists before the
        // watchdog hears of it.
        setpgid(pid, pid);
        GroupWatchdog::Get().Watch(pid);
    }
    return true;
}

// What the child left running in its group outlives it (a program that
// restarted itself): only Kill() ends the group. Nor is the group watched
// any longer, as its number may come to another process once its last
// member ended.
void ChildProcess::Reaped()
{
    m_bReaped = true;
    if (m_bOwnGroup)
        GroupWatchdog::Get().Forget(m_Pid);
}

bool ChildProcess::Running()
{
    if (m_Pid <= 0 || m_bReaped)
        return false;
    const pid_t r = waitpid(m_Pid, &m_nStatus, WNOHANG);
    if (r == m_Pid) {
        Reaped();
        return false;
    }
    return true;
}

bool ChildProcess::Wait(int& status, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + Patient(deadline);
    while (Running()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!m_bReaped)
        return false;
    status = m_nStatus;
    return true;
}

int ChildProcess::WaitExitCode(std::chrono::milliseconds deadline)
{
    int status = 0;
    if (!Wait(status, deadline))
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Signal(int signal)
{
    if (m_Pid > 0 && !m_bReaped)
        kill(m_Pid, signal);
}

void ChildProcess::Kill()
{
    if (m_Pid <= 0 || m_bReaped)
        return;
    if (m_bOwnGroup)
        kill(-m_Pid, SIGKILL);
    kill(m_Pid, SIGKILL);
    int status = 0;
    while (waitpid(m_Pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_nStatus = status;
    Reaped();
}

void ChildProcess::CloseStdin()
{
    if (m_nStdin >= 0) {
        close(m_nStdin);
        m_nStdin = -1;
    }
}

bool ForbidNewProcesses()
{
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return false;
    rlimit none = {0, 0};
    return setrlimit(RLIMIT_NPROC, &none) == 0;
}

std::map<pid_t, pid_t> ProcessParents()
{
    std::map<pid_t, pid_t> parents;
    for (const std::string& entry : ListFolder("/proc")) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry.c_str()));
        if (pid <= 0)
            continue;
        // "pid (name) state ppid ...": the name may hold blanks.
        const std::string stat = ReadFile("/proc/" + entry + "/stat");
        const size_t close = stat.rfind(')');
        char state = 0;
        int parent = 0;
        if (close != std::string::npos && sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2)
            parents[pid] = static_cast<pid_t>(parent);
    }
    return parents;
}

} // namespace kxtest
