/*
 * Checks how the byte counters of one network interface are picked out of a table laid out like
 * the kernel's, and whether an interface has an address. Tables built in memory from a fixed
 * header and generated rows go straight to the parser; the reader gets the same text through a
 * temporary file, then the live table. Names must match whole, and a failed lookup must leave both
 * counters at 0.
 */
#include "connection/LinuxPPPConnection/InterfaceCounters.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Connection;

namespace {

const char* c_head =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier "
    "compressed\n";

std::string Line(const std::string& name, uint64_t received, uint64_t sent)
{
    // Received bytes are the first field after the colon, sent bytes the ninth; the packet counts
    // 12 and 34 beside them would show up if a column were miscounted.
    return "  " + name + ": " + std::to_string(received) + "      12    0    0    0     0          0         0 " +
           std::to_string(sent) + "      34    0    0    0     0       0          0\n";
}

} // namespace

TEST(InterfaceCountersTest, TheLineOfTheInterfaceItselfCountsNotOneThatEndsLikeIt)
{
    // The near misses stand before ppp0, so a plain substring search would stop at vppp0 and give
    // 111, a prefix search at ppp00 and give 5.
    const std::string table = std::string(c_head) + Line("lo", 1, 1) + Line("vppp0", 111, 222) + Line("ppp00", 5, 6) +
                              Line("ppp0", 1000, 2000) + Line("ppp1", 3000, 4000);
    uint64_t in = 9;
    uint64_t out = 9;
    ASSERT_TRUE(ParseInterfaceCounters(table, "ppp0", in, out));
    EXPECT_EQ(1000u, in);
    EXPECT_EQ(2000u, out);
    ASSERT_TRUE(ParseInterfaceCounters(table, "ppp1", in, out));
    EXPECT_EQ(3000u, in);
    EXPECT_EQ(4000u, out);
    // No name: the first interface named "ppp" and digits (vppp0 is none).
    ASSERT_TRUE(ParseInterfaceCounters(table, "", in, out));
    EXPECT_EQ(5u, in);
    EXPECT_FALSE(ParseInterfaceCounters(table, "ppp", in, out));
    EXPECT_FALSE(ParseInterfaceCounters(table, "ppp7", in, out));
    // The counters still held 5 and 6 from the empty-name lookup, so the zeros prove that a
    // failure clears them.
    EXPECT_EQ(0u, in);
    EXPECT_EQ(0u, out);
}

TEST(InterfaceCountersTest, LargeCountersAndTheNameRightAfterTheColumnStart)
{
    // The first value is the largest a uint64_t holds, and no space follows the colon.
    const std::string table = std::string(c_head) + "ppp0:18446744073709551615 1 2 3 4 5 6 7 9000000000000 8\n";
    uint64_t in = 0;
    uint64_t out = 0;
    ASSERT_TRUE(ParseInterfaceCounters(table, "ppp0", in, out));
    EXPECT_EQ(18446744073709551615ull, in);
    EXPECT_EQ(9000000000000ull, out);
    // A truncated line gives 0 for the missing field.
    ASSERT_TRUE(ParseInterfaceCounters(std::string(c_head) + "ppp0: 77 1 2\n", "ppp0", in, out));
    EXPECT_EQ(77u, in);
    EXPECT_EQ(0u, out);
}

TEST(InterfaceCountersTest, TheWholeFileIsReadAndAMissingFileGivesNothing)
{
    kxtest::TempDir dir;
    std::string table = c_head;
    // These rows push ppp0 past 20000 bytes, where a reader that stopped after one small block
    // would miss it.
    for (int i = 0; i < 300; ++i)
        table += Line("veth" + std::to_string(i), static_cast<uint64_t>(i), static_cast<uint64_t>(i));
    table += Line("ppp0", 4242, 2424);
    ASSERT_GT(table.size(), 20000u);
    kxtest::WriteFile(dir.File("dev"), table);
    InterfaceCountersReader reader(dir.File("dev"));
    uint64_t in = 0;
    uint64_t out = 0;
    ASSERT_TRUE(reader.Read("ppp0", in, out));
    EXPECT_EQ(4242u, in);
    EXPECT_EQ(2424u, out);
    // The same reader must now fail: each Read goes back to the file.
    kxtest::WriteFile(dir.File("dev"), "");
    EXPECT_FALSE(reader.Read("ppp0", in, out));
    InterfaceCountersReader missing(dir.File("none"));
    EXPECT_FALSE(missing.Read("ppp0", in, out));
    EXPECT_EQ(0u, in);
    // The kernel's own table reads too.
    InterfaceCountersReader proc;
    EXPECT_TRUE(proc.Read("lo", in, out));
}

TEST(InterfaceCountersTest, AnAddressCountsOnlyOnTheInterfaceOfThatExactName)
{
    EXPECT_TRUE(InterfaceHasAddress("lo"));
    EXPECT_FALSE(InterfaceHasAddress(""));
    EXPECT_FALSE(InterfaceHasAddress("l"));
    EXPECT_FALSE(InterfaceHasAddress("lo0"));
    EXPECT_FALSE(InterfaceHasAddress("ppp9"));
}
