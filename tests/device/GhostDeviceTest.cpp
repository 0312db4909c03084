/*
 * Checks that a GhostDevice keeps its ports as a set and has a port until the last one is removed,
 * and that SIM lock codes are told apart as PIN or PUK although both codes of one lock share the
 * low byte.
 */
#include "device/DeviceTypes.h"

#include <gtest/gtest.h>

TEST(GhostDeviceTest, PortSetFollowsAddAndRemove)
{
    Devices::GhostDevice ghost(42, L"KX-100 modem", 3, Devices::StepPinCodeFailed);
    EXPECT_EQ(42u, ghost.m_uUid);
    EXPECT_EQ(L"KX-100 modem", ghost.m_strFullName);
    EXPECT_EQ(Devices::StepPinCodeFailed, ghost.m_eFailedStep);
    EXPECT_TRUE(ghost.HasPort());

    // The constructor already added port 3, so adding it again must change nothing.
    ghost.AddPort(3);
    ghost.AddPort(5);
    EXPECT_EQ((std::set<unsigned short>{3, 5}), ghost.m_setPorts);
    // Port 9 is not in the set; removing it must leave the others alone.
    ghost.RemovePort(9);
    ghost.RemovePort(3);
    EXPECT_TRUE(ghost.HasPort());
    ghost.RemovePort(5);
    EXPECT_FALSE(ghost.HasPort());
}

TEST(GhostDeviceTest, PinAndPukOfOneLockShareTheLowByte)
{
    EXPECT_EQ(Devices::SimPin & 0xFF, Devices::SimPuk & 0xFF);
    EXPECT_TRUE(Devices::IsPinCode(Devices::SimPin) && !Devices::IsPukCode(Devices::SimPin));
    EXPECT_TRUE(Devices::IsPukCode(Devices::PhCorpPuk) && !Devices::IsPinCode(Devices::PhCorpPuk));
    EXPECT_FALSE(Devices::IsPinCode(Devices::SimReady) || Devices::IsPukCode(Devices::SimBlocked));
}
