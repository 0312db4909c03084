// kx_scripted_modem_launch: runs a program with one scripted modem plugged
// in, for `scripts/run --scripted-modem`. As root, in a private mount
// namespace of its own: the fake sysfs tree "cdc-acm-modem" on /sys and a
// /dev holding the modem's pseudo-terminal as ttyACM0, so the program finds
// the modem through the real discovery path. The modem (the tests'
// scripted KX-100, registered, good signal) answers from this process
// while the program runs; SIGTERM and SIGINT are passed on to the program,
// whose exit status this one returns.
//   kx_scripted_modem_launch <program> [arguments...]
#include "support/Sandbox.h"
#include "support/ScriptedModem.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t g_child = 0;

void PassOn(int signal)
{
    if (g_child > 0)
        ::kill(g_child, signal);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kx_scripted_modem_launch <program> [arguments...]\n");
        return 2;
    }
    if (::geteuid() != 0) {
        std::fprintf(stderr, "kx_scripted_modem_launch: needs root (a private mount namespace)\n");
        return 2;
    }
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        std::perror("kx_scripted_modem_launch: private mount namespace");
        return 2;
    }
    kxtest::Sandbox box("cdc-acm-modem");
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) { st.rssi = 24; });
    box.SetDevNumber("ttyACM0", modem.Path());
    kxtest::Sandbox::Plug("ttyACM0", modem.Path());
    std::fprintf(stderr, "kx_scripted_modem_launch: scripted modem %s plugged as /dev/ttyACM0\n",
                 modem.Path().c_str());

    std::signal(SIGTERM, PassOn);
    std::signal(SIGINT, PassOn);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("kx_scripted_modem_launch: fork");
        return 2;
    }
    if (child == 0) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        ::execv(argv[1], argv + 1);
        std::perror("kx_scripted_modem_launch: exec");
        ::_exit(127);
    }
    g_child = child;
    int status = 0;
    // The program's own life: it ends when the user or the caller ends it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
