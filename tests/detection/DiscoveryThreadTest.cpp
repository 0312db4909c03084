// The discovery thread with an in-process discoverer: numbering, reports
// across scans, masks, decoration and the ready filter.
#include "DetectionFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

using kxtest::DetectionScope;
using kxtest::PortRecorder;

const std::wstring c_ThreadModem = L"USB\\VID_1BBB&PID_0017&MI_00\\100_ttyACM0";
const std::wstring c_Unknown = L"USB\\VID_1234&PID_5678&MI_00\\101_ttyACM1";

class DiscoveryThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recorder = Toolkit::smart_ptr<PortRecorder>(new PortRecorder());
        scope.Install();
        // Hear the thread directly (the checking pool hears it too).
        scope.Discovery()->AddListener(Toolkit::smart_ptr<Detection::DiscoveryEvent>(recorder));
    }

    void Rescan() { ASSERT_TRUE(scope.Rescan()); }

    DetectionScope scope;
    Toolkit::smart_ptr<PortRecorder> recorder;
};

TEST_F(DiscoveryThreadTest, PortIsReportedOnceThenLostAndComesBackWithItsNumber)
{
    scope.discoverer->Set({{c_ThreadModem, L"/dev/null"}, {c_Unknown, L"/dev/null"}});
    scope.Control()->Start(Detection::DiscoveryControl::All);
    ASSERT_TRUE(recorder->WaitCount("+2", 1));
    ASSERT_TRUE(recorder->WaitCount("+1", 1));
    Rescan();
    EXPECT_EQ(1u, recorder->Count("+1")) << "unchanged: not reported again";

    {
        Detection::PortLock p(*scope.Table(), 1);
        EXPECT_EQ(0x1000Bu, p->info.features) << "decorated from the sample tables";
        EXPECT_EQ(L"/dev/null", p->status.nodePath);
        EXPECT_TRUE(p->status.inUse);
        Detection::PortLock u(*scope.Table(), 2);
        EXPECT_EQ(0u, u->info.features) << "not in the tables, still reported";
    }

    scope.discoverer->Set({{c_Unknown, L"/dev/null"}});
    Rescan();
    EXPECT_EQ(1u, recorder->Count("-1"));
    EXPECT_EQ(0u, recorder->Count("-2"));

    // A newcomer takes the lowest free number; the old port gets its own
    // number back.
    scope.discoverer->Set({{c_Unknown, L"/dev/null"}, {c_ThreadModem, L"/dev/null"}, {L"NEW", L"/dev/null"}});
    Rescan();
    EXPECT_EQ(2u, recorder->Count("+1"));
    EXPECT_EQ(1u, recorder->Count("+3"));
    EXPECT_TRUE(kxtest::Log().Contains(L"  > port found : 3 - NEW - /dev/null - "));

    scope.Control()->Stop();
    EXPECT_EQ(2u, recorder->Count("-1"));
    EXPECT_EQ(1u, recorder->Count("-2"));
    EXPECT_EQ(1u, recorder->Count("-3"));
    EXPECT_TRUE(kxtest::Log().Contains(L" > port lost : 3"));
}

TEST_F(DiscoveryThreadTest, ForcedRecheckPortIsReportedAtEveryScanAndCaseChangeIsANewPort)
{
    scope.discoverer->Set({{c_ThreadModem, L"/dev/null"}});
    scope.Control()->Start(Detection::DiscoveryControl::All);
    ASSERT_TRUE(recorder->WaitCount("+1", 1));
    {
        Detection::PortLock p(*scope.Table(), 1);
        p->info.forceRecheck = true;
    }
    Rescan();
    EXPECT_EQ(2u, recorder->Count("+1"));

    // Numbering ignores case, the thread's own comparison does not.
    std::wstring lower = c_ThreadModem;
    for (auto& c : lower)
        c = towlower(c);
    scope.discoverer->Set({{lower, L"/dev/null"}});
    Rescan();
    EXPECT_EQ(3u, recorder->Count("+1"));
    Detection::PortLock p(*scope.Table(), 1);
    EXPECT_EQ(lower, p->status.instancePath);
    EXPECT_EQ(0u, p->info.features) << "decorated anew: the lower-case key is in no table";
}

TEST_F(DiscoveryThreadTest, DiscovererOutsideTheConfigurationNeverRuns)
{
    Toolkit::smart_ptr<kxtest::ListDiscoverer> ndis(new kxtest::ListDiscoverer(0x10));
    ndis->Set({{L"USB\\VID_1199&PID_68A3&MI_0A\\0_wwan0", L"wwan0"}});
    // The plug-in is installed already: add the discoverer to the manager.
    scope.Plugins()->m_Discoverers.push_back(ndis);
    scope.Control()->Start(0x3);
    Rescan();
    EXPECT_EQ(0, ndis->begins.load());
    EXPECT_GT(scope.discoverer->begins.load(), 0);
    EXPECT_FALSE(kxtest::Log().Contains(L"Unable to start discoverer"));
}

// A plug-in's discoverer that throws: logged, the other discoverers' ports
// are reported and later scans still run (the throw used to end the
// process).
TEST_F(DiscoveryThreadTest, ADiscovererThatThrowsCostsOnlyItsOwnPorts)
{
    class Throwing : public Detection::IDiscoverer
    {
    public:
        Throwing() : IDiscoverer(1) {}
        bool Begin() override
        {
            ++begins;
            return true;
        }
        bool FindNext(unsigned short*, Detection::PortStatus*) override
        {
            throw std::runtime_error("sysfs walk failed");
        }
        bool End() override
        {
            ++ends;
            return true;
        }
        std::atomic<int> begins{0};
        std::atomic<int> ends{0};
    };
    Toolkit::smart_ptr<Throwing> throwing(new Throwing);
    scope.Plugins()->m_Discoverers.insert(scope.Plugins()->m_Discoverers.begin(), throwing);
    scope.discoverer->Set({{c_ThreadModem, L"/dev/null"}});
    scope.Control()->Start(Detection::DiscoveryControl::All);
    ASSERT_TRUE(recorder->WaitCount("+1", 1));
    EXPECT_TRUE(kxtest::Log().Contains(L"Failed in a port discoverer : sysfs walk failed"));
    Rescan();
    EXPECT_EQ(0u, recorder->Count("-1"));
    EXPECT_EQ(1u, recorder->Count("+1"));
    scope.Control()->Stop();
    EXPECT_GE(throwing->begins.load(), 2);
    EXPECT_EQ(throwing->begins.load(), throwing->ends.load()) << "what Begin opened is let go";
}

TEST_F(DiscoveryThreadTest, ReadyFilterSeesOnlyDecoratedPortsThatWaitForTheirModem)
{
    scope.Control()->Start(Detection::DiscoveryControl::All);
    const Detection::PortPtr port = Detection::PortLock(*scope.Table(), 40, 0).Get();
    EXPECT_TRUE(scope.Discovery()->DoDeviceReadyFilter(port)) << "features 0";
    port->info.features = 0x10000;
    EXPECT_TRUE(scope.Discovery()->DoDeviceReadyFilter(port));
    port->info.waitAllReady = true;
    EXPECT_TRUE(scope.Discovery()->DoDeviceReadyFilter(port)) << "the filter accepts a port";
}

} // namespace
