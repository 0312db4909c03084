/*
 * Checks a regular expression class built on PCRE: matching, numbered and named groups, failures
 * reported as exceptions, and replacement by one text, by a map of group names or by a list in
 * group order. A match yields a result object even when nothing matched; its count, its offsets
 * and its groups have to agree with each other. Offsets count bytes of UTF-8, also when pattern
 * and subject were given as wide strings. A bad pattern shows up at the first use and not at
 * construction, so tests for it wrap the call and not the constructor.
 */
#include "toolkit/data/regExp/RegExp.h"

#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using Toolkit::GroupCollection;
using Toolkit::MatchResultPtr;
using Toolkit::RegExp;
using Toolkit::RegExpException;
using Toolkit::RegExpExceptionPtr;

namespace {

// The message of the exception `f` throws; fails the test when none.
template <class F>
std::string ThrownMessage(F f)
{
    try {
        // A normal return falls through to the failure below. An exception of another type is not
        // caught here and reaches the test framework.
        f();
    } catch (RegExpExceptionPtr& e) {
        EXPECT_EQ("sources/toolkit/regExp/RegExp.Exceptions", e->m_File);
        EXPECT_EQ("Throw", e->m_Function);
        EXPECT_GT(e->m_Line.ToUint32(), 0u);
        return e->m_Message;
    }
    ADD_FAILURE() << "nothing thrown";
    return std::string();
}

// Groups not listed in a row are not checked. An expected empty value, such as alpha in the SMS
// row, means the group took part and matched no characters.
struct ReplyCase
{
    const char* name;
    const char* pattern;
    const char* reply;
    // name=value pairs expected; empty when the reply must not match.
    std::vector<std::pair<std::string, std::string>> groups;
};

TEST(RegExpTest, ReplyPatternsYieldNamedGroups)
{
    // In the accent row the literal is split after \xA7 because "e" is a hexadecimal digit and
    // would otherwise be read as part of the escape.
    const ReplyCase cases[] = {
        {"signal quality (27.007 +CSQ)", "\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)", "+CSQ: 17,99",
         {{"rssi", "17"}, {"ber", "99"}}},
        {"operator, long alphanumeric (+COPS read)", "\\+COPS: (?<mode>\\d)(,(?<format>\\d),\"(?<oper>[^\"]*)\"(,(?<act>\\d))?)?",
         "+COPS: 0,0,\"Vodafone DE\",2", {{"mode", "0"}, {"format", "0"}, {"oper", "Vodafone DE"}, {"act", "2"}}},
        {"operator, no network (+COPS read, mode only)", "\\+COPS: (?<mode>\\d)(,(?<format>\\d),\"(?<oper>[^\"]*)\")?",
         "+COPS: 0", {{"mode", "0"}}},
        {"SMS list header (+CMGL, PDU mode)", "\\+CMGL: (?<index>\\d+),(?<stat>\\d),(?<alpha>[^,]*),(?<length>\\d+)",
         "+CMGL: 3,1,,24", {{"index", "3"}, {"stat", "1"}, {"alpha", ""}, {"length", "24"}}},
        {"garbled reply", "\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)", "+CSQ: ,", {}},
        {"operator name with accents", "\"(?<oper>[^\"]*)\"", "+COPS: 0,0,\"Orange Fran\xC3\xA7" "e\"",
         {{"oper", "Orange Fran\xC3\xA7" "e"}}},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegExp re{TString<char>(c.pattern)};
        MatchResultPtr m = re.Match(TString<char>(c.reply));
        // The result is there for a failed match too, so callers tell the outcome from the count
        // and not from a null pointer.
        ASSERT_FALSE(m.IsNull());
        EXPECT_EQ(nullptr, m->m_Error);
        if (c.groups.empty()) {
            EXPECT_EQ(-1, m->m_Count);
            EXPECT_FALSE(re.IsMatch(TString<char>(c.reply)));
            continue;
        }
        EXPECT_TRUE(re.IsMatch(TString<char>(c.reply)));
        ASSERT_GT(m->m_Count, 0);
        for (const auto& g : c.groups) {
            GroupCollection::GroupPtr group = m->m_Groups[TString<char>(g.first)];
            ASSERT_FALSE(group.IsNull()) << g.first;
            EXPECT_EQ(g.second, group->m_Value) << g.first;
            EXPECT_EQ(g.first, group->m_Name);
        }
    }
}

TEST(RegExpTest, GroupsAreNumberedAndGroupZeroIsTheWholeMatch)
{
    RegExp re(TString<char>("(\\d+)-(?<b>\\d+)"));
    MatchResultPtr m = re.Match(TString<char>("ab 12-34 cd"));
    // Two groups plus the whole match make 3. Named and unnamed groups share one numbering, in the
    // order of their opening parentheses, so "b" is number 2.
    ASSERT_EQ(3, m->m_Count);
    ASSERT_EQ(3u, m->m_Groups.m_Items.size());
    EXPECT_EQ("12-34", m->m_Groups[0]->m_Value);
    EXPECT_EQ("", m->m_Groups[0]->m_Name);
    EXPECT_EQ("12", m->m_Groups[1]->m_Value);
    EXPECT_EQ("", m->m_Groups[1]->m_Name);
    EXPECT_EQ(2, m->m_Groups[2]->m_Index);
    EXPECT_EQ("b", m->m_Groups[2]->m_Name);
    // An index past the last group and an unknown name both give a null pointer, which has to be
    // tested before m_Value is read.
    EXPECT_TRUE(m->m_Groups[3].IsNull());
    EXPECT_TRUE(m->m_Groups[TString<char>("missing")].IsNull());
    // Offsets come in pairs of start and end, the end being one past the last byte. "12-34"
    // follows the three bytes "ab " and is five long, hence 3 and 8.
    EXPECT_EQ(3, m->m_Offsets[0]);
    EXPECT_EQ(8, m->m_Offsets[1]);
    // PCRE wants three integers for each start and end pair it can return, so 60 leaves room for
    // 20 pairs: the whole match and 19 groups.
    EXPECT_EQ(60, m->m_OffsetCount);
}

TEST(RegExpTest, BadPatternConstructsAndThrowsAtFirstUse)
{
    // Built outside ThrownMessage on purpose of the check: an exception from the constructor would
    // fail the test here.
    RegExp re(TString<char>("+CSQ: (\\d+"));
    const std::string message = ThrownMessage([&] { re.IsMatch(TString<char>("anything")); });
    EXPECT_EQ(0u, message.find("pcre_compile failed with error  : ")) << message;
    EXPECT_NE(std::string::npos, message.find(" (@offset: ")) << message;
    const std::string tail = ") +CSQ: (\\d+";
    ASSERT_GE(message.size(), tail.size());
    // The message ends with the pattern itself, after the offset at which compiling stopped.
    EXPECT_EQ(tail, message.substr(message.size() - tail.size()));
    // Unchanged by the failure: the next call fails the same way.
    EXPECT_EQ(message, ThrownMessage([&] { re.Match(TString<char>("x")); }));
    EXPECT_EQ(message, ThrownMessage([&] { re.Replace(TString<char>(""), TString<char>("x")); }));
}

TEST(RegExpTest, NoMatchGivesMinusOneAndNoGroups)
{
    RegExp re(TString<char>("OK"));
    MatchResultPtr m = re.Match(TString<char>("ERROR"));
    EXPECT_EQ(-1, m->m_Count);
    EXPECT_EQ(nullptr, m->m_Error);
    EXPECT_TRUE(m->m_Groups.m_Items.empty());
    EXPECT_FALSE(re.IsMatch(TString<char>("ERROR")));
}

TEST(RegExpTest, OptionalGroupsThatTookNoPart)
{
    RegExp middle(TString<char>("(?<a>x)?(?<b>y)"));
    MatchResultPtr m = middle.Match(TString<char>("y"));
    // The count is the highest group that took part plus one. Group 2 matched, so group 1 gets an
    // entry although it took no part.
    ASSERT_EQ(3, m->m_Count);
    ASSERT_FALSE(m->m_Groups[TString<char>("a")].IsNull());
    EXPECT_EQ("", m->m_Groups[TString<char>("a")]->m_Value);
    // Index 2 is the start of group 1. The value -1 is what tells an unused group from one that
    // matched an empty text, since m_Value is "" for both.
    EXPECT_EQ(-1, m->m_Offsets[2]);
    EXPECT_EQ("y", m->m_Groups[TString<char>("b")]->m_Value);

    RegExp last(TString<char>("(?<a>y)(?<b>x)?"));
    m = last.Match(TString<char>("y"));
    // Here the unused group is the last one, so the count stops at 2 and "b" has no entry,
    // although the pattern declares it.
    ASSERT_EQ(2, m->m_Count);
    EXPECT_EQ(2u, m->m_Groups.m_Items.size());
    EXPECT_TRUE(m->m_Groups[TString<char>("b")].IsNull());
}

TEST(RegExpTest, GroupNumberedTwentyOrMoreGivesCountZero)
{
    std::string pattern;
    for (int i = 0; i < 20; ++i)
        pattern += "(a)";
    RegExp re{TString<char>(pattern)};
    MatchResultPtr m = re.Match(TString<char>(std::string(20, 'a')));
    // Twenty groups and the whole match need 21 pairs, one more than the offsets can hold. PCRE
    // then returns 0, which fills no groups and counts as no match in IsMatch, even though the
    // text fits the pattern.
    EXPECT_EQ(0, m->m_Count);
    EXPECT_TRUE(m->m_Groups.m_Items.empty());
    EXPECT_FALSE(re.IsMatch(TString<char>(std::string(20, 'a'))));

    // Nineteen groups still fit.
    RegExp nineteen{TString<char>(pattern.substr(3))};
    // Dropping the first three characters removes one "(a)", so 19 groups and the whole match fill
    // the 20 pairs exactly.
    EXPECT_EQ(20, nineteen.Match(TString<char>(std::string(19, 'a')))->m_Count);
}

TEST(RegExpTest, SubjectThatIsNotUtf8IsASearchError)
{
    // The bytes FF and FE cannot occur in UTF-8. The search fails with a negative code and throws,
    // unlike a subject that merely does not match, which gives a count of -1.
    RegExp re(TString<char>("OK"));
    const std::string message = ThrownMessage([&] { re.IsMatch(TString<char>("OK\xff\xfe")); });
    EXPECT_EQ(0u, message.find("RegExp::Match return error: -")) << message;
}

TEST(RegExpTest, WideSubjectOffsetsAreUtf8Bytes)
{
    RegExp re(L"(?<word>b\u00e9+)");
    MatchResultPtr m = re.Match(TString<wchar_t>(L"\u00e9ab\u00e9\u00e9c"));
    ASSERT_EQ(2, m->m_Count);
    EXPECT_EQ(3, m->m_Offsets[0]); // after e-acute (2 bytes) and "a"
    // "b" and two e-acutes take 1 + 2 + 2 bytes, so the end is 3 + 5 = 8.
    EXPECT_EQ(8, m->m_Offsets[1]);
    // Group values are UTF-8 even for a wide subject and need converting before a comparison with
    // wide text.
    EXPECT_EQ(L"b\u00e9\u00e9", Toolkit::UTF8::ToUNICODE(m->m_Groups[TString<char>("word")]->m_Value));
    EXPECT_TRUE(re.IsMatch(TString<wchar_t>(L"x b\u00e9")));
}

TEST(RegExpTest, ReplaceWithText)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        const char* replacement;
        const char* subject;
        const char* expected;
    };
    // In the "banana" row each of the three "a" turns into "xy" while the rest is copied: b xy n
    // xy n xy. The "x*" row could match the empty text in "abc", but an empty match replaces
    // nothing.
    const Case cases[] = {
        {"phone-number filter", "[^0-9\\*\\#\\+]", "", "+49 (171) 234-56#7*", "+4917123456#7*"},
        {"every match", "a", "xy", "banana", "bxynxynxy"},
        {"inserted text is not searched again", "a", "aa", "aa", "aaaa"},
        {"anchored at the start never matches", "^ab", "X", "abab", "abab"},
        {"anchored at the end never matches", "ab$", "X", "abab", "abab"},
        {"empty matches are never taken", "x*", "-", "abc", "abc"},
        {"no match", "z", "-", "abc", "abc"},
        {"multi-byte text", "\xC3\xA9", "e", "caf\xC3\xA9 \xC3\xA9t\xC3\xA9", "cafe ete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegExp re{TString<char>(c.pattern)};
        EXPECT_EQ(std::string(c.expected), re.Replace(TString<char>(c.replacement), TString<char>(c.subject), 0));
    }
}

TEST(RegExpTest, ReplaceOnTextsBeyondSixteenBitOffsets)
{
    // A replacement that matches the pattern again must still end.
    RegExp re(TString<char>("a"));
    // The run of twelve "a" covers offsets 65530 to 65541 and so crosses 65536; an offset cut to
    // 16 bits would start again near 0 there.
    const std::string before(65530, 'b');
    const TString<char> subject(before + "aaaaaaaaaaaa" + "b");
    TString<char> out = re.Replace(TString<char>("a"), subject);
    EXPECT_EQ(subject, out);
    out = re.Replace(TString<char>("cc"), subject);
    EXPECT_EQ(before + std::string(24, 'c') + "b", out);
}

TEST(RegExpTest, ReplaceByMap)
{
    // With a map, only the ranges of the groups are exchanged. The "@" belongs to the match but to
    // no group and stays, as does the text around the match.
    RegExp re(TString<char>("(?<user>[a-z]+)@(?<host>[a-z.]+)(?<tail>!)?"));
    RegExp::ReplacementMappedStrings map;
    map[TString<char>("user")] = TString<char>("someone");
    TString<char> out = re.Replace(map, TString<char>("mail: bob@example.org now"));
    // "host" was missing: added with an empty text, its group removed.
    EXPECT_EQ("mail: someone@ now", out);
    EXPECT_EQ(1u, map.count(TString<char>("host")));
    EXPECT_EQ("", map[TString<char>("host")]);
    // "tail" is the last group and took no part, so the match has no entry for it and nothing is
    // added to the map.
    EXPECT_EQ(0u, map.count(TString<char>("tail")));

    // Without a match the map and list forms return an empty text, while the plain text form
    // returns the subject unchanged.
    EXPECT_EQ("", re.Replace(map, TString<char>("no address here")));

    // A group before the last that took no part has no range to replace.
    RegExp optional(TString<char>("(?<a>x)?(?<b>y)"));
    RegExp::ReplacementMappedStrings ab;
    ab[TString<char>("a")] = TString<char>("A");
    ab[TString<char>("b")] = TString<char>("B");
    EXPECT_EQ("zBz", optional.Replace(ab, TString<char>("zyz")));
    // List entries go by group number, entry 0 to group 1. "A" belongs to the unused group and is
    // passed over, but it still takes its place, so "B" reaches group 2.
    EXPECT_EQ("zBz", optional.Replace(std::vector<TString<char>>{TString<char>("A"), TString<char>("B")},
                                      TString<char>("zyz")));
}

TEST(RegExpTest, ReplaceByList)
{
    RegExp re(TString<char>("(\\d+),(?<b>\\d+),(x)?"));
    std::vector<TString<char>> list = {TString<char>("first"), TString<char>("2nd")};
    // Named groups count in the list as well: "1" becomes "first" and "22" becomes "2nd". The
    // third group is unused and the list has no entry for it.
    EXPECT_EQ("<first,2nd,>", re.Replace(list, TString<char>("<1,22,>")));
    EXPECT_EQ("", re.Replace(list, TString<char>("none")));
    // A list shorter than the groups leaves the rest as they are.
    std::vector<TString<char>> shortList = {TString<char>("A")};
    EXPECT_EQ("A,22,x", re.Replace(shortList, TString<char>("1,22,x")));
}

TEST(RegExpTest, OneRegExpUsedByManyThreads)
{
    // Nothing is matched before the threads start, so their first uses of the shared object may
    // overlap.
    const RegExp re(TString<char>("\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)"));
    std::vector<std::thread> threads;
    // Each thread writes its own element, and the elements are read after the joins, so no lock is
    // needed.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&re, &failures, t] {
            for (int i = 0; i < 500; ++i) {
                // The threads expect different numbers in the same round, for example 0, 1, 2 and
                // 3 in the first, so a result mixed up between threads shows as a wrong value.
                const std::string rssi = std::to_string((i + t) % 32);
                MatchResultPtr m = re.Match(TString<char>("+CSQ: " + rssi + ",99"));
                if (m->m_Count != 3 || m->m_Groups[TString<char>("rssi")]->m_Value != rssi)
                    ++failures[t];
            }
        });
    for (auto& th : threads)
        th.join();
    for (int f : failures)
        EXPECT_EQ(0, f);
}

} // namespace
