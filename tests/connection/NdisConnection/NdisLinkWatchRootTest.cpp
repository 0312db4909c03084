// The NDIS job's link readings on a veth of a network namespace of the
// test's own, set down and up with `ip link`.
#include "connection/NdisConnection/NdisLinkWatch.h"

#include "comcore/NdisTransport.h"
#include "support/NetNamespace.h"

#include <gtest/gtest.h>

using namespace NdisConnection;

TEST(NdisLinkWatchRootTest, FiveDownReadingsInARowEndTheConnectionAnUpReadingStartsAgain)
{
    kxtest::NetNamespace ns("ndis");
    if (!ns.Available())
        GTEST_SKIP() << "network namespaces are not available here (ip netns add failed; needs root)";
    ASSERT_EQ(0, ns.Ip({"link", "add", "kxn0", "type", "veth", "peer", "name", "kxn1"}));
    ASSERT_EQ(0, ns.Ip({"link", "set", "kxn1", "up"}));
    ASSERT_EQ(0, ns.Ip({"link", "set", "kxn0", "up"}));
    ASSERT_TRUE(ns.Enter());

    ComCore::NdisProtocol ndis;
    ndis.lowerChannel = ComCore::NdisTransport::CreateInstance(L"kxn0");
    ASSERT_TRUE(ndis.Open());
    NdisLinkWatch watch(ndis);
    EXPECT_FALSE(watch.Read(false));
    EXPECT_EQ(0u, watch.DownReadings());

    ASSERT_EQ(0, ns.Ip({"link", "set", "kxn0", "down"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(watch.Read(false)) << i;
    // Asleep: nothing is read, nothing counts.
    EXPECT_FALSE(watch.Read(true));
    EXPECT_EQ(4u, watch.DownReadings());

    ASSERT_EQ(0, ns.Ip({"link", "set", "kxn0", "up"}));
    EXPECT_FALSE(watch.Read(false));
    EXPECT_EQ(0u, watch.DownReadings());

    ASSERT_EQ(0, ns.Ip({"link", "set", "kxn0", "down"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(watch.Read(false)) << i;
    EXPECT_TRUE(watch.Read(false));

    // An interface that is gone reads as down.
    ASSERT_EQ(0, ns.Ip({"link", "del", "kxn0"}));
    EXPECT_TRUE(watch.Read(false));
    ndis.Close();
    ns.Leave();
}
