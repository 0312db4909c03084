// Arrivals as the user meets them, over a real device on the scripted modem
// with the built SMS AT plug-in, the conversation list controller made by
// the main state controller as the program makes it, and the tests'
// dashboard counting the requests for the user's attention: the messages
// stored before the start, taken in by the background import's rescans and
// by the list's first reading, ask none; a message that comes while the
// first reading lists the SIM asks it once, whether its indication is read
// after the list or, on a modem of two AT ports, while the list runs; so
// does one announced before a first reading that comes back partial, and
// one announced later.
#include "SmsUiRoad.h"

#include "support/Recorder.h"
#include "support/WxGui.h"
#include "uitoolkit/TestDashboard.h"

#include <wx/weakref.h>

#include <memory>

namespace {

using uismstest::SmsUiRoad;

const std::wstring c_ArrivingFriend = L"+33612345678";
const std::wstring c_ArrivingColleague = L"+33799999999";

// The arrivals the cache tells, "arrived <text>", heard after the
// conversation list controller (registered before) has heard each.
class Arrivals : public Messages::SmsEvent, public kxtest::Recorder<std::string>
{
public:
    void OnSmsReceived(Messages::SmsPtr sms) override { Add("arrived " + kxtest::Utf8(uismstest::TextOf(sms))); }
};

class SmsArrivalsGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        dashboard = new kxtest::TestDashboard;
        m_Dashboard = dashboard;
        road.reset(new SmsUiRoad);
    }
    void TearDown() override
    {
        if (cache && arrivals)
            cache->Toolkit::EventNotifier<Messages::SmsEvent>::RemoveListener(Messages::SmsEventPtr(arrivals));
        cache = Messages::PersistentSmsAdapterPtr();
        controller = UISMS::SMSThreadAdapterControllerPtr();
        // The device's threads ask the dashboard: they go first.
        road.reset();
        if (m_Dashboard)
            m_Dashboard->Destroy();
        kxtest::PumpUntil([&] { return !m_Dashboard; });
    }

    // The modem reported as `model` (on two AT ports when `twoPorts`), its
    // controller and cache, the test listening to the cache's arrivals.
    ::testing::AssertionResult Plug(const std::wstring& model, bool twoPorts = false)
    {
        if (!(twoPorts ? road->PlugTwoPorts(model) : road->Plug(model)))
            return ::testing::AssertionFailure() << "no device";
        controller = road->Controller();
        if (!controller)
            return ::testing::AssertionFailure() << "no controller";
        cache = controller->GetAdapter();
        if (!cache)
            return ::testing::AssertionFailure() << "no cache";
        arrivals = Toolkit::smart_ptr<Arrivals, Toolkit::smart_ptr_policy>(new Arrivals);
        cache->Toolkit::EventNotifier<Messages::SmsEvent>::AddListener(Messages::SmsEventPtr(arrivals));
        return ::testing::AssertionSuccess();
    }
    int Attention() const { return dashboard->m_nAttentionRequests.load(); }
    // The number of +CMGL the modem received since its record was cleared.
    size_t Lists() const
    {
        size_t n = 0;
        for (const std::string& c : road->SmsCommands())
            n += c.rfind("AT+CMGL", 0) == 0 ? 1 : 0;
        return n;
    }
    unsigned int MessagesOf(const std::wstring& number)
    {
        for (const UISMS::SMSThreadPtr& thread : controller->GetThreads())
            if (thread && thread->HasEqualPhoneNumber(number))
                return thread->m_uMessageCount;
        return 0;
    }

    kxtest::TestDashboard* dashboard = nullptr;
    wxWeakRef<wxWindow> m_Dashboard;
    std::unique_ptr<SmsUiRoad> road;
    UISMS::SMSThreadAdapterControllerPtr controller;
    Messages::PersistentSmsAdapterPtr cache;
    Toolkit::smart_ptr<Arrivals, Toolkit::smart_ptr_policy> arrivals;
};

TEST_F(SmsArrivalsGuiTest, MessagesStoredBeforeTheStartAskNoAttention)
{
    road->Store("SM", 1, smstest::DeliverPdu(c_ArrivingFriend, L"hello"));
    road->Store("SM", 2, smstest::DeliverPdu(c_ArrivingFriend, L"again"));
    road->Store("SM", 3, smstest::DeliverPdu(c_ArrivingColleague, L"old news"), 1);
    // With the background import, as the program runs it.
    ASSERT_TRUE(Plug(L"KX-SMSAT"));
    // Its rescans take the messages in before the list is opened, the
    // list's first reading reads them again, more rescans follow.
    ASSERT_TRUE(kxtest::WaitFor([&] { return controller->UnreadCount() == 2 && controller->getRowCount() == 2; }))
        << controller->UnreadCount();
    ASSERT_TRUE(controller->Synchronize());
    road->modem.ClearRecord();
    ASSERT_TRUE(kxtest::WaitFor([&] { return Lists() >= 2; }));
    EXPECT_EQ(0, Attention());
    EXPECT_TRUE(arrivals->All().empty()) << ::testing::PrintToString(arrivals->All());

    // A message announced now asks it, once.
    road->modem.DeliverSms(smstest::DeliverPdu(c_ArrivingColleague, L"news"));
    ASSERT_TRUE(arrivals->WaitFor("arrived news"));
    EXPECT_EQ(1, Attention());
    road->modem.ClearRecord();
    ASSERT_TRUE(kxtest::WaitFor([&] { return Lists() >= 2; }));
    EXPECT_EQ(1, Attention());
    EXPECT_EQ((std::vector<std::string>{"arrived news"}), arrivals->All());
    EXPECT_EQ(2u, MessagesOf(c_ArrivingColleague));
}

// A message announced before the list's first reading, which comes back
// partial (the modem refuses the SIM's list once): the message stays held,
// and the background import's rescan that finds it afterwards asks no
// attention again.
TEST_F(SmsArrivalsGuiTest, AMessageAnnouncedBeforeAPartialFirstReadingAsksAttentionOnce)
{
    ASSERT_TRUE(Plug(L"KX-SMSAT"));
    // The indications on, as the list's first use turns them on.
    ASSERT_EQ(Data::DataOk, cache->CheckInit());
    road->modem.DeliverSms(smstest::DeliverPdu(c_ArrivingFriend, L"news"));
    ASSERT_TRUE(arrivals->WaitFor("arrived news"));
    EXPECT_EQ(1, Attention());
    // The rescans stop: a count queued behind a run under way returns once
    // it has ended. Then only the reading lists.
    ASSERT_EQ(Data::DataOk, cache->DoTerminateAsyncProcess());
    unsigned long long used = 0, total = 0;
    ASSERT_EQ(Data::DataOk, cache->GetAdapter()->GetDataCount(Messages::SimMemory, used, total));
    ASSERT_EQ(1u, used);
    road->modem.On("AT+CMGL=4", kxtest::ModemReply().Error(), 1);
    EXPECT_FALSE(controller->Synchronize()) << "the reading is partial";
    cache->DoGetDataCount(used, total);
    EXPECT_EQ(1u, used) << "still held";

    road->modem.ClearRecord();
    ASSERT_EQ(Data::DataOk, cache->DoBeginAsyncProcess());
    ASSERT_TRUE(kxtest::WaitFor([&] { return Lists() >= 2; }));
    EXPECT_EQ(1, Attention());
    EXPECT_EQ((std::vector<std::string>{"arrived news"}), arrivals->All());
    cache->DoGetDataCount(used, total);
    EXPECT_EQ(1u, used);
}

// The list's first reading of the SIM lists a message that came as it
// started, announced (+CMTI) at the head of its reply: that reading takes
// it in, and its arrival is still told, once. A SIM takes its time for
// every message it reads, and more are stored behind the new one's slot.
// On one AT port the indication's slot is read once the list has ended; on
// two (a multiplexed model, a channel for each) the other port reads it
// while the first one still lists.
class SmsArrivalsWhileListingGuiTest : public SmsArrivalsGuiTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(SmsArrivalsWhileListingGuiTest, AMessageComingWhileTheFirstReadingListsAsksAttentionOnce)
{
    const bool twoPorts = GetParam() == 2;
    road->Store("SM", 1, smstest::DeliverPdu(c_ArrivingFriend, L"hello"));
    road->Store("SM", 2, smstest::DeliverPdu(c_ArrivingColleague, L"old news"), 1);
    for (int index = 4; index <= 9; ++index)
        road->Store("SM", index, smstest::DeliverPdu(c_ArrivingColleague, L"kept " + std::to_wstring(index)), 1);
    // Without rescans: the first reading is the only one.
    ASSERT_TRUE(Plug(twoPorts ? L"KX-SMSAT-TWOPORTS" : L"KX-SMSAT-NOLOOP", twoPorts));
    ASSERT_EQ(twoPorts ? 2u : 1u, road->device->GetChannelCount());
    road->modem.WithState([](kxtest::ModemState& st) {
        st.smsReadMs = 100;
        st.smsArrivingAtNextList.push_back(smstest::DeliverPdu(c_ArrivingFriend, L"came while listed"));
    });
    road->modem.ClearRecord();
    ASSERT_TRUE(controller->Synchronize());
    EXPECT_TRUE(kxtest::WaitFor([&] { return Attention() >= 1; })) << "none for the message that came";
    ASSERT_TRUE(arrivals->WaitFor("arrived came while listed"));
    EXPECT_EQ(2u, MessagesOf(c_ArrivingFriend));
    const std::vector<int> readWhileListing =
        road->modem.WithState([](kxtest::ModemState& st) { return st.smsReadWhileListing; });
    if (twoPorts) {
        EXPECT_EQ(std::vector<int>{3}, readWhileListing) << "the indication's slot is read while the list runs";
    } else {
        EXPECT_TRUE(road->modem.WaitForCommand("AT+CMGR=3", 10000)) << "the indication's slot is read";
        EXPECT_TRUE(readWhileListing.empty());
    }

    // A later arrival: once it is heard, all the first one's are too.
    road->modem.DeliverSms(smstest::DeliverPdu(c_ArrivingColleague, L"later"));
    ASSERT_TRUE(arrivals->WaitFor("arrived later"));
    EXPECT_EQ(2, Attention());
    EXPECT_EQ((std::vector<std::string>{"arrived came while listed", "arrived later"}), arrivals->All());
    EXPECT_EQ(8u, MessagesOf(c_ArrivingColleague));
}

INSTANTIATE_TEST_SUITE_P(Ports, SmsArrivalsWhileListingGuiTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 2 ? std::string("TwoPorts") : std::string("OnePort");
                         });

} // namespace
