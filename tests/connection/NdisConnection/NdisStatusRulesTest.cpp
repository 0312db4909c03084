/*
 * Tests the decisions of the NDIS job that need no device: which status a modem line stands for,
 * when down readings end a connection, and how long to wait for a disconnection. Lines are read
 * either with one pattern that captures a number or with a pattern for each status. The wait gets
 * its checks as functions, so the test can change their answers while it runs.
 */
#include "connection/NdisConnection/NdisStatusRules.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace NdisConnection;

TEST(NdisStatusRulesTest, TheNumberedFormGivesTheStatusOfItsNumber)
{
    // The named group takes everything up to the first comma, so 0,,,"IPV4" is read as 0.
    NdisStatusPatterns p("\\^NDISSTAT: *(?<status>[^,]*)", "", "", "", "");
    struct Case
    {
        const char* line;
        // The stored status matters when it is 7: numbers 1 and 2 then give 0, meaning nothing to
        // report, while number 0 still gives 8.
        Connection::ConnectionStatus stored;
        Connection::ConnectionStatus expected;
    } cases[] = {
        {"^NDISSTAT: 0,,,\"IPV4\"", 6, 8},
        {"^NDISSTAT: 0", 7, 8},
        {"^NDISSTAT: 1,,,\"IPV4\"", 3, 6},
        {"^NDISSTAT: 1", 7, 0},  // held back while disconnecting
        {"^NDISSTAT: 2", 1, 3},
        {"^NDISSTAT: 2", 7, 0},
        {"^NDISSTAT: 3", 3, 12},
        {"^NDISSTAT: 9", 3, 10},
        {"^NDISSTAT: x", 6, 8},  // not a number: 0
        {"+CGEV: ME DETACH", 6, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, p.Classify(c.line, c.stored)) << c.line;
}

TEST(NdisStatusRulesTest, ThePerStatusFormTriesItsPatternsInOrder)
{
    NdisStatusPatterns p("", "^STATE: CONNECTING$", "^STATE: CONNECTED$", "^STATE: DISCONNECTED$", "");
    // Unlike the numbered form, this one holds nothing back: with 7 stored, connecting and
    // connected still give 3 and 6.
    EXPECT_EQ(3u, p.Classify("STATE: CONNECTING", 7));
    EXPECT_EQ(6u, p.Classify("STATE: CONNECTED", 7));
    EXPECT_EQ(8u, p.Classify("STATE: DISCONNECTED", 6));
    kxtest::Log().Clear();
    // The anchored patterns do not fit this line, and the empty last pattern counts as absent. As
    // a regular expression it would match any line.
    EXPECT_EQ(10u, p.Classify("STATE: DISCONNECTING", 6));
    EXPECT_TRUE(kxtest::Log().Contains(L"Invalid status received from device"));

    NdisStatusPatterns withDisconnecting("", "^CONNECTING$", "^CONNECTED$", "^DISCONNECTED$", "DISCONNECTING");
    EXPECT_EQ(7u, withDisconnecting.Classify("DISCONNECTING", 6));
}

TEST(NdisStatusRulesTest, APatternThatDoesNotCompileIsLoggedAndMatchesNothing)
{
    kxtest::Log().Clear();
    NdisStatusPatterns numbered("(?<status>[0-9]", "", "", "", "");
    EXPECT_EQ(10u, numbered.Classify("1", 3));
    EXPECT_TRUE(kxtest::Log().Contains(L"Status pattern does not compile: (?<status>[0-9]"));

    // Two of the patterns are broken, yet the good one between them still works.
    NdisStatusPatterns perStatus("", "(", "^CONNECTED$", "[", "");
    EXPECT_EQ(6u, perStatus.Classify("CONNECTED", 3));
    EXPECT_EQ(10u, perStatus.Classify("OTHER", 3));
}

TEST(NdisStatusRulesTest, OnlyFiveDownReadingsInARowEndTheConnection)
{
    LinkDownCounter counter;
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(counter.Reading(true)) << i;
    EXPECT_FALSE(counter.Reading(false));  // up: the count starts again
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(counter.Reading(true)) << i;
    EXPECT_TRUE(counter.Reading(true));
    // The counter stays at its verdict after the fifth reading until an up reading sets it back to
    // 0.
    EXPECT_TRUE(counter.Reading(true));
    EXPECT_FALSE(counter.Reading(false));
    EXPECT_EQ(0u, counter.Count());
}

TEST(NdisStatusRulesTest, TheDisconnectionWaitEndsOnTheReportTheLostChannelSleepOrItsBound)
{
    int polls = 0;
    bool ended = false;
    bool lost = false;
    bool asleep = false;
    DisconnectionWait::Checks checks;
    checks.ended = [&] { return ended; };
    checks.channelLost = [&] { return lost; };
    checks.skipAsleep = [&] { return asleep; };
    checks.pollLink = [&] {
        if (++polls == 3)
            ended = true;  // the modem's line arrives meanwhile
    };
    // The bound of 60000 ms is far off, so it is the third poll that ends the wait.
    EXPECT_EQ(DisconnectionWait::Outcome::Reported, DisconnectionWait::Run(checks, 1, 60000));
    EXPECT_EQ(3, polls);

    ended = false;
    polls = 0;
    lost = true;
    kxtest::Log().Clear();
    EXPECT_EQ(DisconnectionWait::Outcome::ChannelLost, DisconnectionWait::Run(checks, 1, 60000));
    EXPECT_TRUE(kxtest::Log().Contains(L"Com channel lost, we cannot read notification"));
    lost = false;
    asleep = true;
    EXPECT_EQ(DisconnectionWait::Outcome::Asleep, DisconnectionWait::Run(checks, 1, 60000));
    EXPECT_TRUE(kxtest::Log().Contains(L"Disconnection workaround, we do not wait operation result"));
    // A lost channel and sleep both end the wait before the link is polled even once.
    EXPECT_EQ(0, polls);

    // A modem that never reports: the wait gives up, logged.
    asleep = false;
    checks.pollLink = [&] { ++polls; };
    // With no check ever true, the 20 ms bound is the only way out.
    EXPECT_EQ(DisconnectionWait::Outcome::GaveUp, DisconnectionWait::Run(checks, 1, 20));
    EXPECT_GT(polls, 0);
    EXPECT_TRUE(kxtest::Log().Contains(L"No disconnection report from the device after 20 ms, giving up"));
}
