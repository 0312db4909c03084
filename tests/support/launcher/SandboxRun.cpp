// kx_sandbox_run: runs a program beside the scripted modem, as the tests'
// detection sandbox shows it, for someone without a modem (scripts/run
// --scripted-modem).
//
//   kx_sandbox_run PROGRAM [ARGUMENT...]
//
// Outside, it starts itself again in a private mount namespace: through
// `unshare -m` as root, else (or where that is refused) through
// `unshare -r -m` (a user namespace of its own, where the machine allows
// them). Inside, it mounts the fake cdc_acm sysfs tree on /sys and a
// private /dev (Sandbox), plays the scripted modem on a pseudo-terminal
// behind /dev/ttyACM0 and runs PROGRAM as its child. Nothing of the host's
// /sys or /dev changes; the copies go with the namespace.
//
// Both sides pass SIGTERM, SIGINT and SIGHUP on to their child and end
// with its status (128 + the signal when a signal ended it). Exit 2, with
// a message, when no private mount namespace can be made here.
//
// One thread waits for signals and the child's end (sigwaitinfo); the
// modem's own threads run inside, all with those signals blocked.
#include "support/Sandbox.h"
#include "support/ScriptedModem.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Set in the namespace's environment by the outer side ("<fd>:<pid>"): the
// inner side writes one byte to that descriptor once the sandbox stands,
// and ends with the process `pid`.
const char* const c_szReadyFd = "KX_SANDBOX_READY_FD";
const int c_nNoNamespace = 2;
// The sandbox's exit when it may not mount (Sandbox.h).
const int c_nMountRefused = 77;

const int c_aForwarded[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t WaitedSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int s : c_aForwarded)
        sigaddset(&set, s);
    sigaddset(&set, SIGCHLD);
    return set;
}

// posix_spawnp, safe beside the modem's threads, with the signals this
// process blocks given back to the child. -1 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults = WaitedSignals();
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        fprintf(stderr, "kx_sandbox_run: cannot start %s: %s\n", args[0], strerror(rc));
        return -1;
    }
    return pid;
}

// Passes the forwarded signals on to `child` until it ends (as long as it
// runs: a program with a display runs until its window is closed). Its
// exit code, or 128 + the signal that ended it.
int WaitForwarding(pid_t child)
{
    const sigset_t set = WaitedSignals();
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0 && errno != EINTR)
            return 1;
        siginfo_t info;
        const int sig = sigwaitinfo(&set, &info);
        if (sig > 0 && sig != SIGCHLD)
            kill(child, sig);
    }
}

std::vector<std::string> Arguments(int argc, char** argv, int first)
{
    return std::vector<std::string>(argv + first, argv + argc);
}

// One try of the outer side: this launcher again under `unshare <form>`.
// The inner side's status; `stood` once the sandbox was made.
int TryNamespace(const std::vector<std::string>& form, const std::string& self, const std::vector<std::string>& rest,
                 bool& stood)
{
    stood = false;
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0 || fcntl(ready[1], F_SETFD, 0) != 0) {
        perror("kx_sandbox_run: pipe");
        return 1;
    }
    setenv(c_szReadyFd, (std::to_string(ready[1]) + ":" + std::to_string(getpid())).c_str(), 1);
    std::vector<std::string> command{"unshare"};
    command.insert(command.end(), form.begin(), form.end());
    for (const char* a : {"--propagation", "private"})
        command.push_back(a);
    command.push_back(self);
    command.insert(command.end(), rest.begin(), rest.end());

    const pid_t child = Spawn(command);
    close(ready[1]);
    const int code = child > 0 ? WaitForwarding(child) : 1;
    char byte = 0;
    stood = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    return code;
}

// The outer side: as root a mount namespace, else (or where root may not
// make one: a container without the right) a user namespace of its own.
int Outside(int argc, char** argv)
{
    char self[4096] = {0};
    if (readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0) {
        perror("kx_sandbox_run: /proc/self/exe");
        return 1;
    }
    std::vector<std::vector<std::string>> forms;
    if (geteuid() == 0)
        forms.push_back({"-m"});
    forms.push_back({"-r", "-m"});
    for (const std::vector<std::string>& form : forms) {
        bool stood = false;
        const int code = TryNamespace(form, self, Arguments(argc, argv, 1), stood);
        if (stood)
            return code;
        // unshare's own refusal ends it with 1, a refused mount the
        // sandbox with 77; anything else is said above.
        if (code != 1 && code != c_nMountRefused) {
            fprintf(stderr, "kx_sandbox_run: the sandbox could not be made (status %d)\n", code);
            return 1;
        }
    }
    fprintf(stderr, "kx_sandbox_run: no private mount namespace here: %s\n",
            geteuid() == 0 ? "unshare -m and unshare -r -m were refused"
                           : "not root, and unshare -r -m was refused (user namespaces not allowed?)");
    return c_nNoNamespace;
}

// The inner side: the sandbox, the modem, then the program.
int Inside(int argc, char** argv, int readyFd, pid_t outer)
{
    // Killed outright, the outer side leaves no program behind: its end is
    // a SIGTERM here, passed on like any other.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != outer)
        return 1;
    kxtest::Sandbox box("cdc-acm-modem");
    // A plain modem with its SIM ready and no PIN asked, registered on a
    // 3G network: the standard commands' defaults.
    kxtest::ScriptedModem modem;
    box.SetDevNumber("ttyACM0", modem.Path());
    kxtest::Sandbox::Plug("ttyACM0", modem.Path());
    if (readyFd >= 0) {
        const char byte = 1;
        if (write(readyFd, &byte, 1) != 1)
            perror("kx_sandbox_run: ready");
        close(readyFd);
    }
    fprintf(stderr, "kx_sandbox_run: scripted modem %s %s on /dev/ttyACM0 (%s)\n",
            modem.WithState([](kxtest::ModemState& s) { return s.manufacturer; }).c_str(),
            modem.WithState([](kxtest::ModemState& s) { return s.model; }).c_str(), modem.Path().c_str());
    const pid_t child = Spawn(Arguments(argc, argv, 1));
    const int code = child > 0 ? WaitForwarding(child) : 127;
    kxtest::Sandbox::Unplug("ttyACM0");
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: kx_sandbox_run PROGRAM [ARGUMENT...]\n");
        return 1;
    }
    // Blocked before any thread exists, so every thread leaves them to the
    // one sigwaitinfo.
    const sigset_t set = WaitedSignals();
    sigprocmask(SIG_BLOCK, &set, nullptr);

    const char* fd = std::getenv(c_szReadyFd);
    if (!fd)
        return Outside(argc, argv);
    // "<descriptor>:<the outer side's process id>"
    const int readyFd = std::atoi(fd);
    const char* colon = std::strchr(fd, ':');
    const pid_t outer = colon ? static_cast<pid_t>(std::atol(colon + 1)) : 0;
    unsetenv(c_szReadyFd);
    fcntl(readyFd, F_SETFD, FD_CLOEXEC);
    // A sandbox or modem that cannot be made (no temporary folder, no
    // pseudo-terminal) is said, not an abort.
    try {
        return Inside(argc, argv, readyFd, outer);
    } catch (const std::exception& e) {
        fprintf(stderr, "kx_sandbox_run: %s\n", e.what());
        return 1;
    }
}
