// A modem's whole road without a window, for the RootTest suites that run
// it inside a private mount namespace (RunInMountNamespace) and a network
// namespace of their own: the fake sysfs tree and private /dev (Sandbox),
// program folders with the sample device and operator databases and a
// plug-in folder, the fake dial-up programs making ppp0 in the namespace,
// the scripted modem (the generic model, with a data peer) and the
// machine's built-in port ttyS0, the device library's module with a
// recording listener, and port detection wired to the device manager as the
// program's device controller does. Also the checks such roads share: the
// test's own child processes and threads, a datagram through ppp0.
//
// Compiled into the tests that use it (it needs the detection, device and
// connection libraries), not into the support library.
#pragma once

#include "connection/ConnectionProfile.h"
#include "connection/ConnectionStatisticsManager.h"
#include "detection/DiscoveryEvent.h"

#include "support/ConnectionPluginsSupport.h"
#include "support/DataPeer.h"
#include "support/DeviceFixture.h"
#include "support/DialupFakes.h"
#include "support/ProgramFoldersScope.h"
#include "support/Recorder.h"
#include "support/Sandbox.h"
#include "support/ScriptedModem.h"
#include "support/SingletonScope.h"

#include <memory>
#include <string>
#include <vector>

namespace kxtest {

// What the program's device controller does: hands the ports port detection
// finds and loses to the device manager; records them ("+N", "-N").
class DeviceController : public Detection::DiscoveryEvent, public Recorder<std::string>
{
public:
    void OnPortFound(unsigned short port) override;
    void OnPortLost(unsigned short port) override;
};

// Threads of this process.
size_t ThreadCount();
// The port number of the table's record in use for `node`; 0 when none.
unsigned short PortOfNode(const std::wstring& node);
// Skips from inside the mount namespace: the parent reads 77 as a skip.
[[noreturn]] void SkipInside(const std::string& why);

class RoadWorld
{
public:
    // The serial number the scripted modem answers (the device's UID).
    static const unsigned long long c_uSerial = 353270040000001ULL;

    // `plugins`: the plug-in folder (the build's when empty); `netns`: the
    // network namespace where fake pppd makes ppp0. The calling thread is in
    // that namespace already, so every thread of the road is made there.
    RoadWorld(const std::string& plugins, const std::string& netns);
    ~RoadWorld();

    // Port detection running and its first scan done.
    bool Start();
    // The node appears in /dev; the port is probed and decorated, the device
    // made and initialised. The port's number, 0 on failure.
    unsigned short Plug();
    // The node and the class device go, the modem vanishes; true once the
    // device manager has lost the device.
    bool Unplug(unsigned short port);
    // The managed device of the modem, or null.
    Devices::DevicePtr Device();

    ScriptedModem& Modem() { return m_Modem; }
    ScriptedModem& Builtin() { return m_Builtin; }
    DialupFakes& Fakes() { return m_Fakes; }
    ProgramFoldersScope& Folders() { return m_Folders; }
    devtest::RecordingListener& Listener() { return *m_pListener; }
    DeviceController& Controller() { return *m_pController; }

    RoadWorld(const RoadWorld&) = delete;
    RoadWorld& operator=(const RoadWorld&) = delete;

private:
    Sandbox m_Box;
    ProgramFoldersScope m_Folders;
    std::string m_strPlugins;
    SingletonScope<Connection::ConnectionStatisticsManager> m_Statistics;
    DialupFakes m_Fakes;
    ScriptedModem m_Modem;
    ScriptedModem m_Builtin;
    DataPeer m_Peer;
    std::unique_ptr<Devices::DeviceModule> m_pDevices;
    devtest::RecordingListenerPtr m_pListener;
    Toolkit::smart_ptr<DeviceController, Toolkit::smart_ptr_policy> m_pController;
    bool m_bDetection = false;
};

} // namespace kxtest
