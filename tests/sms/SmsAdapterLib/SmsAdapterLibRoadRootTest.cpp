// The SMS AT plug-in on a modem's whole road: the scripted modem (the
// generic model of the sample database) found by real detection in a
// private mount namespace, a device of the real device manager, the built
// SmsAdapterLib.plugin loaded by the SMS library for it from the plug-in
// folder, and the registry's cache in front of it, on the real serial
// transport. Imports, sends, arrivals, deletes, the background import and
// the modem unplugged under way. The case runs again in a private mount
// namespace (root).
#include "SmsATFixture.h"

#include "sms/PersistentSmsAdapters.h"
#include "sms/SmsModule.h"

#include "support/LoadedLibrary.h"
#include "support/LogCapture.h"
#include "support/WholeRoad.h"

#include "toolkit/core/Instance.h"

#include <gtest/gtest.h>

using namespace Messages;
using namespace smsattest;

namespace {

const std::wstring c_RoadSender = L"+33612345678";

std::vector<std::string> SmsCommands(kxtest::ScriptedModem& modem)
{
    std::vector<std::string> sms;
    for (const std::string& c : modem.Commands())
        if (c.rfind("AT+CM", 0) == 0 || c.rfind("AT+CPMS", 0) == 0 || c.rfind("AT+CNMI", 0) == 0)
            sms.push_back(c);
    return sms;
}

} // namespace

TEST(SmsAdapterLibRoadRootTest, ImportSendReceiveDeleteAndUnplug)
{
    bool inside = false;
    kxtest::RunInMountNamespace(inside, std::chrono::milliseconds(180000));
    if (!inside)
        return;
    {
        kxtest::RoadWorld road("", "");
        kxtest::ScriptedModem& modem = road.Modem();
        Messages::LibModule sms;
        sms.Initialize();
        ASSERT_TRUE(road.Start());

        // 30 stored messages, one of three parts at SIM 12, SIM 3, device 5.
        const std::wstring longText = L"Three parts stored apart: the SIM has two of them, the device one.";
        const std::vector<std::string> parts = smstest::DeliverParts(c_RoadSender, longText, 11, 3);
        modem.WithState([&](kxtest::ModemState& st) {
            st.SmsSlots("SM")[12] = kxtest::ModemState::Sms{1, parts[0]};
            st.SmsSlots("SM")[3] = kxtest::ModemState::Sms{1, parts[1]};
            st.SmsSlots("ME")[5] = kxtest::ModemState::Sms{1, parts[2]};
            for (int i = 1, n = 0; i <= 20; ++i)
                if (i != 12 && i != 3)
                    st.SmsSlots("SM")[i] = kxtest::ModemState::Sms{
                        1, smstest::DeliverPdu(c_RoadSender, L"SIM " + std::to_wstring(++n))};
            for (int i = 1, n = 0; i <= 10; ++i)
                if (i != 5)
                    st.SmsSlots("ME")[i] = kxtest::ModemState::Sms{
                        1, smstest::DeliverPdu(c_RoadSender, L"device " + std::to_wstring(++n))};
        });

        const unsigned short port = road.Plug();
        ASSERT_NE(0, port);
        Devices::DevicePtr device = road.Device();
        ASSERT_TRUE(device);
        EXPECT_EQ(L"KX-100", device->GetModel());
        PersistentSmsAdapterPtr cache = Toolkit::Instance<PersistentSmsAdapters>()->GetAdapter(device);
        ASSERT_TRUE(cache);
        EXPECT_TRUE(kxtest::IsLibraryLoaded(road.Folders().Plugins() + "/SmsAdapterLib.plugin"));
        Toolkit::smart_ptr<Events, Toolkit::smart_ptr_policy> screen(new Events);
        cache->AddListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>>(screen));
        cache->AddListener(SmsEventPtr(screen));
        Toolkit::smart_ptr<Progress, Toolkit::smart_ptr_policy> progress(new Progress);
        cache->AddListener(Toolkit::smart_ptr<Data::IDataProgression<Sms>>(progress));

        // One import: 28 entries, the three-part message whole.
        ASSERT_EQ(Data::DataOk, cache->CheckInit());
        Items items;
        ASSERT_EQ(Data::DataOk, cache->DoImport(items));
        EXPECT_EQ(28u, items.size());
        const std::vector<std::wstring> linked = smstest::GammuLinkedTexts(parts);
        ASSERT_EQ(1u, linked.size());
        size_t whole = 0;
        for (const SmsPtr& m : items)
            whole += Text(m) == kxtest::Utf8(linked[0]) ? 1 : 0;
        EXPECT_EQ(1u, whole);
        EXPECT_EQ("end 1", progress->Last());
        // The second import comes from the cache.
        modem.ClearRecord();
        Items again;
        ASSERT_EQ(Data::DataOk, cache->DoImport(again));
        EXPECT_EQ(28u, again.size());
        EXPECT_TRUE(SmsCommands(modem).empty()) << ::testing::PrintToString(SmsCommands(modem));

        // A 200-character message sent directly: two parts.
        std::wstring text;
        for (int i = 0; i < 20; ++i)
            text += L"abcdefghij";
        SmsPtr out = Sms::Create(L"+33799999999", text, NoMemory, false, Encoding::MessageClass::NoClass);
        ASSERT_EQ(Data::DataOk, cache->DoExport(Items{out}));
        const std::vector<std::string> sent = modem.WithState([](kxtest::ModemState& st) { return st.sentPdus; });
        ASSERT_EQ(2u, sent.size());
        const std::vector<kxtest::GammuAnswer> read = kxtest::AskGammu({"decode " + sent[0], "decode " + sent[1]});
        ASSERT_EQ(2u, read.size());
        EXPECT_EQ(read[0].at("ref8"), read[1].at("ref8"));
        EXPECT_EQ(text, kxtest::FromHexUtf8(read[0].at("text")) + kxtest::FromHexUtf8(read[1].at("text")));
        EXPECT_EQ(StoredSent, out->m_eStatus);

        // A message arrives while the modem is idle: announced as created.
        screen->Clear();
        const std::vector<std::string> arriving = smstest::DeliverParts(c_RoadSender, L"arrived in two halves", 12, 2);
        // Into the receive store the import left selected (the device's).
        EXPECT_EQ(11, modem.DeliverSms(arriving[0]));
        ASSERT_TRUE(screen->WaitUntil([](const std::vector<std::string>& e) {
            return std::any_of(e.begin(), e.end(), [](const std::string& s) { return s.rfind("created ", 0) == 0; });
        })) << ::testing::PrintToString(screen->All());
        EXPECT_EQ(12, modem.DeliverSms(arriving[1]));
        ASSERT_TRUE(screen->WaitFor("updated arrived in two halves"));
        modem.DeliverStatusReport(smstest::StatusReportPdu(L"+33799999999", 0));
        ASSERT_TRUE(screen->WaitFor("report 0"));

        // A delete the modem refuses, then one it does.
        Items now;
        ASSERT_EQ(Data::DataOk, cache->DoImport(now));
        SmsPtr victim;
        for (const SmsPtr& m : now)
            if (Text(m) == "SIM 1")
                victim = m;
        ASSERT_TRUE(victim);
        const unsigned int slot = victim->GetAllPdu().get()[0]->m_uIndex;
        modem.WithState([&](kxtest::ModemState& st) { st.smsDeleteRefused.insert({"SM", static_cast<int>(slot)}); });
        screen->Clear();
        EXPECT_EQ(Data::DataCommandFailed, cache->DoClear(Items{victim}));
        EXPECT_FALSE(screen->Has("removed SIM 1"));
        Items kept;
        ASSERT_EQ(Data::DataOk, cache->DoImport(kept));
        EXPECT_EQ(now.size(), kept.size()) << "still in the cache";
        modem.WithState([&](kxtest::ModemState& st) { st.smsDeleteRefused.clear(); });
        EXPECT_EQ(Data::DataOk, cache->DoClear(Items{victim}));
        EXPECT_TRUE(screen->Has("removed SIM 1"));
        Items after;
        ASSERT_EQ(Data::DataOk, cache->DoImport(after));
        EXPECT_EQ(now.size() - 1, after.size());
        EXPECT_EQ(0u, modem.WithState([&](kxtest::ModemState& st) { return st.SmsSlots("SM").count(slot); }));

        // Unplugged while the background import lists the SIM: nobody
        // hangs.
        modem.ClearRecord();
        ASSERT_EQ(Data::DataOk, cache->DoBeginAsyncProcess());
        ASSERT_TRUE(modem.WaitForCommand("AT+CMGL=4", 10000));
        cache = PersistentSmsAdapterPtr();
        device = Devices::DevicePtr();
        EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::seconds(60), [&] { EXPECT_TRUE(road.Unplug(port)); }));
        EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::seconds(30), [&] { sms.Release(); }));
    }
}
