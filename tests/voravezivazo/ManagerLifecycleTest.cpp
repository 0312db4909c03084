// The manager's lifecycle with the test plug-ins loaded through the real
// loaders: start and its failures, the network map and the two cached
// lists, the allowed technologies, monitors of two technologies, the
// strategy options, sleep and session levels, stop.
#include "VoravTestSupport.h"

#include "support/ListenerListCheck.h"
#include "support/LogCapture.h"
#include "support/Wait.h"
#include "support/WorkingFolderScope.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace VoravEzivazo;
using namespace kxvoravtest;

namespace {

// Expected and recorded lines are compared as whole vectors, so a comparison checks the number and
// the order of the lines as well as their text.
typedef std::vector<std::string> Lines;

// Both monitors and the strategy, the set with which Start succeeds in these tests. The tests of a
// failing start name a smaller set themselves.
const std::vector<std::string> c_allPlugins{Plugins::ModemMonitor, Plugins::WifiMonitor, Plugins::Strategy};

Preferences::DictionaryPtr Config()
{
    // The result can be null, as the test without program folders shows, so the callers assert it
    // before they read or write through it.
    return VoravEzivazoManager::GetPreferences(VoravEzivazoManager::c_strConfig);
}

// Every line but the list changes and the switch.
Lines Events(ManagerRecorder& recorder)
{
    // "lists" has to match in full, while a switch line is known by its first five characters:
    // "auto 0" and "auto 1" are both dropped, "lost M1" stays. Tests use this when rebuilds
    // between the network events are of no interest.
    Lines out;
    for (const std::string& line : recorder.Lines())
        if (line != "lists" && line.compare(0, 5, "auto ") != 0)
            out.push_back(line);
    return out;
}

} // namespace

TEST(VoravEzivazoStartTest, WithoutStrategyNothingStays)
{
    // A monitor is loaded but no strategy, so a refused start can be laid to the strategy alone.
    // The checks after it show that the start takes back what it had set up: no monitor stays and
    // no notification listener either.
    VoravEnvironment env({Plugins::ModemMonitor});
    EXPECT_FALSE(env.Manager().Start());
    EXPECT_TRUE(kxtest::Log().Contains(L"No strategy"));
    EXPECT_EQ(0u, env.TheWorld().MonitorCount());
    EXPECT_EQ(0u, env.Notifications().GetListenerCount()) << "no system-notification registration";
    // With no strategy present the question is still allowed and is answered with false.
    EXPECT_FALSE(env.Manager().IsStrategyOptionSupported(VoravEzivazoStrategy::OptionAutoConnection));
}

TEST(VoravEzivazoStartTest, StrategyWithoutMonitorRefusesConnections)
{
    // The option is switched on so that the true expected after the failed start can come only
    // from a strategy that is still loaded.
    StrategyConfig config;
    config.option = true;
    World::Get().SetStrategy(config);
    VoravEnvironment env({Plugins::Strategy});
    // The same answers are in place while the environment is built and again when Start runs.
    World::Get().SetStrategy(config);
    // Start returns false here too, but unlike the case without a strategy the manager stays half
    // alive: it refuses Connect with Cancelled, still answers for its strategy's options and keeps
    // its notification registration. A caller therefore has to call Stop even after this failure.
    EXPECT_FALSE(env.Manager().Start());
    EXPECT_TRUE(kxtest::Log().Contains(L"No monitor"));
    // The monitor loader looks at the strategy's file too, and passes it
    // over without an error: that file is no monitor.
    EXPECT_FALSE(kxtest::Log().Contains(L"Not Found symbol SYMBOL[GetVoravezivazoMonitor]"))
        << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_EQ(Cancelled, env.Manager().Connect());
    EXPECT_TRUE(env.Manager().IsStrategyOptionSupported(VoravEzivazoStrategy::OptionAutoConnection));
    EXPECT_EQ(1u, env.Notifications().GetListenerCount()) << "the registration stays";
    EXPECT_TRUE(env.Manager().Stop());
    EXPECT_EQ(0u, env.Notifications().GetListenerCount());
}

TEST(VoravEzivazoStartTest, StartReportsTheMonitorsNetworksAndStopLosesThem)
{
    // The recorder is added before Start, so it would also hold anything the start itself reports.
    // The two networks come in after it, one from each monitor, and Stop has to take both back.
    VoravEnvironment env(c_allPlugins);
    ManagerRecorderPtr recorder(new ManagerRecorder);
    env.Manager().AddListener(recorder);
    ASSERT_TRUE(env.Manager().Start());
    EXPECT_EQ(2u, env.TheWorld().MonitorCount());
    // at() throws when the strategy was asked nothing, which fails the test instead of reading
    // past the end of the list.
    EXPECT_EQ("0 ", env.Strategy().Events().at(0)) << "the start's question, on the placeholder";

    TestMonitor& modems = env.Monitor(TechnologyModem);
    TestMonitor& wifi = env.Monitor(TechnologyWifi);
    modems.Add(Modem(L"M1"));
    wifi.Add(WifiNet(L"W1"));
    // Each Add gives one pair of lines. A listener that asks for the lists from within its found
    // call therefore already gets lists that were rebuilt for that network.
    EXPECT_EQ((Lines{"lists", "found M1", "lists", "found W1"}), recorder->Lines(""))
        << "the lists are rebuilt before the network is forwarded";

    NetworkList all;
    env.Manager().GetNetworks(all);
    EXPECT_EQ((Lines{"M1", "W1"}), Keys(all));
    recorder->Clear();
    EXPECT_TRUE(env.Manager().Stop());
    // Stop may rebuild the lists on the way, so only the network events are kept. They are sorted
    // because the test does not fix which monitor is emptied first.
    Lines lost = Events(*recorder);
    std::sort(lost.begin(), lost.end());
    EXPECT_EQ((Lines{"lost M1", "lost W1"}), lost) << "each monitor's networks, monitors in loading order";
    // The list still holds M1 and W1 from the call before Stop. It comes back empty, so
    // GetNetworks replaces what the caller passes in and does not append to it.
    env.Manager().GetNetworks(all);
    EXPECT_TRUE(all.empty());
    NetworkList first, second;
    env.Manager().GetConnectionNetworks(first, second);
    EXPECT_TRUE(first.empty() && second.empty());
    EXPECT_EQ(0u, env.TheWorld().MonitorCount()) << "the monitors are released";
    EXPECT_TRUE(env.Manager().Stop()) << "a second stop finds nothing to do";
}

// A network a monitor had before the manager listened is reported by the
// first dispatching.
TEST(VoravEzivazoStartTest, FirstDispatchingReportsWhatTheMonitorKnows)
{
    // The manager is started first and the second monitor joins later by hand, so the reports can
    // be tied to AddMonitor and RemoveMonitor and not to the start.
    VoravEnvironment env(c_allPlugins);
    ASSERT_TRUE(env.Manager().Start());
    TestMonitor& modems = env.Monitor(TechnologyModem);
    modems.Know(Modem(L"M9"));
    ManagerRecorderPtr recorder(new ManagerRecorder);
    env.Manager().AddListener(recorder);
    NetworkMonitorPtr again(new TestMonitor(TechnologyModem));
    // M8 is put in before AddMonitor, when nobody listens to this monitor yet. The found line can
    // therefore only come from the dispatching that AddMonitor causes. The cast is needed because
    // the pointer is held as the base type that AddMonitor takes.
    static_cast<TestMonitor&>(*again).Know(Modem(L"M8"));
    env.Manager().AddMonitor(again);
    EXPECT_TRUE(recorder->Has("found M8"));
    // Removing a monitor reports its networks as lost, just as Stop does, so listeners need no
    // separate case for a monitor that goes.
    env.Manager().RemoveMonitor(again);
    EXPECT_TRUE(recorder->Has("lost M8"));
    // Cleared so that the empty recorder afterwards speaks for the second removal alone.
    recorder->Clear();
    env.Manager().RemoveMonitor(again);
    EXPECT_TRUE(recorder->Lines().empty()) << "removing a monitor twice does nothing";
}

TEST(VoravEzivazoListsTest, ListsFollowTheStrategyAndTheAllowedTechnologies)
{
    // The order in which networks are added and their strengths are mixed on purpose, so that
    // neither can explain the expected lists by chance. M1 is stronger than M2 (40 against 10) yet
    // comes second, because its subtype 0x801 ranks below 0x1000.
    VoravEnvironment env(c_allPlugins);
    ASSERT_TRUE(env.Manager().Start());
    TestMonitor& modems = env.Monitor(TechnologyModem);
    TestMonitor& wifi = env.Monitor(TechnologyWifi);
    wifi.Add(WifiNet(L"A", 90));
    modems.Add(Modem(L"M1", 40, TechnologyModem | 0x801));
    modems.Add(Modem(L"M2", 10, TechnologyModem | 0x1000));
    wifi.Add(WifiNet(L"B", 30, TechnologyWifi | 0x10000));

    NetworkList first, second;
    env.Manager().GetConnectionNetworks(first, second);
    EXPECT_EQ((Lines{"M2", "M1"}), Keys(first)) << "LTE before WCDMA";
    // Both Wi-Fi networks go to the second list, A with 90 before B with 30.
    EXPECT_EQ((Lines{"A", "B"}), Keys(second));
    // The two lists are passed in still filled. The first comes back with exactly four entries, so
    // its old M2 and M1 were replaced and not added to. Here B leads A despite 30 against 90,
    // since the subtype is weighed before the strength.
    env.Manager().GetAutoConnectionNetworks(first, second);
    EXPECT_EQ((Lines{"B", "A", "M2", "M1"}), Keys(first)) << "by technology and subtype";

    // Clearing one technology's bits takes A and B out of all the lists at once, although the
    // Wi-Fi monitor still holds them. No network has to be lost for that.
    env.Manager().SetAllowedNetworks(TechnologyAll & ~TechnologyWifi);
    env.Manager().GetNetworks(first);
    EXPECT_EQ((Lines{"M1", "M2"}), Keys(first));
    env.Manager().GetAutoConnectionNetworks(first, second);
    EXPECT_EQ((Lines{"M2", "M1"}), Keys(first));
    EXPECT_TRUE(second.empty());

    // The mask is stored as an int under "alwn", so it is read into an int and the expected value
    // is cast the same way.
    int stored = 0;
    ASSERT_TRUE(Config());
    EXPECT_TRUE(Config()->Get("alwn", stored));
    EXPECT_EQ(static_cast<int>(TechnologyAll & ~TechnologyWifi), stored);
}

TEST(VoravEzivazoListsTest, UpdatesRebuildWithoutAutomaticConnection)
{
    VoravEnvironment env(c_allPlugins);
    ASSERT_TRUE(env.Manager().Start());
    TestMonitor& modems = env.Monitor(TechnologyModem);
    modems.Add(Modem(L"M1", 10));
    modems.Add(Modem(L"M2", 20));
    // Added networks may set off automatic connection attempts. They have to be finished first,
    // otherwise the count of 0 after the update would say nothing about the update.
    ASSERT_TRUE(kxtest::WaitFor([&] { return env.Manager().GetOperationCount() == 0; }));
    // The recorder joins after the wait, so it holds the lines of the update and none from the two
    // additions.
    ManagerRecorderPtr recorder(new ManagerRecorder);
    env.Manager().AddListener(recorder);
    // M1 goes from 10 to 90 and so passes M2 with its 20, which turns the order from M2, M1 to M1,
    // M2. The new order proves that the lists were really rebuilt and not merely announced.
    modems.Update(L"M1", 90);
    EXPECT_EQ((Lines{"lists", "updated M1"}), recorder->Lines());
    EXPECT_EQ(0u, env.Manager().GetOperationCount());
    NetworkList first, second;
    env.Manager().GetConnectionNetworks(first, second);
    EXPECT_EQ((Lines{"M1", "M2"}), Keys(first));
}

TEST(VoravEzivazoListsTest, TwoMonitorsWithOneKey)
{
    VoravEnvironment env(c_allPlugins);
    ASSERT_TRUE(env.Manager().Start());
    TestMonitor& modems = env.Monitor(TechnologyModem);
    TestMonitor& wifi = env.Monitor(TechnologyWifi);
    // Both networks are kept in variables of their own, because the key is the same and only the
    // pointers can tell which of the two an answer is.
    NetworkPtr fromModems = Modem(L"same");
    NetworkPtr fromWifi = WifiNet(L"same");
    wifi.Add(fromWifi);
    modems.Add(fromModems);
    // The monitors in loading order: whichever came first answers.
    NetworkPtr found = env.Manager().GetNetwork(L"same");
    // Which monitor was loaded first is left open here, so either network is accepted. What must
    // hold is that the lookup and the list agree on the same object.
    EXPECT_TRUE(found == fromModems || found == fromWifi);
    NetworkList all;
    env.Manager().GetNetworks(all);
    // The two networks make one entry, since the manager's map has room for a single network per
    // key.
    ASSERT_EQ(1u, all.size());
    EXPECT_TRUE(all[0] == found) << "the map holds the network the lookup gave first";
}

TEST(VoravEzivazoOptionsTest, OptionsReachTheStrategyAndTheSettingsFile)
{
    VoravEnvironment env(c_allPlugins);
    // The strategy offers the option with a default of false. Nothing is stored yet, so the first
    // read below has to fall back on that default.
    StrategyConfig config;
    config.option = true;
    config.optionDefault = false;
    World::Get().SetStrategy(config);
    ASSERT_TRUE(env.Manager().Start());
    // The list starts with two entries and comes back with one. Appending would have made it
    // three, so GetStrategyOptions empties the list before it fills it.
    std::list<VoravEzivazoStrategy::Option> options{VoravEzivazoStrategy::OptionAutoConnection,
                                                    VoravEzivazoStrategy::OptionAutoConnection};
    EXPECT_TRUE(env.Manager().GetStrategyOptions(options));
    EXPECT_EQ(1u, options.size());
    // Set to the opposite of the expected default, so a call that returned true without writing
    // the value would be noticed.
    bool value = true;
    EXPECT_TRUE(env.Manager().GetStrategyOption(VoravEzivazoStrategy::OptionAutoConnection, value));
    EXPECT_FALSE(value) << "the default";
    int number = 0;
    EXPECT_FALSE(env.Manager().GetStrategyOption(VoravEzivazoStrategy::OptionAutoConnection, number))
        << "no int default";

    ManagerRecorderPtr recorder(new ManagerRecorder);
    env.Manager().AddListener(recorder);
    // One call has four effects, checked in turn: the strategy is told, the lists are rebuilt, the
    // manager returns the new value and the settings file holds it.
    EXPECT_TRUE(env.Manager().SetStrategyOption(VoravEzivazoStrategy::OptionAutoConnection, true));
    // The option's number and its new value: OptionAutoConnection is 0 and true is written as 1.
    EXPECT_EQ((Lines{"0=1"}), env.Strategy().OptionUpdates());
    EXPECT_TRUE(recorder->Has("lists"));
    EXPECT_TRUE(env.Manager().GetStrategyOption(VoravEzivazoStrategy::OptionAutoConnection, value));
    EXPECT_TRUE(value);
    // Options have a group of their own, apart from the manager's settings, and the key is the
    // option's number as text, here "0". Renumbering the options would make stored values apply to
    // the wrong ones.
    Preferences::DictionaryPtr hive = VoravEzivazoManager::GetPreferences("scsopt");
    ASSERT_TRUE(hive);
    EXPECT_TRUE(hive->Get("0", value));
    EXPECT_TRUE(value);
}

TEST(VoravEzivazoOptionsTest, StrategyWithoutOptions)
{
    // No strategy answers are set, and the test strategy then offers no option. Asking for the
    // options still succeeds, with an empty list, while reading or setting one is refused.
    VoravEnvironment env(c_allPlugins);
    ASSERT_TRUE(env.Manager().Start());
    std::list<VoravEzivazoStrategy::Option> options;
    EXPECT_TRUE(env.Manager().GetStrategyOptions(options));
    EXPECT_TRUE(options.empty());
    ManagerRecorderPtr recorder(new ManagerRecorder);
    env.Manager().AddListener(recorder);
    // The refusal comes before any effect: listeners hear nothing and the strategy receives no
    // update.
    EXPECT_FALSE(env.Manager().SetStrategyOption(VoravEzivazoStrategy::OptionAutoConnection, true));
    EXPECT_TRUE(recorder->Lines().empty()) << "refused: no rebuild";
    EXPECT_TRUE(env.Strategy().OptionUpdates().empty());
    bool value = false;
    EXPECT_FALSE(env.Manager().GetStrategyOption(VoravEzivazoStrategy::OptionAutoConnection, value));
}

TEST(VoravEzivazoSettingsTest, StartReadsTheUsersSwitchAndTheAllowedTechnologies)
{
    // A row says which of the two settings are stored before the start. In the second row the
    // switch is stored as off and only Wi-Fi is allowed, so automatic connection is off and of M1
    // and W1 just W1 is listed.
    struct Row
    {
        const char* name;
        bool storeAuto;
        bool autoValue;
        bool storeAllowed;
        bool enabled;
        size_t listed;
    } rows[] = {
        {"nothing stored", false, false, false, true, 2},
        {"switched off, Wi-Fi only", true, false, true, false, 1},
        {"switched on", true, true, false, true, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets a fresh environment. The third row stores no allowed technologies and
        // expects both networks, so the Wi-Fi-only mask of the second row must not carry over.
        VoravEnvironment env(c_allPlugins);
        {
            // The values have to be written before Start, which reads them. The inner block lets
            // go of the settings before the manager opens them itself.
            Preferences::DictionaryPtr config = Config();
            ASSERT_TRUE(config);
            if (r.storeAuto)
                config->Set("auto", r.autoValue);
            if (r.storeAllowed)
                config->Set("alwn", static_cast<int>(TechnologyWifi));
        }
        ASSERT_TRUE(env.Manager().Start());
        // The monitors can be reached only once Start has loaded them, so the networks are added
        // after it.
        env.Monitor(TechnologyModem).Add(Modem(L"M1"));
        env.Monitor(TechnologyWifi).Add(WifiNet(L"W1"));
        EXPECT_EQ(r.enabled, env.Manager().IsAutoConnectionEnabled());
        NetworkList all;
        env.Manager().GetNetworks(all);
        EXPECT_EQ(r.listed, all.size());
    }
}

TEST(VoravEzivazoSettingsTest, UserSwitchIsStoredOnceAndToldOnce)
{
    VoravEnvironment env(c_allPlugins);
    ASSERT_TRUE(env.Manager().Start());
    ManagerRecorderPtr recorder(new ManagerRecorder);
    env.Manager().AddListener(recorder);
    // The switch starts on. Off and on are two changes and the repeated on is none, so three calls
    // give two reports and two log lines.
    env.Manager().EnableAutoConnection(false);
    env.Manager().EnableAutoConnection(true);
    env.Manager().EnableAutoConnection(true);
    EXPECT_EQ((Lines{"auto 0", "auto 1"}), recorder->Lines("auto"));
    bool stored = false;
    ASSERT_TRUE(Config());
    EXPECT_TRUE(Config()->Get("auto", stored));
    EXPECT_TRUE(stored);
    // Each comparison adds 0 or 1, which counts the log lines that contain the text.
    size_t changes = 0;
    for (const std::wstring& line : kxtest::Log().Lines())
        changes += line.find(L"User auto status changed") != std::wstring::npos;
    EXPECT_EQ(2u, changes);

    // With the strategy's switch off the user's goes on, stored, and the
    // listeners hear that automatic connection is still off.
    env.Manager().EnableAutoConnectionFromStrategy(false);
    // This goes unrecorded, since the recorder is cleared next. It is needed so that the following
    // call is a real change of the user's switch.
    env.Manager().EnableAutoConnection(false);
    recorder->Clear();
    // Listeners are told the combined state and not the user's value: the user's switch goes on,
    // the strategy's is off, and both must be on for automatic connection. The report is therefore
    // "auto 0".
    env.Manager().EnableAutoConnection(true);
    EXPECT_EQ((Lines{"auto 0"}), recorder->Lines("auto"));
    EXPECT_FALSE(env.Manager().IsAutoConnectionEnabled());
}

// The file is read back through the preferences store, as another run of
// the program would.
TEST(VoravEzivazoSettingsTest, SettingsFileReadBackThroughThePreferencesStore)
{
    VoravEnvironment env(c_allPlugins);
    ASSERT_TRUE(env.Manager().Start());
    // A key outside ASCII, to check the form in which it becomes a group name in the file.
    NetworkPtr wifi = WifiNet(L"Caf\u00e9");
    env.Monitor(TechnologyWifi).Add(wifi);
    env.Manager().EnableAutoConnection(false);
    // From here the Wi-Fi network is no longer allowed. Its profile name is set after that and
    // must be stored all the same.
    env.Manager().SetAllowedNetworks(TechnologyModem);
    wifi->SetProfileName(L"home");
    // The manager is stopped before the file is opened, so what is read below does not depend on a
    // running manager.
    env.Manager().Stop();

    const TString<wchar_t> file = Toolkit::UTF8::ToUNICODE(env.Folders().UserFile("voravezivazo.kxf"));
    Preferences::DictionaryPtr config = Preferences::Dictionary::OpenReadOnly(file, "cfg");
    ASSERT_TRUE(config);
    // Both variables start with values other than the expected ones, so a value that was not read
    // shows up.
    bool automatic = true;
    int allowed = 0;
    EXPECT_TRUE(config->Get("auto", automatic));
    EXPECT_FALSE(automatic);
    EXPECT_TRUE(config->Get("alwn", allowed));
    EXPECT_EQ(static_cast<int>(TechnologyModem), allowed);
    // The network's group is its key in UTF-8: the accented letter of the wide key becomes the two
    // bytes C3 A9.
    Preferences::DictionaryPtr network = Preferences::Dictionary::OpenReadOnly(file, "Caf\xc3\xa9");
    ASSERT_TRUE(network);
    TString<wchar_t> profile;
    EXPECT_TRUE(network->Get("prf", profile));
    EXPECT_EQ(L"home", profile);
}

// Without an application data folder nothing is written where the program
// was started.
TEST(VoravEzivazoSettingsTest, WithoutProgramFoldersNoFileInTheWorkingFolder)
{
    kxtest::WorkingFolderScope working;
    // Had the change of folder failed, the listing at the end would describe some other folder and
    // prove nothing.
    ASSERT_TRUE(working.Entered());
    {
        // Within this block there is no path manager, so no place for the settings can be worked
        // out. GetPreferences then gives null, and a network silently drops the profile name it is
        // given.
        kxtest::SingletonScope<Toolkit::PathManager> none(nullptr);
        EXPECT_FALSE(VoravEzivazoManager::GetPreferences("cfg"));
        TestNetwork network(L"k", TechnologyModem);
        network.SetProfileName(L"x");
        TString<wchar_t> name;
        network.GetProfileName(name);
        EXPECT_TRUE(name.empty());
    }
    // Checked after the inner block has ended, so a file written by the network's destructor would
    // be found as well.
    EXPECT_EQ("", working.Listing());
}

TEST(VoravEzivazoSleepTest, SleepLevelsNestAndRestore)
{
    VoravEnvironment env(c_allPlugins);
    ASSERT_TRUE(env.Manager().Start());
    TestStrategy& strategy = env.Strategy();
    ASSERT_TRUE(env.Manager().IsAutoConnectionEnabled()) << "the test strategy answers true at start";

    // The level goes 1, 2 with the two sleeps and 1, 0 with the two resumes. Automatic connection
    // comes back when it reaches 0, with the value saved at the first sleep. Saving again at the
    // second would store the false that the first had set.
    env.Notifications().SendEnterSleep();
    env.Notifications().SendEnterSleep();
    EXPECT_FALSE(env.Manager().IsAutoConnectionEnabled());
    env.Notifications().SendResume();
    EXPECT_FALSE(env.Manager().IsAutoConnectionEnabled()) << "one level left";
    env.Notifications().SendResume();
    EXPECT_TRUE(env.Manager().IsAutoConnectionEnabled()) << "restored from before the first sleep";
    EXPECT_EQ(1u, strategy.Count(VoravEzivazoStrategy::EventResumeRestore)) << "asked at the last level only";

    // A session going inactive is one more level.
    env.Notifications().SendEnterSleep();
    // Session events and sleep events share one count: sleep 1, inactive 2, resume 1, active 0. It
    // does not matter which kind of event ends the last level.
    env.Notifications().SendUserSessionInactive();
    env.Notifications().SendResume();
    EXPECT_FALSE(env.Manager().IsAutoConnectionEnabled());
    env.Notifications().SendUserSessionActive();
    EXPECT_TRUE(env.Manager().IsAutoConnectionEnabled());
}

TEST(VoravEzivazoSleepTest, ResumeAsksTheStrategyWhenItDoesNotRestore)
{
    // The strategy declines to restore the saved state and answers true to the question that
    // follows, so the manager has to take that second answer.
    StrategyConfig config;
    config.answers[VoravEzivazoStrategy::EventResumeRestore] = false;
    config.answers[VoravEzivazoStrategy::EventResume] = true;
    World::Get().SetStrategy(config);
    VoravEnvironment env(c_allPlugins);
    World::Get().SetStrategy(config);
    ASSERT_TRUE(env.Manager().Start());
    // The state saved at sleep is now false. A true after the resume can therefore come only from
    // the answer to EventResume and not from a restore.
    env.Manager().EnableAutoConnectionFromStrategy(false);
    env.Notifications().SendEnterSleep();
    env.Notifications().SendResume();
    EXPECT_TRUE(env.Manager().IsAutoConnectionEnabled()) << "the answer to EventResume";
    EXPECT_EQ(1u, env.Strategy().Count(VoravEzivazoStrategy::EventResume));

    // A resume with nothing pending acts as the last one.
    config = StrategyConfig();
    World::Get().SetStrategy(config);
    // The switch is on at this point and no sleep is pending. It goes off because the strategy now
    // lets the manager restore, and the value saved at the earlier sleep was false.
    env.Notifications().SendResume();
    EXPECT_FALSE(env.Manager().IsAutoConnectionEnabled())
        << "restores what was saved before a sleep: false when the first sleep came with the switch off";
}

TEST(VoravEzivazoListenersTest, ManagersListenerList)
{
    // Turns a plain function into a listener, which is how the shared check observes calls. It
    // handles the list change because that is the event RebuildNetworksList sends.
    class Calling : public VoravEzivazoEvents
    {
    public:
        explicit Calling(std::function<void()> f) : m_f(std::move(f)) {}
        void OnNetworksListChanged() override { m_f(); }

    private:
        std::function<void()> m_f;
    };
    kxtest::ListenerListCheck<VoravEzivazoManager, VoravEzivazoEvents> check;
    // Each sender is a new manager that was never started, so rebuilding the lists and telling the
    // listeners has to work without monitors and without a strategy.
    check.makeSender = [] { return std::unique_ptr<VoravEzivazoManager>(new VoravEzivazoManager); };
    check.makeListener = [](std::function<void()> onCall) {
        return Toolkit::smart_ptr<VoravEzivazoEvents, Toolkit::smart_ptr_policy>(new Calling(onCall));
    };
    check.send = [](VoravEzivazoManager& manager) { manager.RebuildNetworksList(); };
    check.Run();
}

// A manager dropped without its Stop (the module released at exit) leaves
// the monitors and networks that still listen through it: their later
// events reach nothing.
TEST(VoravEzivazoStartTest, DroppedWithoutStopLeavesItsListenerLists)
{
    VoravEnvironment env(c_allPlugins);
    // The monitor and the modem are declared outside the block so that they outlive the local
    // manager, which is separate from the environment's own.
    NetworkMonitorPtr monitor(new TestMonitor(TechnologyModem));
    TestNetworkPtr modem = Modem(L"M1");
    {
        VoravEzivazoManager manager;
        manager.AddMonitor(monitor);
        static_cast<TestMonitor&>(*monitor).Add(modem);
        // AddMonitor made the manager a listener of the monitor, and the found network made it a
        // listener of that network too. Both registrations have to go with the manager.
        EXPECT_EQ(1u, modem->GetListenerCount());
        EXPECT_EQ(1u, monitor->GetListenerCount());
    }
    EXPECT_EQ(0u, modem->GetListenerCount());
    EXPECT_EQ(0u, monitor->GetListenerCount());
    // Both calls send events. A registration left behind would now call into a destroyed manager.
    modem->Drop(Error);
    static_cast<TestMonitor&>(*monitor).Remove(L"M1");
}
