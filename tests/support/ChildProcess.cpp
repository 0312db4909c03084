#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>

extern char** environ;

namespace kxtest {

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

    const pid_t pid = fork();
    if (pid == 0) {
        if (outFd >= 0) {
            dup2(outFd, 1);
            dup2(outFd, 2);
        }
        dup2(stdinPipe ? pipeFds[0] : nullIn, 0);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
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
    return true;
}

bool ChildProcess::Running()
{
    if (m_Pid <= 0 || m_bReaped)
        return false;
    const pid_t r = waitpid(m_Pid, &m_nStatus, WNOHANG);
    if (r == m_Pid) {
        m_bReaped = true;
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
    kill(m_Pid, SIGKILL);
    int status = 0;
    while (waitpid(m_Pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_nStatus = status;
    m_bReaped = true;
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
