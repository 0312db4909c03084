// The NDIS job's status reading with the sample NDIS model: unsolicited
// status lines through the device's dispatcher thread, and the lines of the
// start and stop jobs, become the job's statuses.
#include "connection/NdisConnection/NdisStatusHandler.h"

#include "support/DeviceConfigSupport.h"
#include "device/configuration/DriverManager.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace NdisConnection;
using Connection::ConnectionStatus;

namespace {

// Plays the job's part for a status reader. The reader gets the model's settings, a callback for
// each status it reports and a way to ask for the current one. The callback stores what it is
// given, so the next line is judged against the status the last one led to.
class NdisStatusHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pModel = m_Drivers.Find(L"KXTEST", L"KX-NDIS");
        ASSERT_TRUE(m_pModel);
        m_pReader.reset(new NdisStatusReader(
            m_pModel->GetConnectionSettings(),
            [this](ConnectionStatus s) {
                m_Reported.Add(s);
                m_Stored = s;
                return false;
            },
            [this] { return m_Stored.load(); }));
    }

    std::vector<ConnectionStatus> Reported() const { return m_Reported.All(); }

    // The token is what the dispatcher matches with a handler; the line is the text that handler
    // then reads.
    static ComCore::UnsolicitedReply Reply(const std::string& line)
    {
        ComCore::UnsolicitedReply reply("NDISSTAT");
        reply.AddReplyLine(line);
        return reply;
    }

    // Declared before m_Drivers, so the sample configuration folder is in place when the driver
    // manager is constructed.
    kxtest::ConfigFolderScope m_Config{kxtest::SampleConfigDir()};
    Devices::DriverManager m_Drivers;
    Devices::ParametersPtr m_pModel;
    std::unique_ptr<NdisStatusReader> m_pReader;
    kxtest::Recorder<ConnectionStatus> m_Reported;
    // Atomic because the dispatcher's thread writes it through the callback while the test's
    // thread may read it.
    std::atomic<ConnectionStatus> m_Stored{1};
};

} // namespace

TEST_F(NdisStatusHandlerTest, UnsolicitedStatusLinesReachTheJobThroughTheDispatcher)
{
    Devices::ProtocolEventsManagerPtr events(new Devices::ProtocolEventsManager());
    Toolkit::smart_ptr<NdisConnectionStatusEventHelper> helper(
        new NdisConnectionStatusEventHelper(*m_pReader, m_pModel->GetConnectionSettings()));
    EXPECT_EQ("NDISSTAT", helper->GetToken());
    events->AddEventHandler(helper);
    events->OnUnsolicitedReply(Reply("^NDISSTAT: 2"));
    events->OnUnsolicitedReply(Reply("^NDISSTAT: 1,,,\"IPV4\""));
    // The replies are handled on the dispatcher's thread, so the test has to wait for both. Number
    // 2 becomes status 3 and number 1 becomes 6; the fields after the comma change nothing.
    ASSERT_TRUE(kxtest::WaitFor([&] { return Reported().size() == 2; }));
    EXPECT_EQ((std::vector<ConnectionStatus>{3, 6}), Reported());
    events->RemoveEventHandler(helper);
}

TEST_F(NdisStatusHandlerTest, WhileDisconnectingOnlyTheEndAndFailuresCount)
{
    // With 7 stored, a late "connected" or "connecting" is dropped. Number 0 still gives 8, which
    // the callback stores, and the line without a status then gives 10.
    m_Stored = 7;
    m_pReader->UpdateConnectionStatus("^NDISSTAT: 1");
    m_pReader->UpdateConnectionStatus("^NDISSTAT: 2");
    EXPECT_TRUE(Reported().empty());
    m_pReader->UpdateConnectionStatus("^NDISSTAT: 0");
    EXPECT_EQ((std::vector<ConnectionStatus>{8}), Reported());
    kxtest::Log().Clear();
    m_pReader->UpdateConnectionStatus("OK");  // a reply line of no status
    EXPECT_EQ((std::vector<ConnectionStatus>{8, 10}), Reported());
    EXPECT_TRUE(kxtest::Log().Contains(L"Invalid status received from device"));
}

// The job lets the handler go while the dispatcher is in the middle of a
// line: Detach returns only once that line is handled, and no later line
// reaches the job, which may be gone by then.
TEST_F(NdisStatusHandlerTest, DetachWaitsForTheLineBeingHandledAndStopsTheNextOnes)
{
    // Records the line first and then stops at the gate, so the test can see that a line has
    // arrived while its handling is still going on.
    struct GatedSink : public StatusLineSink, public kxtest::Recorder<std::string>
    {
        void UpdateConnectionStatus(const TString<char>& line) override
        {
            Add(line);
            gate.Pass();
        }
        devtest::Gate gate;
    } sink;
    sink.gate.Close();
    // Replies of another token, handled in order after the ones before them.
    struct Marker : public Devices::ProtocolUnsolicitedReplyEventHandler
    {
        Marker() : Devices::ProtocolUnsolicitedReplyEventHandler("MARK") {}
        void DoEvent(const ComCore::UnsolicitedReply&) override { ++seen; }
        std::atomic<int> seen{0};
    };
    Toolkit::smart_ptr<Marker, Toolkit::smart_ptr_policy> marker(new Marker);
    Devices::ProtocolEventsManagerPtr events(new Devices::ProtocolEventsManager());
    Toolkit::smart_ptr<NdisConnectionStatusEventHelper, Toolkit::smart_ptr_policy> helper =
        NdisConnectionStatusEventHelper::Create(sink, m_pModel->GetConnectionSettings());
    events->AddEventHandler(helper);
    events->AddEventHandler(marker);

    events->OnUnsolicitedReply(Reply("^NDISSTAT: 2"));
    ASSERT_TRUE(sink.WaitForSize(1));
    // The recorded line alone does not prove that the dispatcher is held. Once someone waits at
    // the gate, Detach is certain to start in the middle of a line.
    ASSERT_TRUE(sink.gate.WaitSomeoneWaits());
    std::atomic<bool> detached{false};
    std::thread job([&] {
        helper->Detach();
        detached = true;
    });
    // The wait is expected to run out: for 300 ms Detach must stay blocked.
    EXPECT_FALSE(kxtest::WaitFor([&] { return detached.load(); }, std::chrono::milliseconds(300)))
        << "Detach returned while a line was still being handled";
    // The gate has to open before the join; in the other order the dispatcher, Detach and the test
    // would wait for each other for ever.
    sink.gate.Open();
    job.join();
    EXPECT_TRUE(detached);

    events->OnUnsolicitedReply(Reply("^NDISSTAT: 1"));
    ComCore::UnsolicitedReply mark("MARK");
    mark.AddReplyLine("MARK");
    // The marker is queued behind the status line. Once it has been seen, that line has had its
    // turn, so a count still at 1 means it was dropped and not merely late.
    events->OnUnsolicitedReply(mark);
    ASSERT_TRUE(kxtest::WaitFor([&] { return marker->seen == 1; }));
    EXPECT_EQ(1u, sink.Size()) << "a line reached the operation after Detach";
}
