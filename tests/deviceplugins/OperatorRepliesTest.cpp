// Operator replies: +COPS? in its formats, the extended names, the +COPS=?
// list in the shapes modems really send, and the check before selection.
#include "deviceplugins/OperatorReplies.h"

#include "deviceplugins/ReplyTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Devices;
using kxtest::Fields;

namespace {

// +COPS: <mode>[,<format>,<oper>[,<AcT>]] (27.007).
const std::string c_OperatorCops = "\\+COPS: (?<mode>\\d+)(?:,(?<format>\\d+),\"(?<name>[^\"]*)\"(?:,(?<act>\\d+))?)?";
// One entry of +COPS=?: (<stat>,long,short,numeric[,<AcT>]).
const std::string c_OperatorEntry =
    "^(?<status>\\d+),\"(?<name>[^\"]*)\",\"(?<short>[^\"]*)\",\"(?<code>[^\"]*)\"(?:,(?<act>\\d+))?$";

// Expected value for the +COPS? tests. In the rows, nameType 0 goes with a long name and 2 with a
// numeric code used as the name; act -1 means the reply gave no access technology. The separate
// code stays empty unless a long name has replaced the numeric one.
OperatorInfo Op(const char* name, uint32_t nameType, int32_t mode, int32_t act, const char* code = "")
{
    OperatorInfo op;
    op.name = name;
    op.nameType = nameType;
    op.mode = mode;
    op.accessTechnology = act;
    op.numericCode = code;
    return op;
}

// Expected value for one entry of the +COPS=? list. It leaves nameType and mode at their defaults,
// since a list entry carries a status instead.
OperatorInfo OperatorEntry(uint32_t status, const char* name, const char* shortName, const char* code, int32_t act)
{
    OperatorInfo op;
    op.status = status;
    op.name = name;
    op.shortName = shortName;
    op.numericCode = code;
    op.accessTechnology = act;
    return op;
}

} // namespace

namespace Devices {
// Readable failures of the table tests.
void PrintTo(const OperatorInfo& op, std::ostream* os)
{
    *os << "{name \"" << op.name << "\", short \"" << op.shortName << "\", code \"" << op.numericCode << "\", type "
        << op.nameType << ", mode " << op.mode << ", status " << op.status << ", act " << op.accessTechnology << "}";
}

} // namespace Devices

// The numeric pass stores the code both as the operator's name and in a separate variable. The
// alphanumeric pass then puts the long name over it and moves the saved code into numericCode:
// "20801" followed by "Orange F" ends as name "Orange F", type 0, code "20801". If no usable long
// name comes, the numeric operator stays as it was, with type 2 and an empty numericCode.
TEST(COPSInfoCycleTest, NumericThenAlphanumericPass)
{
    struct Row
    {
        const char* name;
        std::string numeric;     // +COPS? after the numeric format ("" : not sent)
        std::string alpha;       // +COPS? after the long format ("FAIL": the query failed)
        // Keep means neither pass wrote the operator. A reply with only a mode is still usable in
        // the alphanumeric pass and gives the unregistered operator, whereas "+COPS:" without its
        // blank and mode does not match at all.
        OperatorChange change;
        OperatorInfo op;
    } rows[] = {
        {"27.007 both passes", "+COPS: 0,2,\"20801\",2", "+COPS: 0,0,\"Orange F\",2", OperatorChange::Replace,
         Op("Orange F", 0, 0, 2, "20801")},
        {"manual selection, no act", "+COPS: 1,2,\"26201\"", "+COPS: 1,0,\"T-Mobile D\"", OperatorChange::Replace,
         Op("T-Mobile D", 0, 1, -1, "26201")},
        {"UCS-2 long name (Huawei in UCS2 character set)", "+COPS: 0,2,\"46000\",2",
         "+COPS: 0,0,\"4E2D56FD79FB52A8\",2", OperatorChange::Replace, Op("\xe4\xb8\xad\xe5\x9b\xbd\xe7\xa7\xbb\xe5\x8a\xa8", 0, 0, 2, "46000")},
        {"hex-looking name with a small letter kept", "", "+COPS: 0,0,\"00A0b0C0D0E0\"", OperatorChange::Replace,
         Op("00A0b0C0D0E0", 0, 0, -1)},
        {"not registered: mode only", "+COPS: 0", "+COPS: 0", OperatorChange::Replace, OperatorInfo::Unregistered()},
        {"long name answered in short format (1): numeric kept", "+COPS: 0,2,\"23415\",2", "+COPS: 0,1,\"voda UK\",2",
         OperatorChange::Replace, Op("23415", 2, 0, 2)},
        {"empty long name: numeric kept", "+COPS: 0,2,\"23415\",0", "+COPS: 0,0,\"\",0", OperatorChange::Replace,
         Op("23415", 2, 0, 0)},
        {"alphanumeric reply the pattern does not take", "+COPS: 0,2,\"23415\",0", "+COPS: ", OperatorChange::Replace,
         Op("23415", 2, 0, 0)},
        {"failed alphanumeric query keeps the numeric operator", "+COPS: 0,2,\"20810\",2", "FAIL",
         OperatorChange::Replace, Op("20810", 2, 0, 2)},
        {"failed query without a numeric operator", "", "FAIL", OperatorChange::Replace, OperatorInfo::NoOperator()},
        {"failed query after an unregistered numeric reply", "+COPS: 2", "FAIL", OperatorChange::Replace,
         OperatorInfo::NoOperator()},
        {"both unusable: operator unchanged", "+COPS:", "+COPS:", OperatorChange::Keep, Op("old", 0, 0, 1)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A recognisable old operator makes an untouched result visible in the Keep row and any
        // leftover field visible in the others.
        OperatorInfo op = Op("old", 0, 0, 1);
        TString<char> code;
        bool numericRead = false;
        OperatorChange change = OperatorChange::Keep;
        // An empty text stands for a numeric query that was never sent, so numericRead stays false
        // and the code stays empty for the second pass.
        if (!r.numeric.empty()) {
            numericRead = ReadCOPSNumeric(Fields(c_OperatorCops, r.numeric), op, code) == OperatorChange::Replace;
            change = numericRead ? OperatorChange::Replace : change;
        }
        ReplyFields alpha = Fields(c_OperatorCops, r.alpha);
        // A null pointer means the query failed, which differs from a reply that arrived but did
        // not match. After a failure, a numeric operator is kept if one was read; otherwise the
        // result is NoOperator, even when the numeric reply was "+COPS: 2". The change is only
        // ever raised to Replace, so a Keep here cannot undo the numeric pass.
        if (ReadCOPSAlphanumeric(r.alpha == "FAIL" ? nullptr : &alpha, numericRead, code, op) ==
            OperatorChange::Replace)
            change = OperatorChange::Replace;
        EXPECT_EQ(r.change, change);
        EXPECT_EQ(r.op, op);
    }
}

TEST(COPSInfoCycleTest, NumericPassNeedsModeFormatAndName)
{
    OperatorInfo op = Op("old", 0, 0, 1);
    TString<char> code = "keep";
    // The pattern accepts a mode on its own because the rest is optional, so the reader itself
    // must insist on format and name. On Keep it may touch neither the operator nor the saved
    // code.
    EXPECT_EQ(OperatorChange::Keep, ReadCOPSNumeric(Fields(c_OperatorCops, "+COPS: 0"), op, code));
    EXPECT_EQ(Op("old", 0, 0, 1), op);
    EXPECT_EQ("keep", code);
    EXPECT_EQ(OperatorChange::Replace, ReadCOPSNumeric(Fields(c_OperatorCops, "+COPS: 4,2,\"310260\",7"), op, code));
    EXPECT_EQ(Op("310260", 2, 4, 7), op);
    EXPECT_EQ("310260", code);
}

TEST(XCOPSTest, TrimsBlanksThenQuotesAndDecodes)
{
    // The name group takes everything after the comma, blanks and quotes included, so all the
    // trimming is left to ReadXCOPSName.
    const std::string pattern = "\\*XCOPS: (?<type>\\d+),(?<name>.*)";
    struct Row
    {
        const char* name;
        std::string line;
        // The order of the steps matters: outer blanks go first, then all outer quotes, and blanks
        // are not trimmed again, so "\" X \"" keeps its inner blanks. Decoding comes last and
        // needs whole groups of four hex digits: "004F0072" gives "Or", while a 25-digit text is
        // kept as it is. 0000 units are dropped wherever they stand, and a name left empty makes
        // the reply unusable.
        bool usable;
        std::string result;
    } rows[] = {
        {"plain quoted name", "*XCOPS: 9,\"Orange\"", true, "Orange"},
        {"blanks only outside the quotes", "*XCOPS: 6,\" X \"", true, " X "},
        {"tabs and blanks around", "*XCOPS: 4,\t \"SFR\"  ", true, "SFR"},
        {"doubled quotes", "*XCOPS: 2,\"\"Free\"\"", true, "Free"},
        {"only quotes", "*XCOPS: 9,\"\"", false, ""},
        {"quotes with blanks outside", "*XCOPS: 9, \"\"\" \t", false, ""},
        {"empty name", "*XCOPS: 9,", false, ""},
        {"hex of a length that is no multiple of 4 kept", "*XCOPS: 9,\"004F007200610006E00670065\"", true,
         "004F007200610006E00670065"},
        {"UCS-2 name, 4-digit groups", "*XCOPS: 9,\"004F0072\"", true, "Or"},
        {"UCS-2 units of nothing", "*XCOPS: 9,\"00000000\"", false, ""},
        {"UCS-2 name after a 0000 unit", "*XCOPS: 9,\"0000004F0072\"", true, "Or"},
        {"UCS-2 name with a 0000 unit inside", "*XCOPS: 9,\"004F00000072\"", true, "Or"},
        {"no type group", "*XCOPS: \"Orange\"", false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // An unusable reply must leave the caller's name alone, which the starting value "before"
        // makes visible.
        TString<char> name = "before";
        EXPECT_EQ(r.usable, ReadXCOPSName(Fields(pattern, r.line), name));
        EXPECT_EQ(r.usable ? r.result : std::string("before"), name);
    }
}

// The first answer is read, a second one in long names is taken only if wanted, and the operator
// is built from what the answer then holds. A second answer without a name must not wipe the
// first: "26202" stays, with type 2, mode 1 and act 0. Decoding also has a minimum length, as
// "0041" stays text while the eight digits "004F0070" become "Op".
TEST(COPSOperatorJobTest, AnswerToOperator)
{
    struct Row
    {
        const char* name;
        std::string first;
        bool canSetFormat;
        std::string second; // asked when the first wants the long name
        // 0 covers every answer with a readable mode, even one without a name, such as "+COPS: 0"
        // or a name made only of 0000 units. 3 means nothing could be read.
        uint32_t result;
        OperatorInfo op;
    } rows[] = {
        {"27.007 long name", "+COPS: 0,0,\"Vodafone.de\",2", true, "", 0, Op("Vodafone.de", 0, 0, 2)},
        {"numeric answer asked again in long names", "+COPS: 0,2,\"26202\",2", true, "+COPS: 0,0,\"Vodafone.de\",2", 0,
         Op("Vodafone.de", 0, 0, 2)},
        {"numeric answer, model without the format command", "+COPS: 0,2,\"26202\",2", false, "", 0,
         Op("26202", 2, 0, 2)},
        {"second answer without a name keeps the first", "+COPS: 1,2,\"26202\",0", true, "+COPS: 1", 0,
         Op("26202", 2, 1, 0)},
        {"no act", "+COPS: 0,0,\"Orange\"", true, "", 0, Op("Orange", 0, 0, -1)},
        {"UCS-2 name", "+COPS: 0,0,\"004F0070\",0", true, "", 0, Op("Op", 0, 0, 0)},
        {"UCS-2 name of 8 digits", "+COPS: 0,0,\"004F00700065\",0", true, "", 0, Op("Ope", 0, 0, 0)},
        {"short code kept", "+COPS: 0,0,\"0041\",0", true, "", 0, Op("0041", 0, 0, 0)},
        {"UCS-2 units of nothing: no name", "+COPS: 0,0,\"000000000000\",2", true, "", 0, Op("", 0, 0, 2)},
        {"UCS-2 name behind a 0000 unit", "+COPS: 0,0,\"00000041\",2", true, "", 0, Op("A", 0, 0, 2)},
        {"registered nowhere", "+COPS: 0", true, "", 0, Op("", 0, 0, -1)},
        {"deregistered (mode 2)", "+COPS: 2", true, "", 0, Op("", 0, 2, -1)},
        {"garbled answer", "+COPS: ,,", true, "", 3, Op("", 0, -1, -2)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        COPSAnswer answer = COPSAnswer::Read(Fields(c_OperatorCops, r.first));
        // A non-empty second answer doubles as the expected decision. The long name is wanted only
        // when the first answer was numeric and the model can set the format.
        EXPECT_EQ(!r.second.empty(), answer.WantsLongName(r.canSetFormat));
        if (answer.WantsLongName(r.canSetFormat))
            answer.TakeLongName(Fields(c_OperatorCops, r.second));
        // Unlike the two-pass reading above, a failure here does overwrite the operator: the old
        // one is replaced by an empty name, mode -1 and act -2. That -2 keeps a failed read
        // distinct from -1, a good answer without a technology.
        OperatorInfo op = Op("old", 0, 0, 1);
        EXPECT_EQ(r.result, OperatorFromCOPS(&answer, op));
        EXPECT_EQ(r.op, op);
    }
    OperatorInfo op;
    // A null answer stands for a failed query and must give the same markers as a garbled one.
    EXPECT_EQ(3u, OperatorFromCOPS(nullptr, op)) << "failed query";
    EXPECT_EQ(Op("", 0, -1, -2), op);
}

// A closing parenthesis ends an entry when a comma, possibly after blanks, or the end of the text
// follows. In "T-Mobile (UK)\"," a quote follows, so the name stays whole. If no such end exists,
// the entry is cut at its first closing parenthesis, and if there is none at all, splitting stops
// and the earlier entries are kept.
TEST(COPSListTest, SplitsEntriesTheWayModemsSendThem)
{
    struct Row
    {
        const char* name;
        std::string text;
        // The last two rows show the price of that rule. In "(1,\"A\")x(2,\"B\")x(3),(4)x" the
        // first proper end comes after 3, so three groups merge into one entry; "(4)x" has no
        // proper end and falls back to "4". Mode and format lists such as "0-4" are still returned
        // here, because the splitter does not judge content.
        std::vector<std::string> entries;
    } rows[] = {
        {"27.007 example with the mode and format lists",
         "+COPS: (2,\"RADIOLINJA\",\"RL\",\"24405\"),(0,\"TELE\",\"TELE\",\"24491\"),,(0-4),(0-2)",
         {"2,\"RADIOLINJA\",\"RL\",\"24405\"", "0,\"TELE\",\"TELE\",\"24491\"", "0-4", "0-2"}},
        {"empty entries skipped", "+COPS: (),(1,\"A\",\"A\",\"00101\",2),()", {"1,\"A\",\"A\",\"00101\",2"}},
        {"unclosed entry ends the cutting", "+COPS: (1,\"A\",\"A\",\"00101\",2),(3,\"B\",\"B\"",
         {"1,\"A\",\"A\",\"00101\",2"}},
        {"no entries", "+COPS: ", {}},
        {"no parentheses at all", "+COPS: 1,\"A\",\"A\",\"00101\"", {}},
        {"lone closing parenthesis first", "+COPS: ),(1,\"A\",\"A\",\"00101\",0)", {"1,\"A\",\"A\",\"00101\",0"}},
        {"parenthesis in a name", "+COPS: (2,\"T-Mobile (UK)\",\"TMO\",\"23430\",2),(1,\"O2 (UK)\",\"O2\",\"23410\",0)",
         {"2,\"T-Mobile (UK)\",\"TMO\",\"23430\",2", "1,\"O2 (UK)\",\"O2\",\"23410\",0"}},
        {"blanks between entries (ZTE)", "+COPS: (2,\"A\",\"A\",\"00101\",2) , (1,\"B\",\"B\",\"00102\",0)",
         {"2,\"A\",\"A\",\"00101\",2", "1,\"B\",\"B\",\"00102\",0"}},
        {"garbage after a closing parenthesis", "+COPS: (1,\"A\",\"A\",\"00101\",2)x",
         {"1,\"A\",\"A\",\"00101\",2"}},
        {"garbage after every closing parenthesis: each entry to its first",
         "+COPS: (1,\"A\")x(2,\"B (UK)\")x(3)x", {"1,\"A\"", "2,\"B (UK", "3"}},
        {"the entry's end found past other entries' closing parentheses",
         "+COPS: (1,\"A\")x(2,\"B\")x(3),(4)x", {"1,\"A\")x(2,\"B\")x(3", "4"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<TString<char>> entries = SplitOperatorList(r.text);
        // The entries are converted to std::string so that they compare with the expected vector.
        EXPECT_EQ(r.entries, std::vector<std::string>(entries.begin(), entries.end()));
    }
}

// Each split entry must match the whole anchored pattern, which is what removes "0-4" and entries
// without a code. A bad entry costs only itself, so the one after an invalid UTF-8 name is still
// read. Empty names are no reason to drop an entry that has its code.
TEST(COPSListTest, ReadsOperatorsWithTheEntryPattern)
{
    struct Row
    {
        const char* name;
        std::string text;
        // Short names are decoded like long ones: "00A0004F" is a no-break space followed by O, or
        // the bytes C2 A0 4F in UTF-8. Order follows the reply, and act is -1 where an entry ends
        // after its code.
        std::vector<OperatorInfo> operators;
    } rows[] = {
        {"27.007 example", "+COPS: (2,\"RADIOLINJA\",\"RL\",\"24405\"),(0,\"TELE\",\"TELE\",\"24491\"),,(0-4),(0-2)",
         {OperatorEntry(2, "RADIOLINJA", "RL", "24405", -1), OperatorEntry(0, "TELE", "TELE", "24491", -1)}},
        {"Huawei with access technology",
         "+COPS: (2,\"Orange F\",\"Orange\",\"20801\",2),(1,\"SFR\",\"SFR\",\"20810\",0),(3,\"F Bouygues Telecom\","
         "\"BYTEL\",\"20820\",2),,(0,1,2,3,4),(0,1,2)",
         {OperatorEntry(2, "Orange F", "Orange", "20801", 2), OperatorEntry(1, "SFR", "SFR", "20810", 0),
          OperatorEntry(3, "F Bouygues Telecom", "BYTEL", "20820", 2)}},
        {"Sierra empty short names", "+COPS: (1,\"Free\",\"\",\"20815\",2),(1,\"\",\"\",\"20888\",0)",
         {OperatorEntry(1, "Free", "", "20815", 2), OperatorEntry(1, "", "", "20888", 0)}},
        {"UCS-2 names (Option in UCS2 character set)", "+COPS: (1,\"004F0072\",\"00A0004F\",\"20801\",2)",
         {OperatorEntry(1, "Or", "\xc2\xa0O", "20801", 2)}},
        {"entry missing its code is dropped", "+COPS: (1,\"A\",\"A\"),(2,\"B\",\"B\",\"00102\",7)",
         {OperatorEntry(2, "B", "B", "00102", 7)}},
        {"three entries and an empty one", "+COPS: (1,\"A\",\"A\",\"1\"),(),(2,\"B\",\"B\",\"2\"),(3,\"C\",\"C\",\"3\")",
         {OperatorEntry(1, "A", "A", "1", -1), OperatorEntry(2, "B", "B", "2", -1), OperatorEntry(3, "C", "C", "3", -1)}},
        {"unbalanced: cut at the unclosed entry", "+COPS: (1,\"A\",\"A\",\"00101\",2),(2,\"B\",\"B\",\"00102\",0",
         {OperatorEntry(1, "A", "A", "00101", 2)}},
        {"invalid UTF-8 entry skipped", "+COPS: (1,\"\xff\",\"A\",\"00101\"),(2,\"B\",\"B\",\"00102\")",
         {OperatorEntry(2, "B", "B", "00102", -1)}},
        {"name with parentheses", "+COPS: (2,\"T-Mobile (UK)\",\"TMO\",\"23430\",2)",
         {OperatorEntry(2, "T-Mobile (UK)", "TMO", "23430", 2)}},
        {"empty answer", "+COPS: ,,(0-4),(0-2)", {}},
    };
    const auto pattern = kxtest::Pattern(c_OperatorEntry);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.operators, ReadCOPSList(r.text, pattern));
    }
    // The same entry yields an operator with the valid pattern in the table above, so the empty
    // list comes from the pattern alone. A null pattern and one that fails to compile both have to
    // end in an empty list, not in a crash.
    EXPECT_TRUE(ReadCOPSList("+COPS: (1,\"A\",\"A\",\"1\")", Toolkit::smart_ptr<Toolkit::RegExp>()).empty())
        << "no entry pattern";
    EXPECT_TRUE(ReadCOPSList("+COPS: (1,\"A\",\"A\",\"1\")", kxtest::Pattern("(?<name")).empty())
        << "an entry pattern that does not compile";
}

TEST(COPSListTest, LineFormEntriesMissingGroupsGetDefaults)
{
    // A modem that sends one operator per line: each line through the
    // command's own pattern.
    const std::string pattern = "\\+COPS: (?<status>\\d*),\"(?<name>[^\"]*)\"(?:,\"(?<code>\\d+)\")?";
    // The status digits are optional in this pattern, and an empty status reads as 0. The pattern
    // has no short or act group and the code is absent here, so these become "", -1 and "".
    EXPECT_EQ(OperatorEntry(0, "Orange", "", "", -1), OperatorFromListEntry(Fields(pattern, "+COPS: ,\"Orange\"")));
    // With the code present, only the short name and the technology fall back to their defaults.
    EXPECT_EQ(OperatorEntry(1, "SFR", "", "20810", -1), OperatorFromListEntry(Fields(pattern, "+COPS: 1,\"SFR\",\"20810\"")));
}

TEST(COPSListTest, EntryWhoseNameDecodesToNothingTakesItsShortName)
{
    const std::string pattern =
        "(?<status>\\d*),\"(?<name>[^\"]*)\",\"(?<short>[^\"]*)\",\"(?<code>\\d+)\"";
    // Both 0000 units are dropped, leaving no long name, so the short name "SFR" fills both fields
    // and the operator still has something to show.
    EXPECT_EQ(OperatorEntry(1, "SFR", "SFR", "20810", -1),
              OperatorFromListEntry(Fields(pattern, "1,\"00000000\",\"SFR\",\"20810\"")));
    // A 0000 unit in the middle does not end the name: 0041, 0000, 0042 gives "AB", not "A". The
    // long name is usable here, so no fallback is needed.
    EXPECT_EQ(OperatorEntry(1, "AB", "AB", "20810", -1),
              OperatorFromListEntry(Fields(pattern, "1,\"004100000042\",\"004100000042\",\"20810\"")));
}

// The code must be five or six digits from first to last character, so "20801\r" is refused
// despite its good start, and "20801;+CFUN=0" cannot carry a second command into the selection.
// "2O8O1" fails because it holds the letter O instead of zeros.
TEST(OperatorSelectionTest, OnlyDigitCodesAndIntegerTechnologiesAreSent)
{
    struct Row
    {
        const char* name;
        std::string code;
        // -1 means no technology is known and gives an empty extension; 0 and above are appended
        // after a comma, so 2 gives ",2". Any other negative value is refused, including the -2
        // that OperatorFromCOPS leaves after a failed read.
        int32_t act;
        bool accepted;
        std::string ext;
    } rows[] = {
        {"MCC+MNC of 5 digits, no act", "20801", -1, true, ""},
        {"6 digits, UTRAN", "310260", 2, true, ",2"},
        {"GSM", "23410", 0, true, ",0"},
        {"E-UTRAN", "26201", 7, true, ",7"},
        {"4 digits", "2080", 2, false, ""},
        {"7 digits", "2080112", 2, false, ""},
        {"empty", "", -1, false, ""},
        {"quoted", "\"20801\"", -1, false, ""},
        {"command appended", "20801;+CFUN=0", -1, false, ""},
        {"line end", "20801\r", -1, false, ""},
        {"letters", "2O8O1", -1, false, ""},
        {"failed read marker", "20801", -2, false, ""},
        {"negative act", "20801", -7, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A refusal must not write the extension, so the starting text has to survive in those
        // rows.
        TString<char> ext = "unchanged";
        EXPECT_EQ(r.accepted, PrepareOperatorSelection(r.code, r.act, ext));
        EXPECT_EQ(r.accepted ? r.ext : std::string("unchanged"), ext);
    }
    // A refusal also has to leave a trace in the log; this single check after the loop does not
    // tell which row wrote it.
    EXPECT_TRUE(kxtest::Log().Contains(L"not selected"));
}
