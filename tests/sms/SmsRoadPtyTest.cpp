// The per-device caches on their whole road: the scripted modem found by
// the real device manager, the tests' SMS plug-in loaded by the model's
// "SMSLib" through the real loader, its jobs and reports on the device's
// channel thread, the extended data in the device's preferences file, the
// registry of the SMS library's module. Messages arriving in parts, a read
// mark across a restart, messages sent without storage and the SIM they
// belong to, the modem unplugged and back, a file that cannot be written.
#include "SmsRoad.h"

#include "sms/SmsAdapterExtender.h"

#include "support/LoadedLibrary.h"
#include "support/LogCapture.h"
#include "support/SqliteCli.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Messages;
using Data::DataAdapterError;
using kxsmstest::SmsWorld;
using smstest::SmsRoad;

namespace {

const std::wstring c_PtySender = L"+33612345678";
typedef Data::IDataAdapter<Sms>::Items Items;

// What a screen hears of a cache: data changes, SMS events.
class Screen : public Data::IDataAsyncEvent<Sms>, public SmsEvent, public kxtest::Recorder<std::string>
{
public:
    void OnDataCreated(SmsPtr sms) override { Add("created " + Text(sms)); }
    void OnDataRemoved(SmsPtr sms) override { Add("removed " + Text(sms)); }
    void OnDataUpdated(SmsPtr o, SmsPtr n) override { Add("updated " + Text(n)); }
    void OnSmsReceived(SmsPtr sms) override { Add("received " + Text(sms)); }
    void OnSmsAckReceived(SmsAckPtr ack) override { Add("report " + std::to_string(ack->m_iStatus)); }

private:
    static std::string Text(const SmsPtr& sms)
    {
        Toolkit::MutexLocker lock(*sms);
        return kxtest::Utf8(sms->m_strText.c_str());
    }
};

typedef Toolkit::smart_ptr<Screen, Toolkit::smart_ptr_policy> ScreenPtr;

ScreenPtr Listen(const PersistentSmsAdapterPtr& cache)
{
    ScreenPtr screen(new Screen);
    cache->AddListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>>(screen));
    cache->AddListener(SmsEventPtr(screen));
    return screen;
}

class SmsRoadPtyTest : public ::testing::Test
{
protected:
    SmsWorld& World() { return SmsWorld::Get(); }

    SmsRoad road;
};

std::vector<std::wstring> Texts(const Items& items)
{
    std::vector<std::wstring> texts;
    for (const SmsPtr& sms : items)
        texts.push_back(std::wstring(sms->m_strText));
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

TEST_F(SmsRoadPtyTest, PartsArrivingInAnyOrderMakeOneEntryCreatedOnceAndUpdated)
{
    Devices::DevicePtr device = road.Plug();
    ASSERT_TRUE(device);
    PersistentSmsAdapterPtr cache = road.Cache(device);
    ASSERT_TRUE(cache);
    ScreenPtr screen = Listen(cache);
    Items items;
    ASSERT_EQ(Data::DataOk, cache->CheckInit());
    EXPECT_EQ(1, World().monitoringSwitches.load()) << "switched on at the cache's first use";
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    EXPECT_TRUE(items.empty());

    const std::wstring text = L"Three parts of one message, the second, the third and the first one.";
    const std::vector<std::string> parts = smstest::DeliverParts(c_PtySender, text, 77, 3);
    // The first part: created, and an arrival.
    World().Deliver(SimMemory, parts[1]);
    ASSERT_TRUE(screen->WaitForSize(2));
    World().Deliver(DeviceMemory, parts[2]);
    ASSERT_TRUE(screen->WaitForSize(3));
    World().Deliver(SimMemory, parts[0]);
    ASSERT_TRUE(screen->WaitForSize(4));

    const std::vector<std::wstring> gammu = smstest::GammuLinkedTexts({parts[1], parts[2], parts[0]});
    ASSERT_EQ(1u, gammu.size());
    EXPECT_EQ(text, gammu[0]);
    const std::vector<std::string> heard = screen->All();
    ASSERT_EQ(4u, heard.size()) << ::testing::PrintToString(heard);
    EXPECT_EQ(0u, heard[0].find("created "));
    EXPECT_EQ(0u, heard[1].find("received ")) << "the message arrived once, at its first part";
    EXPECT_EQ(0u, heard[2].find("updated "));
    EXPECT_EQ("updated " + kxtest::Utf8(gammu[0]), heard[3]);
    for (std::thread::id thread : screen->Threads())
        EXPECT_NE(std::this_thread::get_id(), thread) << "reported from the device's channel";

    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(gammu[0], std::wstring(items[0]->m_strText));
    EXPECT_TRUE(items[0]->IsComplete());
}

TEST_F(SmsRoadPtyTest, MessageMarkedReadStaysReadAfterARestart)
{
    World().Store(SimMemory, 4, smstest::DeliverPdu(c_PtySender, L"read me"), ReceivedUnread);
    World().updateRefused = true;
    Devices::DevicePtr device = road.Plug();
    ASSERT_TRUE(device);
    PersistentSmsAdapterPtr cache = road.Cache(device);
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ASSERT_EQ(1u, items.size());
    SmsPtr sms = items[0];
    {
        Toolkit::MutexLocker lock(*sms);
        sms->m_eStatus = ReceivedRead;
    }
    EXPECT_EQ(Data::DataOk, cache->DoUpdate(Data::IDataAdapter<Sms>::UpdatePairs{{sms, sms}}))
        << "the modem cannot, the store keeps it";
    EXPECT_EQ(ReceivedUnread, World().Stored(SimMemory)[4].status);

    cache = PersistentSmsAdapterPtr();
    items.clear();
    sms = SmsPtr();
    road.RestartRegistry();
    cache = road.Cache(device);
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(ReceivedRead, items[0]->m_eStatus);
    EXPECT_EQ(L"read me", items[0]->m_strText);
}

TEST_F(SmsRoadPtyTest, MessageSentWithoutStorageComesBackForItsSimOnly)
{
    Devices::DevicePtr device = road.Plug();
    ASSERT_TRUE(device);
    const unsigned long long firstSim = device->GetImsi();
    ASSERT_NE(0u, firstSim);
    PersistentSmsAdapterPtr cache = road.Cache(device);
    SmsPtr sms = Sms::Create(L"+33799999999", L"sent from here", NoMemory, false, Encoding::MessageClass::NoClass);
    ASSERT_EQ(Data::DataOk, cache->DoExport(Items{sms}));
    EXPECT_EQ(StoredSent, sms->m_eStatus);
    ASSERT_EQ(1u, World().Sent().size());
    const kxtest::GammuAnswer sent = kxtest::AskGammu({"decode " + World().Sent()[0]})[0];
    EXPECT_EQ(L"sent from here", kxtest::FromHexUtf8(sent.at("text")));

    for (int round = 0; round < 2; ++round) {
        cache = PersistentSmsAdapterPtr();
        road.RestartRegistry();
        cache = road.Cache(device);
        Items items;
        ASSERT_EQ(Data::DataOk, cache->DoImport(items));
        ASSERT_EQ(1u, items.size()) << "round " << round;
        EXPECT_EQ(L"sent from here", items[0]->m_strText);
        EXPECT_EQ(NoMemory, items[0]->GetMemory());
        EXPECT_EQ(StoredSent, items[0]->m_eStatus);
    }

    // Another SIM in the same modem.
    cache = PersistentSmsAdapterPtr();
    road.Unplug();
    road.modem.WithState([](kxtest::ModemState& st) { st.imsi = "208150000000042"; });
    device = road.PlugAgain();
    ASSERT_TRUE(device);
    EXPECT_NE(firstSim, device->GetImsi());
    cache = road.Cache(device);
    Items other;
    ASSERT_EQ(Data::DataOk, cache->DoImport(other));
    EXPECT_TRUE(other.empty());
}

TEST_F(SmsRoadPtyTest, UnpluggedModemLeavesTheCacheItsMessagesAndANewCacheComesWithIt)
{
    World().Store(SimMemory, 1, smstest::DeliverPdu(c_PtySender, L"kept"), ReceivedRead);
    Devices::DevicePtr device = road.Plug();
    ASSERT_TRUE(device);
    PersistentSmsAdapterPtr cache = road.Cache(device);
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ASSERT_EQ(1, World().adaptersAlive.load());

    road.Unplug();
    device = Devices::DevicePtr();
    EXPECT_FALSE(cache->GetAdapter());
    EXPECT_TRUE(kxtest::WaitFor([&] { return World().adaptersAlive == 0; })) << "the plug-in's adapter went";
    EXPECT_FALSE(kxtest::IsLibraryLoaded(std::string(KX_DEVICE_PLUGIN_DIR) + "/KXTestSms.plugin"));
    const bool quick = kxtest::FinishesWithin(std::chrono::seconds(10), [&] {
        EXPECT_EQ(Data::DataNotAvailable,
                  cache->DoExport(Items{Sms::Create(c_PtySender, L"x", NoMemory, false, Encoding::MessageClass::NoClass)}));
        EXPECT_EQ(Data::DataNotAvailable, cache->DoClear());
        EXPECT_EQ(Data::DataOk, cache->DoImport(items));
    });
    EXPECT_TRUE(quick);
    EXPECT_EQ(std::vector<std::wstring>{L"kept"}, Texts(items));

    device = road.PlugAgain();
    ASSERT_TRUE(device);
    PersistentSmsAdapterPtr fresh = road.Cache(device);
    ASSERT_TRUE(fresh);
    EXPECT_NE(cache, fresh);
    EXPECT_EQ(fresh, road.Cache(device));
    ASSERT_EQ(Data::DataOk, fresh->DoImport(items));
    EXPECT_EQ(std::vector<std::wstring>{L"kept"}, Texts(items));
    World().Deliver(SimMemory, smstest::DeliverPdu(c_PtySender, L"after"));
    ASSERT_TRUE(kxtest::WaitFor([&] {
        Items now;
        fresh->DoImport(now);
        return now.size() == 2;
    }));
}

TEST_F(SmsRoadPtyTest, UnplugDuringAnImportHangsNoCall)
{
    World().Store(SimMemory, 1, smstest::DeliverPdu(c_PtySender, L"one"), ReceivedRead);
    Devices::DevicePtr device = road.Plug();
    ASSERT_TRUE(device);
    PersistentSmsAdapterPtr cache = road.Cache(device);
    World().importGate.Close();
    const bool ended = kxtest::FinishesWithin(
        std::chrono::seconds(20),
        [&] {
            DataAdapterError result = Data::DataOk;
            Items items;
            std::thread importing([&] { result = cache->DoImport(items); });
            EXPECT_TRUE(World().importGate.WaitSomeoneWaits());
            // A message arrives behind the import, and the modem goes: the
            // channel waits for the import, the arrival is dropped unrun.
            World().Deliver(SimMemory, smstest::DeliverPdu(c_PtySender, L"late"));
            std::thread unplug([&] { road.Unplug(); });
            World().importGate.Open();
            importing.join();
            unplug.join();
            EXPECT_FALSE(Data::IsFailure(result) && result != Data::DataNotAvailable) << std::hex << result;
        },
        [&] { World().importGate.Open(); });
    EXPECT_TRUE(ended);
    EXPECT_FALSE(cache->GetAdapter());
    EXPECT_TRUE(kxtest::WaitFor([&] { return World().adaptersAlive == 0; }));
}

TEST_F(SmsRoadPtyTest, ExtendedDataFileUnwritableStillShowsTheMessages)
{
    World().Store(SimMemory, 1, smstest::DeliverPdu(c_PtySender, L"visible"), ReceivedUnread);
    World().Store(DeviceMemory, 2, smstest::DeliverPdu(c_PtySender, L"also"), ReceivedRead);
    Devices::DevicePtr device = road.Plug();
    ASSERT_TRUE(device);
    ::unlink(road.PreferencesFile().c_str());
    ASSERT_EQ(0, ::mkdir(road.PreferencesFile().c_str(), 0700));
    PersistentSmsAdapterPtr cache = road.Cache(device);
    Items items;
    EXPECT_EQ(Data::DataPartialNotStored, cache->DoImport(items));
    EXPECT_EQ((std::vector<std::wstring>{L"also", L"visible"}), Texts(items));
    EXPECT_EQ(1, World().importsRun.load());
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to access dictionary file"));

    ASSERT_EQ(0, ::rmdir(road.PreferencesFile().c_str()));
    EXPECT_EQ(Data::DataOk, cache->DoImport(items)) << "asked again";
    EXPECT_EQ(2, World().importsRun.load());
    EXPECT_EQ(2u, items.size());
    EXPECT_NE("", kxtest::SqliteQuery(road.PreferencesFile(), "SELECT count(*) FROM PreferencesPrefs;"));
}

TEST_F(SmsRoadPtyTest, DeliveryReportReachesEachSmsListenerOnce)
{
    Devices::DevicePtr device = road.Plug();
    ASSERT_TRUE(device);
    PersistentSmsAdapterPtr cache = road.Cache(device);
    ScreenPtr first = Listen(cache);
    ScreenPtr second = Listen(cache);
    cache->AddListener(SmsEventPtr(first));
    World().DeliverReport(smstest::StatusReportPdu(L"+33799999999", 0x00));
    ASSERT_TRUE(first->WaitFor("report 0"));
    ASSERT_TRUE(second->WaitFor("report 0"));
    EXPECT_EQ(1u, first->Count("report 0"));
}

TEST_F(SmsRoadPtyTest, RegistryGivesOneCachePerDeviceAndNoneWithoutSms)
{
    Devices::DevicePtr device = road.Plug();
    ASSERT_TRUE(device);
    PersistentSmsAdapterPtr cache = road.Cache(device);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache, road.Cache(device));
    EXPECT_EQ(1, World().adaptersAlive.load()) << "the plug-in loaded once";
    EXPECT_TRUE(kxtest::IsLibraryLoaded(std::string(KX_DEVICE_PLUGIN_DIR) + "/KXTestSms.plugin"));
    EXPECT_FALSE(road.Cache(Devices::DevicePtr()));

    // The decorator's file is the device's own preferences file.
    SmsAdapterPtr decorator = cache->GetAdapter();
    ASSERT_TRUE(decorator);
    Toolkit::smart_ptr<SmsAdapterExtender> extender = decorator.DynamicCast<SmsAdapterExtender>();
    ASSERT_TRUE(extender);
    EXPECT_EQ(device->GetPreferencesPath(), extender->GetFilePath());
    EXPECT_EQ(TString<char>(std::to_string(device->GetImsi())), extender->GetImsi());
    EXPECT_FALSE(SmsAdapter::CreateInstance(device, false).DynamicCast<SmsAdapterExtender>())
        << "the plug-in's own adapter";
}

TEST_F(SmsRoadPtyTest, DeviceWithoutSmsOrWithoutAGoodPluginHasNoCache)
{
    struct Case
    {
        const wchar_t* model;
        Detection::Features features;
        const wchar_t* logged;
    } cases[] = {
        {L"KX-SMS", Detection::FeatureATCommand, nullptr},
        {L"KX-SMS-ENTRY", smstest::c_SmsPort, L"Refused SMS plug-in entry [getpid]"},
        {L"KX-SMS-NOPL", smstest::c_SmsPort, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kxtest::Utf8(c.model));
        kxtest::Log().Clear();
        Devices::DevicePtr device = road.Plug(c.model, c.features);
        ASSERT_TRUE(device);
        EXPECT_FALSE(road.Cache(device));
        EXPECT_FALSE(road.Cache(device)) << "asked again, still none";
        EXPECT_EQ(0, World().adaptersAlive.load());
        if (c.logged) {
            EXPECT_TRUE(kxtest::Log().Contains(c.logged));
        }
        road.Unplug();
        road.modem.Plug();
    }
}

TEST_F(SmsRoadPtyTest, CacheWhoseModemRefusesMonitoringIsNotInitialisedAndAsksAgain)
{
    World().monitoringRefused = true;
    Devices::DevicePtr device = road.Plug();
    ASSERT_TRUE(device);
    PersistentSmsAdapterPtr cache = road.Cache(device);
    EXPECT_EQ(Data::DataNotInitialized, cache->CheckInit());
    World().monitoringRefused = false;
    EXPECT_EQ(Data::DataOk, cache->CheckInit());
    EXPECT_EQ(1, World().monitoringSwitches.load());
}

TEST_F(SmsRoadPtyTest, RegistryReleaseUnwiresTheCaches)
{
    Devices::DevicePtr device = road.Plug();
    ASSERT_TRUE(device);
    PersistentSmsAdapterPtr cache = road.Cache(device);
    ScreenPtr screen = Listen(cache);
    Items items;
    cache->DoImport(items);
    road.sms.Release();
    EXPECT_FALSE(Toolkit::Instance<PersistentSmsAdapters>());
    road.sms.Release();
    World().Deliver(SimMemory, smstest::DeliverPdu(c_PtySender, L"unheard"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return World().arrivalsRead == 1; })) << "read by the plug-in's job";
    EXPECT_TRUE(cache->GetAdapter()) << "a cache still held keeps its source";
    road.sms.Initialize();
    road.sms.Initialize();
    Toolkit::smart_ptr<PersistentSmsAdapters> registry = Toolkit::Instance<PersistentSmsAdapters>();
    ASSERT_TRUE(registry);
    road.sms.Initialize();
    EXPECT_EQ(registry, Toolkit::Instance<PersistentSmsAdapters>()) << "one registry";
    EXPECT_TRUE(SMSModule()) << "the library's own module, registered at load";
    EXPECT_TRUE(screen->All().empty());
}
