// The port table: ranges, record locks, access events and numbering.
#include "comcore/NullTransport.h"
#include "comcore/SerialTransport.h"
#include "detection/PortManager.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Detection::PortManager;
using Detection::PortPtr;

namespace {

class PortTableTest : public ::testing::Test
{
protected:
    PortTableTest() : table(new PortManager()) {}

    void MarkInUse(unsigned short n, const std::wstring& path)
    {
        PortPtr p = table->Lock(n, Toolkit::c_uWaitForever);
        p->status.inUse = true;
        p->status.instancePath = path;
        table->Unlock(n);
    }

    kxtest::SingletonScope<PortManager> table;
};

TEST_F(PortTableTest, RangesAndNumbersOutsideTheTable)
{
    EXPECT_TRUE(PortManager::IsPortInRange(1, PortManager::ComPortsRange));
    EXPECT_TRUE(PortManager::IsPortInRange(499, PortManager::ComPortsRange));
    EXPECT_FALSE(PortManager::IsPortInRange(500, PortManager::ComPortsRange));
    EXPECT_FALSE(PortManager::IsPortInRange(0, PortManager::ComPortsRange));
    EXPECT_TRUE(PortManager::IsPortInRange(899, PortManager::UserPortsRange));

    EXPECT_FALSE(table->Lock(900, Toolkit::c_uWaitForever)) << "returns at once, whatever the time-out";
    EXPECT_FALSE(table->RequestPortAccess(900, Toolkit::c_uWaitForever));
    table->Unlock(900);
    table->ReleasePortAccess(900);

    PortPtr p = table->Lock(899, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(899, p->number);
    table->Unlock(899);
}

TEST_F(PortTableTest, RecordLockIsRecursiveAndExcludesOtherThreads)
{
    ASSERT_TRUE(table->Lock(5, 0));
    ASSERT_TRUE(table->Lock(5, 0));
    bool other = true;
    std::thread([&] { other = static_cast<bool>(table->Lock(5, 0)); }).join();
    EXPECT_FALSE(other);
    table->Unlock(5);
    table->Unlock(5);
    std::thread([&] {
        other = static_cast<bool>(table->Lock(5, 0));
        if (other)
            table->Unlock(5);
    }).join();
    EXPECT_TRUE(other);
}

TEST_F(PortTableTest, AccessIsGrantedOnceUntilItsHolderReleasesIt)
{
    EXPECT_TRUE(table->RequestPortAccess(3, 0));
    EXPECT_FALSE(table->RequestPortAccess(3, 0));

    // Another thread cannot hand the port to a second user.
    std::thread([&] { table->ReleasePortAccess(3); }).join();
    EXPECT_TRUE(kxtest::Log().Contains(L"released by a thread that does not hold it"));
    EXPECT_FALSE(table->RequestPortAccess(3, 0));

    table->ReleasePortAccess(3);
    bool granted = false;
    std::thread([&] {
        granted = table->RequestPortAccess(3, 0);
        table->ReleasePortAccess(3);
    }).join();
    EXPECT_TRUE(granted);
    // A second release without a holder grants nothing extra.
    table->ReleasePortAccess(3);
    EXPECT_TRUE(table->RequestPortAccess(3, 0));
    EXPECT_FALSE(table->RequestPortAccess(3, 0));
    table->ReleasePortAccess(3);

    // The port's own operations reach the same event.
    PortPtr p = table->Lock(3, 0);
    table->Unlock(3);
    EXPECT_TRUE(p->RequestAccess(0));
    EXPECT_FALSE(table->RequestPortAccess(3, 0));
    p->ReleaseAccess();
}

TEST_F(PortTableTest, NumberingKeepsKnownPathsAndHandsOutTheLowestFreeNumber)
{
    MarkInUse(7, L"USB\\VID_1234&PID_5678&MI_02\\310_ttyACM0");
    EXPECT_EQ(7, table->FindFreePortInRange(PortManager::ComPortsRange, L"usb\\vid_1234&pid_5678&mi_02\\310_ttyacm0"))
        << "the same path, without regard to case, keeps its number even with lower ones free";

    MarkInUse(1, L"A");
    MarkInUse(2, L"B");
    EXPECT_EQ(3, table->FindFreePortInRange(PortManager::ComPortsRange, L"C"));
    EXPECT_EQ(4, table->FindFreePortInRange(PortManager::ComPortsRange, L"D")) << "3 is reserved for this scan";

    EXPECT_EQ(0, table->FindFreePortInRange(Detection::PortRange{10, 9}, L"F"));
    EXPECT_EQ(0, table->FindFreePortInRange(Detection::PortRange{1, 2}, L"G")) << "a full range";
    EXPECT_EQ(5, table->FindFreePortInRange(PortManager::ComPortsRange, L"E"));
}

TEST_F(PortTableTest, TransportFollowsTheTransportKind)
{
    PortPtr p = table->Lock(9, 0);
    p->status.nodePath = L"/dev/ttyACM9";
    EXPECT_FALSE(p->GetTransport()) << "an undecorated record has no transport";
    p->info.transport = Detection::TransportSerial;
    EXPECT_TRUE(p->GetTransport().DynamicCast<ComCore::SerialTransport>());
    p->info.transport = Detection::TransportNull;
    EXPECT_TRUE(p->GetTransport().DynamicCast<ComCore::NullTransport>());
    p->info.transport = 7;
    EXPECT_FALSE(p->GetTransport());
    table->Unlock(9);
}

TEST_F(PortTableTest, RecordsAreMadeOnFirstUseAndNeverReplaced)
{
    EXPECT_FALSE(table->IsUsed(42));
    EXPECT_EQ(1, table->FindFreePortInRange(PortManager::ComPortsRange, L"A"));
    EXPECT_TRUE(table->IsUsed(1));
    EXPECT_FALSE(table->IsUsed(2)) << "numbering asks for no record past the free one it hands out";
    EXPECT_FALSE(table->IsUsed(900));

    // Threads asking for a record first at the same time share one.
    std::vector<Detection::Port*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            PortPtr p = table->Lock(42, Toolkit::c_uWaitForever);
            seen[i] = p.get();
            table->Unlock(42);
        });
    for (std::thread& t : threads)
        t.join();
    for (Detection::Port* p : seen)
        EXPECT_EQ(seen[0], p);
    ASSERT_NE(nullptr, seen[0]);
    EXPECT_EQ(42, seen[0]->number);
    EXPECT_FALSE(seen[0]->status.inUse) << "a record never used reads as a fresh port";
    EXPECT_FALSE(seen[0]->status.seen);
    EXPECT_TRUE(seen[0]->status.instancePath.empty());
    EXPECT_TRUE(table->IsUsed(42));
    PortPtr again = table->Lock(42, 0);
    EXPECT_EQ(seen[0], again.get());
    table->Unlock(42);
}

} // namespace
