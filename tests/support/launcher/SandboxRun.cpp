// kx_sandbox_run: runs a program beside the scripted modem, as the tests'
// detection sandbox shows it, for someone without a modem (scripts/run
// --scripted-modem).
//
//   kx_sandbox_run PROGRAM [ARGUMENT...]
//
// Outside, it starts itself again in a private mount namespace: through
// `unshare -m` as root, else (or where that is refused) through
// `unshare -r -m` (a user namespace of its own, where the machine allows
// them), with a network namespace of its own where unshare allows one.
// Inside, it mounts the fake cdc_acm sysfs tree on /sys and a private /dev
// (Sandbox), binds the tests' fake pppd over /usr/sbin/pppd (and the fake
// sudo over /usr/bin/sudo where that exists), plays the scripted modem (a
// SIM of 262-01, whose profiles the sample operator database holds) on a
// pseudo-terminal behind /dev/ttyACM0 and runs PROGRAM as its child (and,
// when PROGRAM restarts itself, its new instance after it). The
// fake pppd runs the real chat against the modem and brings ppp0 up in the
// private network namespace, so a Connect connects. Nothing of the host's
// /sys, /dev, programs or network changes; it all goes with the namespace.
//
// With KX_SCRIPTED_MODEM_PIN set, the SIM asks for that PIN first; with
// KX_SCRIPTED_MODEM_PUK set, its PIN is blocked and it asks for that PUK.
// With KX_SCRIPTED_MODEM_NO_CPINR=1 the modem keeps no counters of the
// attempts left (it refuses AT+CPINR, as many generic modems do). With
// KX_SCRIPTED_MODEM_READ=1 every stored message is a read one (no unread
// message: the messages button does not blink).
// With KX_SCRIPTED_MODEM_IMSI set (6 to 15 digits), the SIM has that IMSI:
// 001011234567890, of a network the sample operator database has no
// profile for, shows what Connect does without one.
// With KX_SCRIPTED_MODEM_FIRMWARE=1 the modem is one that takes firmware:
// its USB product is the one the port table decorates as an AT port that
// also takes firmware (1BBB:00F0), and it answers ATI and the vendor
// updaters' uploads (support/ModemFirmware.h; what is flashed goes to a file
// of the sandbox's own). With KX_SANDBOX_BINDS="SOURCE=TARGET[;...]" each
// SOURCE (a file or folder) stands over its existing TARGET inside: a
// vendor library among the program's plug-ins, firmware files in its
// "firmwares" folder, a dpkg package list over /var/lib/dpkg/available
// (where the Wi-Fi plug-ins read NetworkManager's version), without
// touching the staged tree or the machine.
//
// SIGUSR1 (sent to either side) stalls the modem or wakes it again: while
// stalled it reads nothing, so what the program writes waits in the port and
// is answered late, as a real modem that stops while it registers.
// SIGUSR2 (either side too) pulls the modem out: its class device and node
// go and its line closes under whoever holds it, as an unplug does (once;
// it stays out).
//
// Both sides pass SIGTERM, SIGINT and SIGHUP on to their child (inside, to
// the program's running instance) and end with its status (128 + the
// signal when a signal ended it). Exit 2, with a message, when no private
// mount namespace can be made here.
//
// One thread waits for signals and the child's end (sigwaitinfo); the
// modem's own threads run inside, all with those signals blocked.
#include "support/DataPeer.h"
#include "support/DialupFakes.h"
#include "support/ModemFirmware.h"
#include "support/Sandbox.h"
#include "support/ScriptedModem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Set in the namespace's environment by the outer side
// ("<fd>:<pid>:<net>"): the inner side writes one byte to that descriptor
// once the sandbox stands, and ends with the process `pid`; `net` is 1 when
// the namespace has a network namespace of its own.
const char* const c_szReadyFd = "KX_SANDBOX_READY_FD";
const int c_nNoNamespace = 2;
// Set, the SIM asks for this PIN (for a look at the PIN screen).
const char* const c_szPinVariable = "KX_SCRIPTED_MODEM_PIN";
// Set, the PIN is blocked and the SIM asks for this PUK.
const char* const c_szPukVariable = "KX_SCRIPTED_MODEM_PUK";
// Set, the SIM's IMSI in place of the one of 262-01.
const char* const c_szImsiVariable = "KX_SCRIPTED_MODEM_IMSI";
// "1": AT+CPINR is refused.
const char* const c_szNoCpinrVariable = "KX_SCRIPTED_MODEM_NO_CPINR";
// "1": the stored messages are all read ones.
const char* const c_szReadVariable = "KX_SCRIPTED_MODEM_READ";
// "1": the modem takes firmware (its product id and the firmware commands).
const char* const c_szFirmwareVariable = "KX_SCRIPTED_MODEM_FIRMWARE";
// The USB device of the sysfs tree and the product of the port table's
// port that dials and takes firmware.
const char* const c_szModemUsbDevice = "devices/pci0000:00/0000:00:1d.0/usb2/2-1";
const char* const c_szFirmwareProduct = "00F0";
// "SOURCE=TARGET[;SOURCE=TARGET...]": binds over existing targets inside.
const char* const c_szBindsVariable = "KX_SANDBOX_BINDS";
// The sandbox's exit when it may not mount (Sandbox.h).
const int c_nMountRefused = 77;

const int c_aForwarded[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2};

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

// The file `program` runs (a name without a slash looked up on PATH), as
// /proc/<pid>/exe shows it; empty when none is found.
std::string ExecutableOf(const std::string& program)
{
    std::vector<std::string> candidates;
    if (program.find('/') != std::string::npos) {
        candidates.push_back(program);
    } else if (const char* path = std::getenv("PATH")) {
        std::string folders = path;
        for (size_t start = 0, end; start <= folders.size(); start = end + 1) {
            end = folders.find(':', start);
            if (end == std::string::npos)
                end = folders.size();
            candidates.push_back((end > start ? folders.substr(start, end - start) : ".") + "/" + program);
        }
    }
    for (const std::string& candidate : candidates) {
        char resolved[PATH_MAX];
        if (access(candidate.c_str(), X_OK) == 0 && realpath(candidate.c_str(), resolved))
            return resolved;
    }
    return "";
}

// A child of this process (adopted: this process is a subreaper) that
// runs `executable`; 0 when there is none.
pid_t AdoptedInstance(const std::string& executable)
{
    if (executable.empty())
        return 0;
    const std::string self = std::to_string(getpid());
    for (const std::string& entry : kxtest::ListFolder("/proc")) {
        if (entry.empty() || entry.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const std::string stat = kxtest::ReadFile("/proc/" + entry + "/stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(close + 1));
        std::string state, parent;
        fields >> state >> parent;
        if (parent != self)
            continue;
        char target[PATH_MAX] = {0};
        const std::string link = "/proc/" + entry + "/exe";
        if (readlink(link.c_str(), target, sizeof(target) - 1) > 0 && executable == target)
            return static_cast<pid_t>(std::stol(entry));
    }
    return 0;
}

// As WaitForwarding, and past the program's end for as long as an
// instance of it that it left behind runs (a program that restarts itself
// starts its new instance and ends: the new one is adopted here, and the
// modem stays for it). The status of the last instance to end.
int WaitForProgram(pid_t child, const std::string& executable, kxtest::ScriptedModem& modem, kxtest::Sandbox& box)
{
    bool stalled = false;
    const sigset_t set = WaitedSignals();
    pid_t current = child;
    int code = 1;
    for (;;) {
        int status = 0;
        pid_t done;
        while ((done = waitpid(-1, &status, WNOHANG)) > 0) {
            if (done != current)
                continue;
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            current = 0;
        }
        if (done < 0 && errno != ECHILD && errno != EINTR)
            return 1;
        if (current == 0 && (current = AdoptedInstance(executable)) == 0)
            return code;
        siginfo_t info;
        const int sig = sigwaitinfo(&set, &info);
        if (sig == SIGUSR1) {
            stalled = !stalled;
            modem.SetReading(!stalled);
            fprintf(stderr, "kx_sandbox_run: the scripted modem %s\n", stalled ? "stalls" : "answers again");
        } else if (sig == SIGUSR2) {
            box.HideClassDevice("ttyACM0");
            kxtest::Sandbox::Unplug("ttyACM0");
            fprintf(stderr, "kx_sandbox_run: the scripted modem is pulled out%s\n", modem.Vanish() ? "" : " (late)");
        } else if (sig > 0 && sig != SIGCHLD) {
            kill(current, sig);
        }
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
    const bool net = std::find(form.begin(), form.end(), "-n") != form.end();
    stood = false;
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0 || fcntl(ready[1], F_SETFD, 0) != 0) {
        perror("kx_sandbox_run: pipe");
        return 1;
    }
    setenv(c_szReadyFd, (std::to_string(ready[1]) + ":" + std::to_string(getpid()) + (net ? ":1" : ":0")).c_str(), 1);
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
    // With a network namespace first (where ppp0 comes up), without one
    // where that is refused.
    std::vector<std::vector<std::string>> forms;
    if (geteuid() == 0) {
        forms.push_back({"-m", "-n"});
        forms.push_back({"-m"});
    }
    forms.push_back({"-r", "-m", "-n"});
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

// The network namespace this process is in, named for `ip -n` on a tmpfs
// of this mount namespace over /run/netns (the host's folder keeps no
// entry), with its loopback up. The name; empty when it cannot be named.
std::string NameNetworkNamespace()
{
    const std::string folder = "/run/netns";
    mkdir("/run", 0755);
    mkdir(folder.c_str(), 0755);
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "mode=755") != 0)
        return "";
    const std::string name = "kxrun" + std::to_string(getpid());
    const std::string entry = folder + "/" + name;
    kxtest::WriteFile(entry, "");
    if (mount("/proc/self/ns/net", entry.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return "";
    kxtest::RunCommand({"ip", "link", "set", "lo", "up"});
    return name;
}

// The dial-up fakes over the real programs' fixed paths: the program
// starts them as it would the real ones. False when pppd cannot be bound.
bool BindDialupFakes(const kxtest::DialupFakes& fakes)
{
    if (access("/usr/bin/sudo", F_OK) == 0 && !kxtest::Sandbox::BindFile(fakes.Bin("sudo"), "/usr/bin/sudo"))
        fprintf(stderr, "kx_sandbox_run: cannot bind the fake sudo over /usr/bin/sudo\n");
    return kxtest::Sandbox::BindFile(fakes.Bin("pppd"), "/usr/sbin/pppd");
}

// Each "SOURCE=TARGET" of KX_SANDBOX_BINDS bound; a refused one is said.
void BindRequested()
{
    const char* binds = std::getenv(c_szBindsVariable);
    std::stringstream list(binds ? binds : "");
    std::string entry;
    while (std::getline(list, entry, ';')) {
        const size_t equal = entry.find('=');
        if (entry.empty())
            continue;
        if (equal == std::string::npos || !kxtest::Sandbox::BindFile(entry.substr(0, equal), entry.substr(equal + 1)))
            fprintf(stderr, "kx_sandbox_run: cannot bind \"%s\" (SOURCE=TARGET over an existing target)\n",
                    entry.c_str());
    }
}

// The modem's USB device shows the product of a port that takes firmware,
// as detection reads it (the interface's modalias, the device's idProduct).
void ShowFirmwareProduct(const kxtest::Sandbox& box)
{
    const std::string device = c_szModemUsbDevice;
    const std::string alias = box.Sys(device + "/2-1:1.0/modalias");
    std::string text = kxtest::ReadFile(alias);
    const size_t p = text.find('p', text.find("usb:v"));
    if (p != std::string::npos && text.size() >= p + 5)
        text.replace(p + 1, 4, c_szFirmwareProduct);
    kxtest::WriteFile(alias, text);
    kxtest::WriteFile(box.Sys(device + "/idProduct"), std::string(c_szFirmwareProduct) + "\n");
}

// The inner side: the sandbox, the dial-up fakes, the modem, then the
// program.
int Inside(int argc, char** argv, int readyFd, pid_t outer, bool ownNetwork)
{
    // Killed outright, the outer side leaves no program behind: its end is
    // a SIGTERM here, passed on like any other.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != outer)
        return 1;
    kxtest::Sandbox box("cdc-acm-modem");
    // Set before any thread runs: the environment the program inherits.
    setenv("KX_SOURCE_DIR", KX_SOURCE_TREE, 0);
    kxtest::DialupFakes fakes;
    const std::string network = ownNetwork ? NameNetworkNamespace() : "";
    if (!network.empty())
        fakes.SetNetns(network);
    if (!BindDialupFakes(fakes))
        fprintf(stderr, "kx_sandbox_run: no /usr/sbin/pppd to stand in for; Connect will not connect\n");
    else if (network.empty())
        fprintf(stderr, "kx_sandbox_run: no network namespace here; ppp0 will not come up\n");
    BindRequested();
    const char* firmware = std::getenv(c_szFirmwareVariable);
    const bool takesFirmware = firmware && std::string(firmware) == "1";
    if (takesFirmware)
        ShowFirmwareProduct(box);
    // A plain modem with its SIM ready and no PIN asked, registered on a
    // 3G network of 262-01, two contacts on its SIM: the standard
    // commands' defaults otherwise.
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& s) {
        s.imsi = "262011234567890";
        s.operatorName = "Telekom.de";
        s.operatorShort = "TDG";
        s.operatorNumeric = "26201";
        s.phonebook[1] = kxtest::ModemState::Contact{"+33612345678", 145, "Zoé Martin"};
        s.phonebook[2] = kxtest::ModemState::Contact{"0701020304", 129, "André Petit"};
        // Eleven stored messages from nine numbers, two of them unread, so
        // the SMS screens show a blinking button and more conversations
        // than the list's box holds (its scroll bar shows).
        const char* const stored[][2] = {
            {"1", "00040D91945111325476F80000622141815000042AC8309BFD0E8182F232E85E06CDE969361BF47683CC6F39889C76BBCB7210"
                  "FDED4E9FD1F41F"},
            {"0", "00040D91945111325476F800006221418104000416D4B0985D0689DFEF75990C32BFE5201C08DE7601"},
            {"1", "00040D91947196785634F20000622131905100041FD9775D0E8287E5E3321B840ECF41E272D90D2297D9697B595E26BB00"},
            {"1", "00040D91947196785634F2000062213190610004185076393C2F83E4617A19F4AECB41F3B2DC9E1E975D"},
            {"0", "00040A91940355050000006221518000000420CD72999E769F41EDB7BD4C06D1DF202ABA2E9F93C379500CA683C15C"},
            {"1", "00040D91945122436587F900006221412101004010CCBA7B8C06BDDD20A33C4D0EE77F"},
            {"1", "00040D91946130547698F000006221519003004021D9775D0E8287E5E3321B949E83C274101D5D06C1DF733AE86D36A7C7"
                  "65"},
            {"1", "00040D91947141658709F10000622131800000400FC8301C9E0789D3723A9A1CCE8700"},
            {"1", "00040D91945157769810F20000622121715400401B547938ED0691CBEC70BE4C0689F320190CD44EBBEBF4F21C"},
            {"1", "00040D91947166870921F30000622111025100401BC3B01B947FD741F3B29B0C6A97417474190447BFE9EFF90F"},
            {"1", "00040A91940321436500006221011100004028D9775D0E0AC3E1EFB49BDE2EBBE9A0F41C347EBBCD6979BB4C0699DF7250F3E"
                  "D2687F3"},
        };
        const char* read = std::getenv(c_szReadVariable);
        const bool allRead = read && std::string(read) == "1";
        int index = 1;
        for (const auto& message : stored)
            s.sms[index++] = kxtest::ModemState::Sms{allRead ? 1 : message[0][0] - '0', message[1]};
    });
    // KX_SCRIPTED_MODEM_PIN: the SIM asks for this PIN before it is ready.
    if (const char* pin = std::getenv(c_szPinVariable)) {
        const std::string code = pin;
        modem.WithState([&](kxtest::ModemState& s) {
            s.pinState = "SIM PIN";
            s.pin = code;
            s.pinRequest = true;
        });
    }
    if (const char* puk = std::getenv(c_szPukVariable)) {
        const std::string code = puk;
        modem.WithState([&](kxtest::ModemState& s) {
            s.pinState = "SIM PUK";
            s.puk = code;
            s.pinAttempts = 0;
            s.pinRequest = true;
        });
    }
    if (const char* imsi = std::getenv(c_szImsiVariable)) {
        const std::string digits = imsi;
        if (digits.size() >= 6 && digits.size() <= 15 &&
            digits.find_first_not_of("0123456789") == std::string::npos)
            modem.WithState([&](kxtest::ModemState& s) { s.imsi = digits; });
        else
            fprintf(stderr, "kx_sandbox_run: %s is not an IMSI (6 to 15 digits); the SIM keeps its own\n",
                    c_szImsiVariable);
    }
    if (const char* noCpinr = std::getenv(c_szNoCpinrVariable)) {
        const bool refused = std::string(noCpinr) == "1";
        modem.WithState([&](kxtest::ModemState& s) { s.pinCounters = !refused; });
    }
    kxtest::TempDir flashed;
    if (takesFirmware) {
        std::shared_ptr<kxtest::FirmwareScript> script(new kxtest::FirmwareScript);
        script->memoryFile = flashed.File("memory.bin");
        kxtest::InstallFirmwareCommands(modem, script);
    }
    // The far end of its data calls, so ATD answers CONNECT; nothing is
    // read there (the fake pppd sends nothing over the line).
    kxtest::DataPeer peer(modem);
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
    // A restarted program's new instance comes here when the old one ends.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t child = Spawn(Arguments(argc, argv, 1));
    const int code = child > 0 ? WaitForProgram(child, ExecutableOf(argv[1]), modem, box) : 127;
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
    const char* net = colon ? std::strchr(colon + 1, ':') : nullptr;
    const bool ownNetwork = net && std::string(net + 1) == "1";
    unsetenv(c_szReadyFd);
    fcntl(readyFd, F_SETFD, FD_CLOEXEC);
    // A sandbox or modem that cannot be made (no temporary folder, no
    // pseudo-terminal) is said, not an abort.
    try {
        return Inside(argc, argv, readyFd, outer, ownNetwork);
    } catch (const std::exception& e) {
        fprintf(stderr, "kx_sandbox_run: %s\n", e.what());
        return 1;
    }
}
