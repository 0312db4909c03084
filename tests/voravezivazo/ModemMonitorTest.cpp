// The modem monitor and its networks over the real device manager (devices
// put into its map as port detection would leave them, their information
// set as the device plug-in sets it) and the real connection library's
// profiles and settings: readiness, keys and types, found, updated and lost
// networks, the first dispatching, the mapping tables, the choice of a
// profile and the statistics provider.
#include "VoravTestSupport.h"

#include "voravezivazo/modem/ModemMonitor.h"
#include "voravezivazo/modem/ModemNetwork.h"
#include "voravezivazo/modem/ModemStatistic.h"

#include "connection/ConnectionProfilesManager.h"
#include "connection/ConnectionStatisticsManager.h"
#include "connection/UserSettings.h"
#include "device/DeviceManager.h"
#include "device/DevicePlugins.h"

#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/ThreadWait.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace VoravEzivazo;
using namespace kxvoravtest;

namespace {

typedef std::vector<std::string> Lines;

// The device manager with devices put straight into its map.
class TestDeviceManager : public Devices::DeviceManager
{
public:
    void Insert(Devices::DevicePtr device)
    {
        // The manager's event thread runs beside the test, so the map is changed under its own
        // lock. Insert tells no listener; a monitor hears of the device through the information
        // set afterwards.
        Toolkit::MutexLocker lock(m_mtxDevices);
        m_mapDevices[device->GetUid()] = device;
    }
};

// What the device plug-in hands to the device after a cycle.
class InfoSource : public Devices::DeviceInfoPlugin
{
public:
    // DoOperation is empty because nothing is asked of real hardware. ModemWorld::Set fills in the
    // result fields that a cycle would have left.
    explicit InfoSource(Devices::Device& device) : Devices::DeviceInfoPlugin(device) {}
    void DoOperation() override {}
    Detection::Features GetFeatures() const override { return 0; }
};

// Catches an event that these tests use for nothing else, so its arrival can only mean the marker.
// The flag is atomic because the event thread sets it while the test polls it.
class Marker : public Devices::DeviceEvent
{
public:
    void OnPinPukCodeRequestCancelled(Devices::Device&) override { seen = true; }
    std::atomic<bool> seen{false};
};

struct Radio
{
    // The defaults describe a modem that is ready, so a test names just what differs. The
    // registration is kept as a number and turned into the enum in ModemWorld::Set.
    uint32_t registration = Devices::RegistrationHome;
    Devices::NetworkType type = Devices::NetworkTypeWcdma;
    std::string op = "KX Network";
    unsigned int signal = 70;
    bool roaming = false;
};

// Puts the four managers that the modem code reaches through singletons in place for one test. It
// has to be declared before any monitor or network, so that it is destroyed after them.
class ModemWorld
{
public:
    ModemWorld()
        : m_Devices(new TestDeviceManager), m_Profiles(Connection::ConnectionProfilesManager::Create()),
          m_Settings(new Connection::UserSettings), m_Statistics(Connection::ConnectionStatisticsManager::Create())
    {
        // The sample profiles give the operator's profile that ProfileChoice expects for a SIM of
        // 262-01. The copy goes to the folder that m_Folders provides.
        kxtest::RunCommand({"cp", std::string(KX_TEST_CONFIG_DIR) + "/profils.db",
                            m_Folders.ConfigFile("profils.db")});
    }

    // The cast holds because the constructor put a TestDeviceManager there. The method shares its
    // name with the namespace, which does no harm: before "::" only namespaces and types are
    // looked up.
    TestDeviceManager& Devices() { return static_cast<TestDeviceManager&>(*m_Devices); }

    // A managed device with a data port (unless told) and the given radio.
    Devices::DevicePtr Device(unsigned long long imei, const Radio& radio = Radio(), bool dataPort = true)
    {
        Devices::ParametersPtr parameters(new Devices::Parameters);
        parameters->SetNames(L"KX Modem 100", L"KXTEST", L"KX-100");
        Devices::DevicePtr device(new Devices::Device(L"KXTEST", L"KX-100", imei, parameters));
        // The two values differ in the lowest bit, which stands for the data port. Without it the
        // modem never counts as ready.
        device->SetFeatures(dataPort ? 0x10001 : 0x10000);
        device->SetImsi(262010000000001ULL);
        // The device goes into the map first, because Set sends the events and listeners may look
        // for the device as soon as they hear of it.
        Devices().Insert(device);
        Set(*device, radio);
        return device;
    }

    // New information; the device tells the manager's listeners.
    void Set(Devices::Device& device, const Radio& radio)
    {
        // A new source each time, filled from the whole Radio, so nothing of an earlier state
        // remains. A test that changes one value copies the former Radio and passes it in again.
        Toolkit::smart_ptr<InfoSource, Toolkit::smart_ptr_policy> info(new InfoSource(device));
        info->m_eRegistrationStatus = static_cast<Devices::RegistrationStatus>(radio.registration);
        info->m_eNetworkType = radio.type;
        info->m_pOperator = Devices::OperatorPtr(
            new Devices::Operator(radio.op, Devices::OperatorNameLong, Devices::OperatorModeNone, Devices::PlmnUtran));
        info->m_uSignalStrength = radio.signal;
        // Roaming is a flag apart from the registration status, so a test of a modem abroad has to
        // set both.
        info->m_bRoaming = radio.roaming;
        // The source is handed over before the update, since the update is what passes its values
        // on to the device and then to the listeners.
        device.SetInfoPlugin(info);
        device.UpdateDeviceInformation();
    }

    // Waits until the device manager's event thread has delivered what was
    // posted so far: events reach the listeners one after the other, so a
    // marker posted now arrives after them.
    bool Settle(Devices::Device& device)
    {
        Toolkit::smart_ptr<Marker, Toolkit::smart_ptr_policy> marker(new Marker);
        Devices().AddListener(marker);
        Devices().SendDeviceEventPinPukCodeRequestCancelled(device);
        const bool seen = kxtest::WaitFor([&] { return marker->seen.load(); });
        // Taken off after a timeout as well, so a failed wait leaves no marker behind. The caller
        // asserts the result.
        Devices().RemoveListener(marker);
        return seen;
    }

    kxtest::ProgramFoldersScope& Folders() { return m_Folders; }

private:
    // Members are built in this order and destroyed in reverse, so the folders exist before the
    // managers that keep files in them and go after them.
    kxtest::ProgramFoldersScope m_Folders;
    kxtest::SingletonScope<Devices::DeviceManager> m_Devices;
    kxtest::SingletonScope<Connection::ConnectionProfilesManager> m_Profiles;
    kxtest::SingletonScope<Connection::UserSettings> m_Settings;
    kxtest::SingletonScope<Connection::ConnectionStatisticsManager> m_Statistics;
};

} // namespace

namespace {

// A monitor with a recorder as its listener (the manager's place).
struct Watched
{
    // The recorder is added without a first dispatching, so it shows only what the monitor reports
    // from live events. Tests declare this after their ModemWorld, so the monitor goes before the
    // device manager it listens to.
    Watched() : monitor(new ModemMonitor), recorder(new ManagerRecorder) { monitor->AddListener(recorder); }
    ~Watched() { monitor->RemoveListener(recorder); }
    Toolkit::smart_ptr<ModemMonitor, Toolkit::smart_ptr_policy> monitor;
    ManagerRecorderPtr recorder;
};

} // namespace

TEST(ModemMonitorTest, ReadinessOfAModem)
{
    ModemWorld world;
    ModemMonitor monitor;
    // Each row departs from the ready default in one respect, so a wrong answer points at the
    // condition that caused it. Roaming counts as registered; searching does not.
    struct Row
    {
        const char* name;
        Radio radio;
        bool dataPort;
        bool ready;
    } rows[] = {
        {"registered at home", Radio(), true, true},
        {"roaming", [] { Radio r; r.registration = Devices::RegistrationRoaming; return r; }(), true, true},
        {"searching", [] { Radio r; r.registration = Devices::RegistrationSearching; return r; }(), true, false},
        {"not registered", [] { Radio r; r.registration = Devices::RegistrationNone; return r; }(), true, false},
        {"no service", [] { Radio r; r.type = Devices::NetworkTypeNoService; return r; }(), true, false},
        {"operator without name", [] { Radio r; r.op = ""; return r; }(), true, false},
        {"no data port", Radio(), false, false},
    };
    // Every row takes the next number, so each device is a new one in the manager's map and none
    // replaces the one before.
    unsigned long long imei = 353270040000001ULL;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Devices::DevicePtr device = world.Device(imei++, r.radio, r.dataPort);
        // The monitor is asked about the device directly, so no event has to be awaited.
        EXPECT_EQ(r.ready, monitor.IsDeviceReady(*device));
    }
}

TEST(ModemMonitorTest, KeysAndTypes)
{
    ModemWorld world;
    ModemMonitor monitor;
    // The text already in the variable must disappear. The first call replaces it with the IMEI in
    // decimal, and for an IMEI of 0 the key is emptied instead of keeping the previous one.
    TString<wchar_t> key(L"left over");
    monitor.GetNetworkKey(Devices::Device(353270040000001ULL), key);
    EXPECT_EQ(L"353270040000001", key);
    monitor.GetNetworkKey(Devices::Device(0), key);
    EXPECT_TRUE(key.empty());
    // A known number is kept as the low part under 0x01000000: 2049 is 0x801 and gives 0x01000801.
    // Numbers the monitor does not know, such as 640, 0 and 1, give the bare technology without a
    // subtype.
    struct Row
    {
        uint32_t device;
        NetworkType expected;
    } rows[] = {
        {512, 0x01000200},  {513, 0x01000201},  {1024, 0x01000400}, {1025, 0x01000401},
        {1026, 0x01000402}, {2048, 0x01000800}, {2049, 0x01000801}, {2050, 0x01000802},
        {2051, 0x01000803}, {2052, 0x01000804}, {4096, 0x01001000}, {640, 0x01000000},
        {0, 0x01000000},    {1, 0x01000000},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, monitor.GetNetworkType(static_cast<Devices::NetworkType>(r.device))) << r.device;
}

TEST(ModemMonitorTest, ModemsBecomeNetworksAndGo)
{
    ModemWorld world;
    Watched w;
    Devices::DevicePtr device = world.Device(353270040000001ULL);
    // The events come on the device manager's own thread, so the test waits for the report before
    // it asks for the network.
    ASSERT_TRUE(w.recorder->WaitFor("found 353270040000001"));
    NetworkPtr network = w.monitor->GetNetwork(L"353270040000001");
    ASSERT_TRUE(network);
    EXPECT_EQ(TechnologyModem | 0x801, network->GetType());
    EXPECT_EQ(L"KX Network", network->GetName());
    // The device name is the first of the names in the parameters, not the model the device was
    // made with.
    EXPECT_EQ(L"KX Modem 100", network->GetDeviceName());
    EXPECT_EQ(70u, network->GetLinkQuality());

    // Found again: one network, nothing reported.
    w.monitor->OnDeviceFound(*device);
    w.monitor->OnDeviceUpdated(*device);
    // The two calls run in the test's own thread, so the count can be read at once. It covers the
    // whole test so far: the one report is the first.
    EXPECT_EQ(1u, w.recorder->Count("found 353270040000001"));

    Radio lte;
    lte.type = Devices::NetworkTypeLte;
    lte.op = "KX Other";
    lte.signal = 20;
    // The pointer taken earlier shows the new values below. An update changes the existing network
    // object, so whoever holds it need not look it up again.
    world.Set(*device, lte);
    ASSERT_TRUE(w.recorder->WaitFor("updated 353270040000001"));
    EXPECT_EQ(TechnologyModem | 0x1000, network->GetType());
    EXPECT_EQ(L"KX Other", network->GetName());
    EXPECT_EQ(20u, network->GetLinkQuality());

    // Registration lost: updated first, then lost.
    w.recorder->Clear();
    // Copied from the last state so that the registration is the only thing that changes.
    Radio gone = lte;
    gone.registration = Devices::RegistrationNone;
    world.Set(*device, gone);
    ASSERT_TRUE(w.recorder->WaitFor("lost 353270040000001"));
    EXPECT_EQ((Lines{"updated 353270040000001", "lost 353270040000001"}), w.recorder->Lines());
    EXPECT_FALSE(w.monitor->GetNetwork(L"353270040000001"));

    // Registered again: found again.
    world.Set(*device, lte);
    // The recorder was cleared before the loss, so this line belongs to the new registration and
    // not to the start of the test.
    ASSERT_TRUE(w.recorder->WaitFor("found 353270040000001"));

    // The device goes.
    w.recorder->Clear();
    // Two calls and one line: the second finds no network for the device and reports nothing.
    w.monitor->OnDeviceLost(*device);
    w.monitor->OnDeviceLost(*device);
    EXPECT_EQ((Lines{"lost 353270040000001"}), w.recorder->Lines()) << "nothing for a modem without network";
}

TEST(ModemMonitorTest, ModemsThatAreNoNetwork)
{
    ModemWorld world;
    Watched w;
    // Three reasons for no network: still searching, no data port, and an IMEI of 0, which gives
    // an empty key.
    Radio searching;
    searching.registration = Devices::RegistrationSearching;
    Devices::DevicePtr a = world.Device(353270040000001ULL, searching);
    Devices::DevicePtr b = world.Device(353270040000002ULL, Radio(), false);
    Devices::DevicePtr zero = world.Device(0);
    // Nothing recorded means something only after all events were delivered. One marker is enough
    // for the three devices, because it is posted after the last of them.
    ASSERT_TRUE(world.Settle(*a));
    EXPECT_TRUE(w.recorder->Lines().empty());
    NetworkList networks;
    w.monitor->GetNetworks(networks);
    EXPECT_TRUE(networks.empty());
}

// A modem that became ready between the monitor's construction and the
// manager's first dispatching is reported by that dispatching.
TEST(ModemMonitorTest, FirstDispatchingReportsEveryNetworkOfTheMap)
{
    ModemWorld world;
    // No listener yet: the networks are made while nobody is told, which is the gap the first
    // dispatching has to close.
    Toolkit::smart_ptr<ModemMonitor, Toolkit::smart_ptr_policy> monitor(new ModemMonitor);
    Devices::DevicePtr early = world.Device(353270040000001ULL);
    ASSERT_TRUE(world.Settle(*early));
    ASSERT_TRUE(monitor->GetNetwork(L"353270040000001")) << "made from the device's own events";
    Devices::DevicePtr later = world.Device(353270040000002ULL);
    ASSERT_TRUE(world.Settle(*later));

    ManagerRecorderPtr recorder(new ManagerRecorder);
    monitor->AddListener(recorder);
    // The reports are made within this call, so the lines can be read right after it. They are
    // sorted because the order of the map is no part of the promise.
    monitor->DoFirstDispatching();
    Lines found = recorder->Lines();
    std::sort(found.begin(), found.end());
    EXPECT_EQ((Lines{"found 353270040000001", "found 353270040000002"}), found);
    monitor->RemoveListener(recorder);
}

// An information update that comes while the manager's first dispatching
// reports the networks waits for it: the found report goes out with the
// values the network had, and the update follows it.
TEST(ModemMonitorTest, AnUpdateWaitsForTheFirstDispatching)
{
    // The device manager's event thread, seen by a listener ahead of the
    // monitor's.
    class EventThread : public Devices::DeviceEvent
    {
    public:
        // Any information update leaves the thread's number here. The test needs it later to see
        // that this very thread is waiting at a lock.
        void OnDeviceInformationUpdated(Devices::Device&) override { tid = kxtest::ThreadId(); }
        std::atomic<pid_t> tid{0};
    };
    // Holds the first found report at a gate.
    class HeldFound : public ManagerRecorder
    {
    public:
        void OnNetworkFound(Network& n) override
        {
            // The quality is read after the gate, not before. Had an update got through while the
            // report was held, the value would be 20 instead of 70.
            gate.Pass();
            qualityWhenFound = n.GetLinkQuality();
            ManagerRecorder::OnNetworkFound(n);
        }
        devtest::Gate gate;
        std::atomic<unsigned int> qualityWhenFound{0};
    };

    ModemWorld world;
    Toolkit::smart_ptr<EventThread, Toolkit::smart_ptr_policy> events(new EventThread);
    // Registered before the monitor is made, so the thread's number is stored before the monitor
    // handles the same event and could block.
    world.Devices().AddListener(events);
    Toolkit::smart_ptr<ModemMonitor, Toolkit::smart_ptr_policy> monitor(new ModemMonitor);
    Radio radio;
    radio.signal = 70;
    Devices::DevicePtr device = world.Device(353270040000001ULL, radio);
    ASSERT_TRUE(world.Settle(*device));
    NetworkPtr network = monitor->GetNetwork(L"353270040000001");
    ASSERT_TRUE(network);
    // 0 means that no event was seen yet; there would be no thread to watch in the wait below.
    ASSERT_NE(0, events->tid.load());

    Toolkit::smart_ptr<HeldFound, Toolkit::smart_ptr_policy> listener(new HeldFound);
    // Closed before the listener is added and the dispatching begins, so the first report cannot
    // slip past.
    listener->gate.Close();
    monitor->AddListener(listener);
    // The dispatching needs a thread of its own, since it stays at the gate while the test goes on
    // to send the update.
    std::thread dispatching([&] { monitor->DoFirstDispatching(); });
    // The update may be sent only once the report is being held, otherwise it could be handled
    // before the dispatching had begun.
    ASSERT_TRUE(listener->gate.WaitSomeoneWaits());
    radio.signal = 20;
    world.Set(*device, radio);
    // Seeing the event thread stopped at a lock shows that the update has arrived and is waiting.
    // Merely finding the old value could mean that the event had not come yet.
    ASSERT_TRUE(kxtest::WaitUntilBlockedInLock(events->tid.load()));
    EXPECT_EQ(70u, network->GetLinkQuality()) << "the update waits before it touches the network";
    listener->gate.Open();
    dispatching.join();
    // Opening the gate frees the update too, but it runs on the event thread, so its end has to be
    // awaited before the lines and the new value are compared.
    ASSERT_TRUE(world.Settle(*device));
    EXPECT_EQ(70u, listener->qualityWhenFound.load());
    EXPECT_EQ((Lines{"found 353270040000001", "updated 353270040000001"}), listener->Lines());
    EXPECT_EQ(20u, network->GetLinkQuality());
    monitor->RemoveListener(listener);
    world.Devices().RemoveListener(events);
}

TEST(ModemNetworkTest, StatusAndResultTables)
{
    // The log column separates two ways to the same result: 10 is Error by the table and logs
    // nothing, while 0 and 18 lie outside it, become Error and are logged with their number.
    struct Status
    {
        uint32_t from;
        ConnectionStatus to;
        bool logged;
    } statuses[] = {
        {1, Init, false},        {2, InitModem, false},
        {3, Dialing, false},     {4, Connecting, false},
        {5, Authenticating, false}, {6, Connected, false},
        {7, Disconnecting, false}, {8, Disconnected, false},
        {9, NeedAdminCredentials, false}, {10, Error, false},
        {11, ErrorInitModem, false}, {12, ErrorDialing, false},
        {13, ErrorAuthenticating, false}, {14, ErrorNeedAdminCredentials, false},
        {15, Rejected, false},   {16, DisconnectionError, false},
        {17, ErrorRoamingConnection, false}, {0, Error, true},
        {18, Error, true},
    };
    for (const Status& s : statuses) {
        // Cleared for every row, so the message looked for can only come from the number of this
        // row.
        kxtest::Log().Clear();
        EXPECT_EQ(s.to, ModemNetwork::MapConnectionStatus(s.from)) << s.from;
        EXPECT_EQ(s.logged, kxtest::Log().Contains(L"Unsupported status : " + std::to_wstring(s.from))) << s.from;
    }
    // The same split for errors: 10 is GeneralFailure by the table, while 1, 16 and 23 have no
    // entry, give GeneralFailure as the fallback and leave a log line.
    struct Result
    {
        uint32_t from;
        ConnectionError to;
        bool logged;
    } results[] = {
        {0, NoError, false},         {10, GeneralFailure, false}, {11, ModemInitFailed, false},
        {12, DialingFailed, false},  {13, AuthenticationFailed, false}, {15, RejectedByNetwork, false},
        {14, AdminCredentialsRefused, false},
        {17, RoamingConnectionError, false}, {18, NoConnectionJob, false}, {19, Refused, false},
        {20, NoProfile, false},      {21, Busy, false},           {22, NotConnected, false},
        {1, GeneralFailure, true},   {16, GeneralFailure, true},
        {23, GeneralFailure, true},
    };
    for (const Result& r : results) {
        kxtest::Log().Clear();
        EXPECT_EQ(r.to, ModemNetwork::MapErrorCode(r.from)) << r.from;
        EXPECT_EQ(r.logged, kxtest::Log().Contains(L"Unsupported error : " + std::to_wstring(r.from))) << r.from;
    }
}

// A failure's cause, which the dial-up job tells beside its status,
// decides the error the screens tell; a requested stop or a success keeps
// its own whatever the cause.
TEST(ModemNetworkTest, AFailuresCauseDecidesItsError)
{
    // With error 12 a missing program gives DialupProgramMissing, but no answer or no cause gives
    // the DialingFailed of the plain table. Error 8, a requested stop, stays Interrupted even with
    // a line cut, and 20 stays NoProfile.
    struct Row
    {
        uint32_t error;
        Connection::ConnectionCause cause;
        VoravEzivazo::ConnectionError to;
    } rows[] = {
        {10, Connection::c_uCauseProgramMissing, DialupProgramMissing},
        {12, Connection::c_uCauseProgramMissing, DialupProgramMissing},
        {10, Connection::c_uCauseNotPermitted, DialupNotPermitted},
        {12, Connection::c_uCauseNoAnswer, DialingFailed},
        {13, Connection::c_uCauseAuthentication, AuthenticationFailed},
        {10, Connection::c_uCauseLineCut, LineCut},
        {11, Connection::c_uCausePort, ModemPortUnavailable},
        {10, Connection::c_uCauseProgramFailed, GeneralFailure},
        {12, Connection::c_uCauseNone, DialingFailed},
        {14, Connection::c_uCauseNone, AdminCredentialsRefused},
        {8, Connection::c_uCauseLineCut, Interrupted},
        {0, Connection::c_uCauseLineCut, NoError},
        {20, Connection::c_uCauseProgramMissing, NoProfile},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.error << " cause " << r.cause);
        EXPECT_EQ(r.to, ModemNetwork::MapErrorCode(r.error, r.cause));
    }
}

namespace {

Connection::ConnectionProfilePtr UserProfile(const std::wstring& name)
{
    // The profile is saved through the manager that ModemWorld installs, so a world must exist.
    // Creating a profile does not choose it; the tests make it the default, store its name or give
    // it as an answer.
    Connection::ConnectionProfilePtr profile(new Connection::ConnectionProfile(name));
    profile->SetAPN(L"apn." + name);
    (*Connection::ConnectionProfilesManager::s_pInstance)->CreateUserProfile(profile);
    return profile;
}

bool Chose(const std::wstring& profile)
{
    // The log is the only sign of the choice here, so callers clear it before connecting. It is a
    // search for part of a line, so no profile name in a test may be the beginning of another.
    return kxtest::Log().Contains(L"with profile " + profile);
}

} // namespace

// Where the profile comes from, first found first: the name stored for the
// network, the user's default for modem and SIM, the operator's, the name a
// listener gives. The module then has no plug-in for this model (2).
TEST(ModemNetworkTest, ProfileChoice)
{
    ModemWorld world;
    Devices::DevicePtr device = world.Device(353270040000001ULL);
    // The network is made directly with its key, device and type, without a monitor, so nothing
    // but Connect affects the choice.
    ModemNetwork network(L"353270040000001", device, TechnologyModem | 0x801);
    ManagerRecorderPtr recorder(new ManagerRecorder);
    network.AddListener(recorder);

    // The operator's first profile for the SIM (262-01 in the sample data).
    EXPECT_EQ(NoConnectionJob, network.Connect());
    // A profile was found without help, so the listeners are not asked for one. NoConnectionJob
    // then comes from the step after the choice, which is how these tests tell a choice made from
    // none made.
    EXPECT_FALSE(recorder->Has("profile 353270040000001"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Connecting 353270040000001 with profile "));

    // The user's default for this modem and SIM comes before it.
    Connection::ConnectionProfilePtr chosen = UserProfile(L"Default");
    (*Connection::UserSettings::s_pInstance)->SetDefaultProfile(device->GetUid(), device->GetImsi(), chosen);
    kxtest::Log().Clear();
    network.Connect();
    EXPECT_TRUE(Chose(L"Default"));

    // The name stored for the network comes first.
    UserProfile(L"Stored");
    // The default set above stays in place, so this shows the stored name winning over it and not
    // just filling a gap.
    network.SetProfileName(L"Stored");
    kxtest::Log().Clear();
    network.Connect();
    EXPECT_TRUE(Chose(L"Stored"));
}

TEST(ModemNetworkTest, ProfileFromTheListenersOrNone)
{
    ModemWorld world;
    Devices::DevicePtr device = world.Device(353270040000001ULL);
    device->SetImsi(999990000000001ULL);   // no operator profile
    ModemNetwork network(L"353270040000001", device, TechnologyModem | 0x801);
    ManagerRecorderPtr recorder(new ManagerRecorder);
    network.AddListener(recorder);
    // Nothing stored, no default, no operator profile, and the recorder was asked but gave no
    // name: every source is used up, and Connect ends with NoProfile.
    EXPECT_EQ(NoProfile, network.Connect());
    EXPECT_TRUE(recorder->Has("profile 353270040000001"));

    // The profile exists before its name is given as an answer. The result then moves from
    // NoProfile to NoConnectionJob, so the answer carried the call past the choice.
    UserProfile(L"Typed");
    recorder->AnswerProfile(L"Typed");
    kxtest::Log().Clear();
    EXPECT_EQ(NoConnectionJob, network.Connect());
    EXPECT_TRUE(Chose(L"Typed"));
}

TEST(ModemNetworkTest, RoamingRefusedChoosesNothing)
{
    ModemWorld world;
    // Both the flag and the registration status say abroad, as they would for a real roaming
    // modem.
    Radio abroad;
    abroad.roaming = true;
    abroad.registration = Devices::RegistrationRoaming;
    Devices::DevicePtr device = world.Device(353270040000001ULL, abroad);
    ModemNetwork network(L"353270040000001", device, TechnologyModem | 0x801);
    EXPECT_TRUE(network.IsRoaming());
    ManagerRecorderPtr recorder(new ManagerRecorder);
    // The listener's refusal is asked for before the profile is chosen, so Connect stops there.
    // The error reaches the caller as the result and the listeners as a progress report.
    recorder->AnswerRoaming(RoamingRefused);
    network.AddListener(recorder);
    EXPECT_EQ(RoamingConnectionError, network.Connect());
    EXPECT_FALSE(kxtest::Log().Contains(L"with profile")) << "no profile looked for";
    EXPECT_TRUE(recorder->Has("progress 353270040000001 27"));
    // The refused attempt left no connection behind, so there is nothing to end.
    EXPECT_EQ(NotConnected, network.Disconnect());
}

TEST(ModemStatisticsTest, ProviderOverTheConnectionStore)
{
    ModemWorld world;
    // The duration, the byte counts and the two speeds all differ, so a field copied to the wrong
    // place in the conversion shows up in the checks below.
    Connection::ConnectionStatistic record(353270040000001ULL, L"KX-100", 262010000000001ULL, L"Work", true,
                                           Devices::NetworkTypeWcdma, true, 60000, 1000, 2000, 300, 400,
                                           Toolkit::DateTime(2026, 3, 2, 10, 0, 0), 0, 0);
    ASSERT_EQ(0u, (*Connection::ConnectionStatisticsManager::s_pInstance)->RegisterStatistic(record));
    ModemStatisticsManagerStub stub;
    EXPECT_EQ(TechnologyModem, stub.GetTechnology());
    // The entry put in beforehand must still be there: unlike the manager's GetNetworks, this call
    // appends, so several technologies can fill one list in turn.
    StatisticNetworkList networks{std::make_pair(TString<wchar_t>(L"kept"), TechnologyWifi)};
    stub.GetNetworks(networks);
    ASSERT_EQ(2u, networks.size()) << "appended";
    EXPECT_EQ(L"Work", networks.back().first);
    EXPECT_EQ(TechnologyModem, networks.back().second);

    NetworkStatisticList records;
    // Records are chosen by network name, which for modems is the name of the connection profile.
    // That is also why the network key is empty.
    stub.GetStatistics(records, L"Work");
    ASSERT_EQ(1u, records.size());
    const NetworkStatistic& r = *records[0];
    EXPECT_EQ(L"Work", r.GetNetworkName());
    EXPECT_TRUE(r.GetNetworkKey().empty());
    EXPECT_EQ(60000u, r.GetDuration());
    EXPECT_EQ(1000u, r.GetReceivedBytes());
    EXPECT_EQ(2000u, r.GetEmittedBytes());
    // Not stored but derived: 1000 received and 2000 sent make 3000.
    EXPECT_EQ(3000u, r.GetVolume());
    EXPECT_EQ(300u, r.GetReceptionSpeedMax());
    EXPECT_EQ(400u, r.GetEmittionSpeedMax());
    EXPECT_TRUE(r.IsRoaming());
    EXPECT_EQ(2u, r.GetDate().GetDay());

    // The total covers a span of dates, and the record of 2 March lies within it. As it is the
    // only one, the sum equals its own 1000 received bytes.
    NetworkStatisticPtr total;
    stub.GetStatistic(total, Toolkit::DateTime(2026, 3, 1, 0, 0, 0), Toolkit::DateTime(2026, 3, 31, 0, 0, 0));
    ASSERT_TRUE(total);
    EXPECT_EQ(1000u, total->GetReceivedBytes());
    // The range comes from the records themselves, so its first date falls in the month of the
    // single record.
    DateTimePtr first, last;
    stub.GetDateRange(first, last);
    ASSERT_TRUE(first);
    EXPECT_EQ(3u, first->GetMonth());
}
