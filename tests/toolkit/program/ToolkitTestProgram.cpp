// A small program for the toolkit tests that need real processes: the
// single-instance check with activation over IPC, sending one IPC command,
// and the restart hand-over. It reports what it sees as "key=value" lines
// appended to a status file, and is told to close by the end of its
// standard input.
//
//   instance <status> [--no-release]
//       Initialises the modules (the toolkit module makes the single-instance
//       check) with a file logger installed. A second instance activates the
//       first over IPC and exits 3; the first serves IPC until its standard
//       input ends, then releases the modules and exits 0 (or exits without
//       releasing them, with --no-release).
//   ipc-send <service> <command>
//       Exits 0 when the command was delivered, else 1.
//   restart <status> [arguments...]
//       Without -restart: activates a restart of itself with all its
//       arguments, waits for the end of its standard input, finishes the
//       restart and exits. With -restart: waits for the previous instance,
//       then reports the wait's result and its own arguments, one per line.
#include "toolkit/system/CmdLineParser.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/FileLogger.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/IPCClient.h"
#include "toolkit/system/IPCServer.h"
#include "toolkit/core/LibModuleManager.h"
#include "toolkit/system/PosixSingleApplicationInstance.h"
#include "toolkit/system/RestartManagment.h"
#include "toolkit/system/SingleApplicationInstance.h"
#include "toolkit/core/UTF8.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Toolkit;

namespace {

std::string g_status;

void Report(const std::string& line)
{
    FILE* f = std::fopen(g_status.c_str(), "a");
    if (!f)
        return;
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
}

std::string Narrow(const TString<wchar_t>& text)
{
    return UTF8::ToUTF8(text);
}

// True once standard input has ended (or failed).
bool InputEnded(int timeoutMs)
{
    pollfd fd = {0, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0)
        return false;
    char buffer[64];
    return read(0, buffer, sizeof buffer) <= 0;
}

LibModuleManager& Registry()
{
    return *Toolkit::Instance<LibModuleManager>();
}

class Recorder : public IPCConnectionEvent
{
public:
    void OnExecute(const TString<wchar_t>& command) override { Report("command=" + Narrow(command)); }
};

int Instance(bool release)
{
    Registry().Initialize(true);
    ILogger::SetLogger(smart_ptr<ILogger, smart_ptr_policy>(new FileLogger(LogInfo, TString<wchar_t>(), 0x500000)));
    KX_LOG_INFO("test program started");

    smart_ptr<SingleApplicationInstance, smart_ptr_policy> guard(Toolkit::Instance<SingleApplicationInstance>());
    const bool running = guard->IsAlreadyRunning();
    Report("pid=" + std::to_string(getpid()));
    Report("lock=" + Narrow(PosixSingleApplicationInstance::GetDefaultLockFilePath()));
    Report(std::string("running=") + (running ? "1" : "0"));
    int code = 0;
    if (running) {
        const bool sent = IPCClient::Connect(IPCServer::GetDefaultServiceName(), L"IPC_ACTIVATE");
        Report(std::string("sent=") + (sent ? "1" : "0"));
        code = 3;
    } else {
        IPCServer server{TString<wchar_t>()};
        server.AddListener(smart_ptr<IPCConnectionEvent, smart_ptr_policy>(new Recorder));
        const bool served = server.Run();
        Report("service=" + Narrow(server.GetServiceName()));
        Report(std::string("served=") + (served ? "1" : "0"));
        // The console event loop carries the IPC server's socket events.
        wxEventLoopBase* loop = wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop();
        {
            wxEventLoopActivator active(loop);
            while (!InputEnded(0)) {
                loop->DispatchTimeout(20);
                // Socket events are queued; this is where they are handled.
                wxAppConsole::GetInstance()->ProcessPendingEvents();
            }
        }
        delete loop;
    }
    guard = nullptr;
    KX_LOG_INFO("test program ends");
    if (release)
        Registry().Release(true);
    Report("exiting");
    return code;
}

int Restart(int argc, char** argv)
{
    CmdLineParser parser(argc, const_cast<const char**>(argv));
    smart_ptr<CmdLineOption, smart_ptr_policy> restart(new CmdLineSwitch(L"restart"));
    parser.AddOption(restart);
    parser.Parse();

    Registry().Initialize(true);
    smart_ptr<RestartManagment, smart_ptr_policy> manager(Toolkit::Instance<RestartManagment>());
    int code = 0;
    if (restart->IsFound()) {
        const bool waited = manager->WaitingForPreviousProcessFinish();
        Report(std::string("new:waited=") + (waited ? "1" : "0"));
        for (int i = 1; i < argc; ++i)
            Report(std::string("new:arg=") + argv[i]);
        Report("new:done");
    } else {
        std::vector<TString<wchar_t>> wide;
        for (int i = 0; i < argc; ++i)
            wide.push_back(UTF8::ToUNICODE(TString<char>(argv[i])));
        std::vector<const wchar_t*> wargv;
        for (const auto& w : wide)
            wargv.push_back(w.c_str());
        const bool activated = manager->ActivateRestartProcess(argc, wargv.data());
        Report(std::string("old:activated=") + (activated ? "1" : "0"));
        while (!InputEnded(100)) {
        }
        Report("old:finishing");
        manager->RestartProcessFinish();
    }
    manager = nullptr;
    Registry().Release(true);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "ipc-send") == 0) {
        wxInitializer wx;
        return IPCClient::Connect(UTF8::ToUNICODE(TString<char>(argv[2])), UTF8::ToUNICODE(TString<char>(argv[3])))
                   ? 0
                   : 1;
    }
    if (argc >= 3 && std::strcmp(argv[1], "instance") == 0) {
        g_status = argv[2];
        return Instance(!(argc >= 4 && std::strcmp(argv[3], "--no-release") == 0));
    }
    if (argc >= 3 && std::strcmp(argv[1], "restart") == 0) {
        g_status = argv[2];
        return Restart(argc, argv);
    }
    std::fprintf(stderr, "usage: instance|ipc-send|restart ...\n");
    return 2;
}
