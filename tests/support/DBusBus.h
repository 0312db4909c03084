// D-Bus for tests: a private dbus-daemon per bus (a "system" and a
// "session" one side by side, each in its own folder), fake services run as
// /usr/bin/python3 scripts (python3-dbus, python3-gi), waiting until a name
// has an owner, method calls through dbus-send, and a watcher that sees the
// match rules other connections add (so a test knows a client now listens
// for a signal before it makes the fake service send it).
//
// The daemons and the services end with the objects that started them
// (a test's fixture), and with the test process however it ends
// (ChildProcess::EndWithThisProcess).
//
// Point the code under test at the buses through the standard variables:
//   setenv("DBUS_SYSTEM_BUS_ADDRESS", system.Address().c_str(), 1);
//   setenv("DBUS_SESSION_BUS_ADDRESS", session.Address().c_str(), 1);
//
// A fake service script gets "--address <bus address>" arguments as its
// test passes them; see tests/support/dbus/fakeservice.py for the helpers
// such scripts share.
#pragma once

#include "support/ChildProcess.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kxtest {

class PrivateBus
{
public:
    // `kind` is "system" or "session" (the bus type the daemon announces);
    // the socket lives in `folder`. Starts the daemon and waits for its
    // address.
    PrivateBus(const std::string& folder, const std::string& kind);
    ~PrivateBus();

    bool IsRunning() const { return !m_strAddress.empty(); }
    const std::string& Address() const { return m_strAddress; }
    // Ends the daemon at once (every connection sees it disconnect).
    void Kill();
    // Starts it again on the same address.
    bool Restart();

    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

private:
    bool Start();

    std::string m_strFolder;
    std::string m_strKind;
    std::string m_strConfig;
    std::string m_strSocket;
    std::string m_strAddress;
    ChildProcess m_Daemon;
};

// Runs `script` with /usr/bin/python3 and `args`; output to `logFile`.
class FakeService
{
public:
    FakeService() {}
    bool Start(const std::string& script, const std::vector<std::string>& args, const std::string& logFile,
               const std::map<std::string, std::string>& env = {});
    void Stop();
    ChildProcess& Process() { return m_Process; }

private:
    ChildProcess m_Process;
};

// The folder of the shared Python helpers (fakeservice.py), for PYTHONPATH.
std::string DBusSupportScriptDir();

// True once `name` has an owner on the bus at `address`.
bool WaitForName(const std::string& address, const std::string& name,
                 std::chrono::milliseconds deadline = std::chrono::milliseconds(20000));
// A method call through dbus-send, waiting for its reply; arguments in
// dbus-send's notation ("uint32:1", "boolean:false", "string:x"). True when
// the call returned without an error. The printed reply in `reply`.
bool DBusSend(const std::string& address, const std::string& destination, const std::string& path,
              const std::string& interfaceAndMethod, const std::vector<std::string>& args = {},
              std::string* reply = nullptr);
// A signal sent by a fresh connection of dbus-send, which owns no name.
bool DBusSendSignal(const std::string& address, const std::string& path, const std::string& interfaceAndSignal,
                    const std::vector<std::string>& args = {});

// Watches a bus as a monitor and records every match rule added by any
// connection (AddMatch calls to the bus). Its own thread; stops with the
// object.
class MatchWatcher
{
public:
    explicit MatchWatcher(const std::string& address);
    ~MatchWatcher();
    bool IsWatching() const;
    std::vector<std::string> Rules();
    // True once a rule containing every one of `parts` was added.
    bool WaitForRule(const std::vector<std::string>& parts,
                     std::chrono::milliseconds deadline = std::chrono::milliseconds(20000));

    MatchWatcher(const MatchWatcher&) = delete;
    MatchWatcher& operator=(const MatchWatcher&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

} // namespace kxtest
