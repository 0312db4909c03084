/*
 * Runs private D-Bus daemons and fake services as child processes and talks to them through
 * libdbus or the dbus-send tool. PrivateBus writes its configuration once, then starts the daemon
 * and polls with short-lived connections until one registers; its address is non-empty only after
 * that. MatchWatcher turns a connection into a bus monitor and reads it on a thread of its own,
 * which passes the AddMatch rules to the test through a Recorder.
 */
#include "support/DBusBus.h"

#include "support/Recorder.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <dbus/dbus.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace kxtest {

namespace {

// A private connection to the bus at `address`, registered; null when the
// bus does not answer.
DBusConnection* Connect(const std::string& address)
{
    DBusError error;
    dbus_error_init(&error);
    // A private connection is not shared within the process, so whoever opened it must close it
    // before dropping the last reference.
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    if (!connection) {
        dbus_error_free(&error);
        return nullptr;
    }
    // Otherwise libdbus could end the whole test process when the daemon goes away, as it does in
    // Kill.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    if (!dbus_bus_register(connection, &error)) {
        dbus_error_free(&error);
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        return nullptr;
    }
    return connection;
}

// Accepts null, so the result of a failed Connect can be passed straight in.
void Disconnect(DBusConnection* connection)
{
    if (!connection)
        return;
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

} // namespace

PrivateBus::PrivateBus(const std::string& folder, const std::string& kind)
    : m_strFolder(folder), m_strKind(kind)
{
    m_strSocket = folder + "/" + kind + "_bus";
    m_strConfig = folder + "/" + kind + "_bus.conf";
    std::ofstream conf(m_strConfig);
    // The policy lets every user own every name and send to every destination, so a fake service
    // can claim its name on a "system" bus too.
    conf << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>" << kind << "</type>\n"
            "  <listen>unix:path=" << m_strSocket << "</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow user=\"*\"/>\n"
            "    <allow own=\"*\"/>\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "  </policy>\n"
            "</busconfig>\n";
    // Flushes the text to disk before the daemon reads it.
    conf.close();
    Start();
}

PrivateBus::~PrivateBus()
{
    Kill();
}

bool PrivateBus::Start()
{
    // Cleared first, so that each failure below leaves IsRunning false.
    m_strAddress.clear();
    m_Daemon.EndWithThisProcess();
    if (!m_Daemon.Start({"dbus-daemon", "--config-file=" + m_strConfig, "--nofork", "--nopidfile"}, {},
                        m_strFolder + "/" + m_strKind + "_bus.log"))
        return false;
    const std::string address = "unix:path=" + m_strSocket;
    // Also stops when the daemon has exited, so a bad start does not use up the 20 seconds. That
    // is why Running is asked again below.
    const bool up = WaitFor([&] {
        DBusConnection* c = Connect(address);
        Disconnect(c);
        return c != nullptr || !m_Daemon.Running();
    }, std::chrono::milliseconds(20000));
    if (up && m_Daemon.Running())
        m_strAddress = address;
    return !m_strAddress.empty();
}

void PrivateBus::Kill()
{
    m_Daemon.Kill();
    m_strAddress.clear();
}

// The configuration file and the socket path stay the same, so clients find the bus at its former
// address.
bool PrivateBus::Restart()
{
    Kill();
    return Start();
}

bool FakeService::Start(const std::string& script, const std::vector<std::string>& args, const std::string& logFile,
                        const std::map<std::string, std::string>& env)
{
    std::vector<std::string> argv{"/usr/bin/python3", "-u", script};
    argv.insert(argv.end(), args.begin(), args.end());
    // Works on a copy; the two Python settings below replace values of the same name from the
    // caller.
    std::map<std::string, std::string> fullEnv(env);
    fullEnv["PYTHONPATH"] = DBusSupportScriptDir();
    fullEnv["PYTHONDONTWRITEBYTECODE"] = "1";
    m_Process.EndWithThisProcess();
    return m_Process.Start(argv, fullEnv, logFile);
}

void FakeService::Stop()
{
    // SIGTERM lets the script end by itself; after 5 seconds it is killed.
    m_Process.Signal(SIGTERM);
    int status;
    if (!m_Process.Wait(status, std::chrono::milliseconds(5000)))
        m_Process.Kill();
}

std::string DBusSupportScriptDir()
{
    return std::string(KX_TEST_SOURCE_DIR) + "/tests/support/dbus";
}

bool WaitForName(const std::string& address, const std::string& name, std::chrono::milliseconds deadline)
{
    DBusConnection* connection = nullptr;
    // Tries to connect until the bus answers, then keeps that one connection for the later polls.
    // A failed query counts as not owned yet.
    const bool owned = WaitFor([&] {
        if (!connection)
            connection = Connect(address);
        if (!connection)
            return false;
        DBusError error;
        dbus_error_init(&error);
        const bool has = dbus_bus_name_has_owner(connection, name.c_str(), &error);
        dbus_error_free(&error);
        return has;
    }, deadline);
    Disconnect(connection);
    return owned;
}

bool DBusSend(const std::string& address, const std::string& destination, const std::string& path,
              const std::string& interfaceAndMethod, const std::vector<std::string>& args, std::string* reply)
{
    // With --print-reply dbus-send waits for the answer and exits non-zero on an error reply,
    // which gives the result here.
    std::vector<std::string> argv{"dbus-send", "--bus=" + address, "--print-reply", "--dest=" + destination, path,
                                  interfaceAndMethod};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv, reply) == 0;
}

bool DBusSendSignal(const std::string& address, const std::string& path, const std::string& interfaceAndSignal,
                    const std::vector<std::string>& args)
{
    // No destination makes it a broadcast. Success means that it was sent, not that anyone
    // received it.
    std::vector<std::string> argv{"dbus-send", "--bus=" + address, "--type=signal", path, interfaceAndSignal};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv) == 0;
}

// State shared by the test's thread and the watching thread. The connection is set only once the
// bus has accepted the monitor, and a thread exists only if it is set.
struct MatchWatcher::Impl
{
    DBusConnection* connection = nullptr;
    std::thread thread;
    std::atomic<bool> stop{false};
    Recorder<std::string> rules;

    static DBusHandlerResult Filter(DBusConnection*, DBusMessage* message, void* data)
    {
        Impl* self = static_cast<Impl*>(data);
        if (dbus_message_is_method_call(message, DBUS_INTERFACE_DBUS, "AddMatch")) {
            const char* rule = nullptr;
            if (dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &rule, DBUS_TYPE_INVALID) && rule)
                self->rules.Add(rule);
        }
        // Every message is claimed as handled: libdbus would answer an unhandled method call with
        // an error, and a bus drops a monitor that sends.
        return DBUS_HANDLER_RESULT_HANDLED;
    }
};

MatchWatcher::MatchWatcher(const std::string& address) : m_pImpl(new Impl)
{
    DBusConnection* connection = Connect(address);
    if (!connection)
        return;
    DBusMessage* call = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                     "org.freedesktop.DBus.Monitoring", "BecomeMonitor");
    const char* rule = "type='method_call',interface='org.freedesktop.DBus',member='AddMatch'";
    // For an array of strings libdbus wants the address of a pointer to the first element, hence
    // the extra variable.
    const char** rules = &rule;
    dbus_uint32_t flags = 0;
    dbus_message_append_args(call, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &rules, 1, DBUS_TYPE_UINT32, &flags,
                             DBUS_TYPE_INVALID);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* answer = dbus_connection_send_with_reply_and_block(connection, call, 10000, &error);
    dbus_message_unref(call);
    if (!answer) {
        dbus_error_free(&error);
        Disconnect(connection);
        return;
    }
    dbus_message_unref(answer);
    // Added before the thread starts dispatching, so the first rules are not lost.
    dbus_connection_add_filter(connection, &Impl::Filter, m_pImpl.get(), nullptr);
    m_pImpl->connection = connection;
    // The thread holds a plain pointer; the destructor joins it before Impl is freed.
    Impl* impl = m_pImpl.get();
    m_pImpl->thread = std::thread([impl] {
        // The 20 ms timeout bounds how long a stop request waits. The call returns false once the
        // bus has disconnected, which also ends the loop.
        while (!impl->stop && dbus_connection_read_write_dispatch(impl->connection, 20)) {
        }
    });
}

MatchWatcher::~MatchWatcher()
{
    if (!m_pImpl->connection)
        return;
    m_pImpl->stop = true;
    // The thread must be out of libdbus before the connection is closed and released.
    m_pImpl->thread.join();
    Disconnect(m_pImpl->connection);
}

bool MatchWatcher::IsWatching() const
{
    return m_pImpl->connection != nullptr;
}

std::vector<std::string> MatchWatcher::Rules()
{
    return m_pImpl->rules.All();
}

bool MatchWatcher::WaitForRule(const std::vector<std::string>& parts, std::chrono::milliseconds deadline)
{
    // All parts must occur in one and the same rule, in any order. With no parts, any recorded
    // rule will do.
    return m_pImpl->rules.WaitUntil([&](const std::vector<std::string>& rules) {
        for (const std::string& rule : rules) {
            bool all = true;
            for (const std::string& part : parts)
                all = all && rule.find(part) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }, deadline);
}

} // namespace kxtest
