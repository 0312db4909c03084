/*
 * Decodes SMS PDUs written as hex and compares the fields with written expectations and with the
 * answers of a reference, Gammu. A table row goes through MakePdu and Decode, Describe flattens
 * the getters into a string map, and Parse builds a matching map from the expectation text.
 * GammuValue puts the reference's answer into the same notation, and Skipped holds back keys where
 * the two differ. Those answers are fetched once and matched to rows by index, so requests must
 * keep the table's order. Further tests feed truncated, malformed and null input and call single
 * readers directly.
 */
#include "encoding/PduDecoder.h"

#include "EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

using Encoding::PduDecoder;
using Toolkit::smart_ptr;

namespace {

typedef std::map<std::string, std::string> Fields;

// "none", "invalid", or the instant in seconds since 1970 UTC.
std::string Instant(const smart_ptr<Toolkit::DateTime>& time)
{
    // A null pointer means that no time was decoded, which the rows tell apart from a time that is
    // present but not valid. The null test has to come first because the next one dereferences.
    if (!time)
        return "none";
    if (!time->IsValid())
        return "invalid";
    return std::to_string(static_cast<long long>(time->GetTicks()));
}

// Every decoded field, keyed as the expectations below write them.
Fields Describe(PduDecoder& d, bool ok)
{
    Fields f;
    // The result of Decode becomes one more key, so a row can expect it like any field.
    f["ok"] = ok ? "1" : "0";
    f["type"] = std::to_string(d.GetMessageType());
    f["smsc"] = enctest::Utf8(d.GetSmsc());
    f["smscTon"] = std::to_string(d.GetSmscTon());
    f["smscNpi"] = std::to_string(d.GetSmscNpi());
    f["orig"] = enctest::Utf8(d.GetOriginator());
    f["recip"] = enctest::Utf8(d.GetRecipient());
    // The number is the decoder's enumeration value, not the raw bits: type octet 91 carries type
    // bits 001 and reads as ton=2 in the rows below, and A8 carries plan 8 and reads as npi=4.
    f["ton"] = std::to_string(d.GetNumberTon());
    f["npi"] = std::to_string(d.GetNumberNpi());
    f["rp"] = std::to_string(d.GetReplyPath());
    f["udhi"] = std::to_string(d.GetUserDataHeader());
    f["srr"] = std::to_string(d.GetStatusReportRequest());
    f["vpf"] = std::to_string(d.GetValidityPeriodFormat());
    f["rd"] = std::to_string(d.GetRejectDuplicates());
    f["mr"] = std::to_string(d.GetMessageReference());
    f["pid"] = std::to_string(d.GetProtocolId());
    f["dcs"] = std::to_string(d.GetDataCodingScheme());
    f["group"] = std::to_string(d.GetCodingGroup());
    f["class"] = std::to_string(d.GetClass());
    f["alpha"] = std::to_string(d.GetAlphabet());
    f["vp"] = std::to_string(d.GetValidityPeriod());
    // Counted in septets for 7-bit text and in octets otherwise, header included. In the row with
    // one fill bit, 0F is 15 septets: the 6 header octets are 48 bits and take 7 septets, which
    // leaves 8 for "Part one".
    f["udl"] = std::to_string(d.GetUserDataLength());
    f["text"] = enctest::Utf8(d.GetText());
    // Reference, total and sequence stay 0 when the header holds no usable concatenation element,
    // as the rows with another element or a too short one expect.
    f["ref"] = std::to_string(d.GetConcatReference());
    f["total"] = std::to_string(d.GetConcatTotal());
    f["seq"] = std::to_string(d.GetConcatSequence());
    f["status"] = std::to_string(d.GetStatus());
    f["scts"] = Instant(d.GetServiceCentreTimeStamp());
    f["dt"] = Instant(d.GetDischargeTime());
    f["vpdate"] = Instant(d.GetValidityPeriodDate());
    return f;
}

// Cuts the text at each '|' and each piece at its first '='. "type=2|smsc=|orig=1234" gives type
// "2", an empty smsc and orig "1234". A value can hold '=' but not '|', and a repeated key keeps
// its last value.
Fields Parse(const std::string& expectations)
{
    Fields f;
    std::istringstream in(expectations);
    std::string item;
    while (std::getline(in, item, '|')) {
        const size_t eq = item.find('=');
        // A piece without '=' is stored under its own text, because npos + 1 wraps to 0; unless
        // that text is a key of Describe, the row then stops at the unknown key check.
        f[item.substr(0, eq)] = item.substr(eq + 1);
    }
    return f;
}

// These keys are written as clock and zone but decoded as seconds, so they need ExpectedInstant
// before they can be compared.
bool IsTimeKey(const std::string& key)
{
    return key == "scts" || key == "dt" || key == "vpdate";
}

// "2024-03-05 12:34:56+0530" (sender's clock and zone), "... local", or
// "none"/"invalid": the instant the decoder must give.
std::string ExpectedInstant(const std::string& stamp)
{
    // The same two words that Instant returns pass through unchanged.
    if (stamp == "none" || stamp == "invalid")
        return stamp;
    int y, mo, d, h, mi, s;
    // Text that is not a date comes back as a message no decoded value can equal, so a mistyped
    // row fails and shows its own stamp.
    if (std::sscanf(stamp.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
        return "bad expectation " + stamp;
    // "2024-03-05 12:34:56" is 19 characters long, and what follows is the zone. A complete date
    // must therefore use two digits per part, or the cut falls in the wrong place.
    const std::string zone = stamp.substr(19);
    if (zone == " local") {
        struct tm t = {};
        // struct tm counts years from 1900 and months from 0.
        t.tm_year = y - 1900;
        t.tm_mon = mo - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        t.tm_min = mi;
        t.tm_sec = s;
        // A negative value lets mktime work out whether daylight saving time applies on that date.
        t.tm_isdst = -1;
        return std::to_string(static_cast<long long>(mktime(&t)));
    }
    const int sign = zone[0] == '-' ? -1 : 1;
    // The sign covers hours and minutes together: "-0345" is -(3 * 60 + 45) = -225, not -180 + 45.
    const int minutes = sign * (std::stoi(zone.substr(1, 2)) * 60 + std::stoi(zone.substr(3, 2)));
    // A sender's clock is UTC plus its offset, so the offset is taken away: 12:34:56+0530 loses
    // 330 minutes and is 07:04:56 UTC, and 12:34:56-0345 gains 225 and is 16:19:56 UTC.
    return std::to_string(enctest::UtcSeconds(y, mo, d, h, mi, s) - minutes * 60LL);
}

// One PDU with the fields it must give. The truncation test uses the same rows, so a PDU must end
// at the last octet the decoder needs: with a spare octet at the end, a shortened copy would still
// decode.
struct PduDecodeCase
{
    const char* name;
    // Hex with blanks between fields. Digits are stored in swapped pairs: 0B 91 97 61 21 43 65 F7
    // is 11 digits of an international number, +79161234567, with F filling the last pair. In a
    // time stamp 42 30 50 is 24-03-05, and the last octet counts quarter hours: 22 is 22 quarters,
    // +0530, while 8A has the sign bit set and holds 28 quarters, -0700.
    const char* pdu;
    // True when the PDU starts at its first octet, without the service centre field in front;
    // handed to Decode as it is.
    bool noSmsc;
    // Only the keys named here are compared, plus ok, which counts as 1 when it is not written.
    const char* expected;
    // Keys the reference is not asked about, with the reason in the name:
    // "*" for the whole row.
    const char* gammuSkip;
};

// PDUs written for these tests from the transfer-layer layouts; each row
// names what it exercises.
const PduDecodeCase c_Cases[] = {
    {"DeliverGsmWithInternationalAddresses",
     "06 91 21 43 65 87 F9 04 0D 91 94 51 11 32 54 76 F8 00 00 42 30 50 21 43 65 40 0B C8329BFD06DDDF723619", false,
     "type=2|smsc=+123456789|smscTon=2|smscNpi=1|orig=+4915112345678|ton=2|npi=1|rp=0|udhi=0|pid=0|dcs=0|group=0|"
     "class=4|alpha=0|udl=11|text=Hello world|total=0|scts=2024-03-05 12:34:56+0100",
     ""},
    {"DeliverUcs2ZoneMinusSeven",
     "00 04 0B 91 97 61 21 43 65 F7 00 08 42 30 50 21 43 65 8A 0C 041F04400438043204350442", false,
     "type=2|smsc=|smscTon=1|smscNpi=0|orig=+79161234567|alpha=2|class=4|udl=12|text=Привет|"
     "scts=2024-03-05 12:34:56-0700",
     ""},
    {"Deliver8BitClass1", "00 04 04 81 21 43 00 F5 42 30 50 21 43 65 00 03 41 E9 7F", false,
     "type=2|orig=1234|ton=1|npi=1|group=4|class=1|alpha=1|text=A\u00E9\x7F", ""},
    {"DeliverConcat8BitReferenceOneFillBit",
     "00 44 04 81 21 43 00 00 42 30 50 21 43 65 00 0F 05 00 03 2A 03 01 A061391DF4769701", false,
     "type=2|udhi=1|udl=15|text=Part one|ref=42|total=3|seq=1", ""},
    {"DeliverConcat16BitReferenceNoFillBit",
     "00 44 04 81 21 43 00 00 42 30 50 21 43 65 00 10 06 08 04 12 34 02 01 D0B09C0EA2DFDF", false,
     "type=2|udhi=1|text=Part two|ref=4660|total=2|seq=1", ""},
    {"SpecialMessageIndicationIsNotConcatenation",
     "00 44 04 81 21 43 00 00 42 30 50 21 43 65 00 08 04 01 02 80 01 20D3", false,
     "type=2|udhi=1|text=Hi|ref=0|total=0|seq=0", ""},
    {"ConcatenationAfterAnotherElementFourFillBits_ReferenceStopsAtTheFirstElement",
     "00 44 04 81 21 43 00 00 42 30 50 21 43 65 00 12 09 01 02 80 01 00 03 2A 02 01 302D8FDF6E32", false,
     "type=2|udhi=1|text=Second|ref=42|total=2|seq=1", "ref total seq"},
    {"ConcatElementTooShortIsIgnored",
     "00 44 04 81 21 43 00 00 42 30 50 21 43 65 00 08 04 00 02 2A 03 20D3", false,
     "type=2|udhi=1|text=Hi|ref=0|total=0|seq=0", ""},
    {"DeliverUcs2Concat", "00 44 04 81 21 43 00 08 42 30 50 21 43 65 00 0A 05 00 03 07 02 02 004F006B", false,
     "type=2|alpha=2|udl=10|text=Ok|ref=7|total=2|seq=2", ""},
    {"SubmitRelativeValidityStatusReport", "00 31 05 0B 91 33 16 32 54 76 F8 00 00 A7 02 C834", false,
     "type=1|mr=5|recip=+33612345678|ton=2|srr=1|vpf=1|rd=0|vp=167|text=Hi|udl=2|orig=", ""},
    {"SubmitAbsoluteValidity", "00 19 00 04 81 21 43 00 00 42 30 50 21 43 65 00 02 C834", false,
     "type=1|vpf=3|srr=0|recip=1234|vpdate=2024-03-05 12:34:56+0000|text=Hi", ""},
    {"SubmitEnhancedValiditySkipped_ReferenceRefusesIt",
     "00 09 00 04 81 21 43 00 00 01 00 00 00 00 00 00 02 C834", false, "type=1|vpf=2|vp=0|text=Hi|vpdate=none",
     "*"},
    {"SubmitNoValidityRejectDuplicates", "00 05 00 04 81 21 43 00 00 02 C834", false,
     "type=1|vpf=0|rd=1|srr=0|text=Hi", ""},
    {"SubmitReplyPathClass0Ucs2", "00 81 00 04 81 21 43 00 18 04 004F006B", false,
     "type=1|rp=1|class=0|alpha=2|dcs=24|text=Ok", ""},
    {"StatusReportPermanentQosError",
     "00 06 2A 0B 91 33 16 32 54 76 F8 42 30 50 21 43 65 40 42 30 50 21 53 65 40 44", false,
     "type=3|mr=42|recip=+33612345678|status=7|scts=2024-03-05 12:34:56+0100|dt=2024-03-05 12:35:56+0100|"
     "udhi=0|text=",
     ""},
    {"StatusReportStoppedTryingIsOther",
     "00 06 2B 04 81 21 43 42 30 50 21 43 65 00 42 30 50 21 43 65 00 60", false,
     "type=3|mr=43|recip=1234|status=18|scts=2024-03-05 12:34:56+0000|dt=2024-03-05 12:34:56+0000", ""},
    {"AlphanumericOriginatorKeepsCommercialAt_ReferenceEndsAtIt",
     "00 04 09 D0 4131604806 00 00 42 30 50 21 43 65 00 02 C834", false, "orig=Ab@Cd|ton=5|npi=0|text=Hi", "orig"},
    {"AlphanumericOriginatorFourteenSemiOctets",
     "00 04 0E D0 4F78591EA6BFE5 00 00 42 30 50 21 43 65 00 02 C834", false, "orig=Operator|ton=5|text=Hi", ""},
    {"AlphanumericOriginatorThirteenSemiOctets",
     "00 04 0D D0 457CB80D679701 00 00 42 30 50 21 43 65 00 02 C834", false, "orig=Example|ton=5", ""},
    {"AddressStarAndHash_ReferenceDropsThem", "00 04 05 81 1A 32 FB 00 00 42 30 50 21 43 65 00 02 C834", false,
     "orig=*123#|ton=1|npi=1", "orig"},
    {"AddressSymbolsAToE_ReferenceDropsThem", "00 04 06 81 BA DC 0E 00 00 42 30 50 21 43 65 00 02 C834", false,
     "orig=*#abc0", "orig"},
    {"NationalNumberingPlan", "00 04 04 A8 21 43 00 00 42 30 50 21 43 65 00 02 C834", false,
     "orig=1234|ton=1|npi=4", ""},
    {"ZoneZeroIsUtc", "00 04 04 81 21 43 00 00 42 30 50 21 43 65 00 02 C834", false,
     "scts=2024-03-05 12:34:56+0000", ""},
    {"ZoneKeepsItsHalfHour", "00 04 04 81 21 43 00 00 42 30 50 21 43 65 22 02 C834", false,
     "scts=2024-03-05 12:34:56+0530", ""},
    {"NegativeZoneKeepsItsQuarters", "00 04 04 81 21 43 00 00 42 30 50 21 43 65 59 02 C834", false,
     "scts=2024-03-05 12:34:56-0345", ""},
    {"MinuteSixtySkipsTheTimeStamp", "00 04 04 81 21 43 00 00 42 30 50 21 06 65 40 02 C834", false,
     "ok=1|scts=none|text=Hi", ""},
    {"NoServiceCentreField", "04 04 81 21 43 00 00 42 30 50 21 43 65 40 02 C834", true,
     "type=2|smsc=|orig=1234|text=Hi|scts=2024-03-05 12:34:56+0100", ""},
    {"EmptyOriginator", "00 04 00 80 00 00 42 30 50 21 43 65 40 02 C834", false, "orig=|ton=1|npi=0|text=Hi", ""},
    {"Ucs2SurrogatePairIsOneCharacter", "00 04 04 81 21 43 00 08 42 30 50 21 43 65 40 04 D83DDE00", false,
     "alpha=2|text=\U0001F600", ""},
    {"Ucs2OddLastOctetDropped", "00 04 04 81 21 43 00 08 42 30 50 21 43 65 40 03 00 41 04", false,
     "alpha=2|udl=3|text=A", ""},
    {"ReservedTypeReadsTheAddressOnly_ReferenceRefusesIt", "00 03 04 81 21 43 00", false,
     "ok=1|type=0|orig=1234|pid=0|text=", "*"},
    {"ReservedAlphabetWithoutUserData", "00 04 04 81 21 43 00 0C 42 30 50 21 43 65 40 00", false,
     "ok=1|alpha=3|text=", "alpha"},
    {"ExtensionCharacter_ReferencePadsTheText", "00 04 04 81 21 43 00 00 42 30 50 21 43 65 40 03 9B720D", false,
     "udl=3|text=\u20AC5", "text"},
    {"EmptyUserData", "00 04 04 81 21 43 00 00 42 30 50 21 43 65 40 00", false, "ok=1|udl=0|text=", ""},
};

// A length octet of 00, an empty service centre, goes in front of a row that has no such field, so
// the row starting 04 04 81 is sent as 00 04 04 81.
std::string ForGammu(const PduDecodeCase& c)
{
    // The reference always expects the service centre field.
    return "decode " + std::string(c.noSmsc ? "00" : "") + enctest::Compact(c.pdu);
}

// Shares one set of reference answers among the table tests, so the reference is asked once rather
// than once per test.
class PduDecoderTableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // One request per row and none left out, even for rows whose answer is skipped later; this
        // is what makes answer i belong to row i.
        std::vector<std::string> requests;
        for (const auto& c : c_Cases)
            requests.push_back(ForGammu(c));
        s_Answers = new std::vector<enctest::Answer>(enctest::AskGammu(requests));
    }
    // Clearing the pointer leaves the fixture as it was before set-up, ready for another run in
    // the same process.
    static void TearDownTestSuite()
    {
        delete s_Answers;
        s_Answers = nullptr;
    }
    // Owned by the suite: filled in SetUpTestSuite and released in TearDownTestSuite, so it is
    // null outside the suite's run.
    static std::vector<enctest::Answer>* s_Answers;
};

std::vector<enctest::Answer>* PduDecoderTableTest::s_Answers = nullptr;

bool Skipped(const PduDecodeCase& c, const std::string& key)
{
    // Blanks around the list and around the key make only whole words match: "ref total seq" skips
    // "ref" but would not skip "re". An empty list becomes two blanks and matches no key.
    const std::string skip = std::string(" ") + c.gammuSkip + " ";
    return skip == " * " || skip.find(" " + key + " ") != std::string::npos;
}

// The reference's view of one expected field, or "" when it has none.
std::string GammuValue(const enctest::Answer& a, const std::string& key, const Fields& expected)
{
    // A missing type becomes "", which matches none of the names below and gives "?" for the type
    // key.
    const std::string type = a.count("type") ? a.at("type") : "";
    // "?" stands for a word that is not recognised. It has to be something other than "", since
    // the caller takes "" as no opinion and would pass over the difference.
    if (key == "type")
        return type == "Submit" ? "1" : type == "Deliver" ? "2" : type == "Status_Report" ? "3" : "?";
    // Addresses and text arrive as hex of their UTF-8 form. An empty address comes out as "", so
    // it is not compared.
    if (key == "smsc")
        return enctest::Utf8(enctest::FromHexUtf8(a.at("smsc")));
    // The reference has a single number field, which is the sender for a DELIVER and the recipient
    // for the other types. An orig expected of a SUBMIT thus finds no counterpart here.
    if ((key == "orig" && type == "Deliver") || (key == "recip" && type != "Deliver"))
        return enctest::Utf8(enctest::FromHexUtf8(a.at("number")));
    if (key == "text" && type != "Status_Report")
        return enctest::Utf8(enctest::FromHexUtf8(a.at("text")));
    // The reference writes -1 for no class where the decoder gives 4.
    if (key == "class" && type != "Status_Report")
        return a.at("class") == "-1" ? "4" : a.at("class");
    if (key == "alpha" && type != "Status_Report") {
        const std::string& coding = a.at("coding");
        return coding == "Default_No_Compression" ? "0" : coding == "8bit" ? "1" : coding == "Unicode_No_Compression" ? "2" : "?";
    }
    if (key == "mr" && type != "Deliver")
        return a.at("mr");
    // From here on every key reads the header kind, so an answer that reaches this line must have
    // a udh entry: at throws without it.
    const std::string udh = a.at("udh");
    // Other kinds of header count as not concatenated, and total, seq and ref are then expected to
    // be 0.
    const bool concat = udh == "ConcatenatedMessages" || udh == "ConcatenatedMessages16bit";
    if (key == "total")
        return concat ? a.at("all") : "0";
    if (key == "seq")
        return concat ? a.at("part") : "0";
    // The reference number sits in a field chosen by its width: 2A is 42 in ref8, and 12 34 is
    // 0x1234 = 4660 in ref16.
    if (key == "ref")
        return !concat ? "0" : udh == "ConcatenatedMessages" ? a.at("ref8") : a.at("ref16");
    // Time stamps: the reference gives the sender's clock without its zone.
    if (key == "scts" || key == "dt") {
        // The names cross: our scts is the reference's dt, and our dt is its smscdt. The status
        // report with times one minute apart, 12:34:56 and 12:35:56, fails if they are exchanged.
        const std::string clock = a.at(key == "scts" ? "dt" : "smscdt");
        const std::string& stamp = expected.at(key);
        // When no time is expected, a clock the reference did read is returned as it is, so that
        // the difference shows.
        if (stamp == "none")
            return clock.empty() ? "none" : clock;
        // The expected zone is added to the reference's clock, so this comparison covers the clock
        // alone; the zone is checked through the decoder's instant.
        return clock + stamp.substr(19);
    }
    return "";
}

TEST_F(PduDecoderTableTest, DecodesEveryRowAsTheReferenceDoes)
{
    // The loop uses one index for both lists, so a different count has to stop the test here.
    ASSERT_EQ(sizeof(c_Cases) / sizeof(c_Cases[0]), s_Answers->size());
    for (size_t i = 0; i < sizeof(c_Cases) / sizeof(c_Cases[0]); ++i) {
        const PduDecodeCase& c = c_Cases[i];
        SCOPED_TRACE(c.name);
        // A new decoder for each row keeps fields of an earlier PDU from standing in for ones this
        // PDU does not set.
        PduDecoder decoder;
        // The last argument is false so that the zone in the time stamp is applied;
        // LocalTimeLeavesTheZoneOut passes true.
        const bool ok = decoder.Decode(enctest::MakePdu(c.pdu), c.noSmsc, false);
        const Fields actual = Describe(decoder, ok);
        Fields expected = Parse(c.expected);
        if (!expected.count("ok"))
            expected["ok"] = "1";
        for (const auto& e : expected) {
            // Stops at a misspelt key with a readable message, where at would throw.
            ASSERT_TRUE(actual.count(e.first)) << "unknown key " << e.first;
            // "2024-03-05 12:34:56+0100" becomes "1709638496", the form in which Instant gives
            // 11:34:56 UTC.
            const std::string want = IsTimeKey(e.first) ? ExpectedInstant(e.second) : e.second;
            EXPECT_EQ(want, actual.at(e.first)) << "field " << e.first;
        }

        const enctest::Answer& a = (*s_Answers)[i];
        // The decoder has been checked against the row by now, so a skipped row or an empty answer
        // loses only the second opinion.
        if (Skipped(c, "ok") || a.empty())
            continue;
        ASSERT_EQ("1", a.at("ok")) << "the reference refused " << c.pdu;
        for (const auto& e : expected) {
            if (Skipped(c, e.first))
                continue;
            const std::string g = GammuValue(a, e.first, expected);
            if (!g.empty()) {
                // Compares the text as the row writes it, not the converted instant, because
                // GammuValue returns times as clock and zone too.
                EXPECT_EQ(e.second, g) << "the reference disagrees on " << e.first;
            }
        }
    }
}

TEST_F(PduDecoderTableTest, EveryTruncationFailsCleanly)
{
    for (const auto& c : c_Cases) {
        SCOPED_TRACE(c.name);
        const std::string hex = enctest::Compact(c.pdu);
        // Runs from no octets up to one less than the whole, so the complete PDU is not tried. The
        // reserved type row has 7 octets and is tried with 0 to 6 of them.
        for (size_t octets = 0; octets < hex.size() / 2; ++octets) {
            PduDecoder decoder;
            EXPECT_FALSE(decoder.Decode(enctest::MakePdu(hex.substr(0, 2 * octets)), c.noSmsc, false))
                << "accepted the first " << octets << " octets";
        }
    }
}

TEST(PduDecoderTest, LocalTimeLeavesTheZoneOut)
{
    PduDecoder decoder;
    ASSERT_TRUE(decoder.Decode(enctest::MakePdu("00 04 04 81 21 43 00 00 42 30 50 21 43 65 22 02 C834"), false, true));
    // The PDU carries zone octet 22, +0530, which must have no effect here. Both sides go by the
    // local zone of the machine, so no fixed number of seconds can be written.
    EXPECT_EQ(ExpectedInstant("2024-03-05 12:34:56 local"), Instant(decoder.GetServiceCentreTimeStamp()));
}

TEST(PduDecoderTest, TimeStampAcrossMidnightAndTheYear)
{
    // 2024-01-01 00:10:00 at UTC+01:00 is 2023-12-31 23:10:00 UTC.
    PduDecoder decoder;
    // The digit pairs are swapped: 42 10 10 is 24-01-01, 00 01 00 is 00:10:00, and 40 is 4
    // quarters, one hour ahead.
    ASSERT_TRUE(decoder.Decode(enctest::MakePdu("00 04 04 81 21 43 00 00 42 10 10 00 01 00 40 02 C834"), false, false));
    EXPECT_EQ(std::to_string(enctest::UtcSeconds(2023, 12, 31, 23, 10, 0)),
              Instant(decoder.GetServiceCentreTimeStamp()));
}

TEST(PduDecoderTest, EmptyPointerFails)
{
    PduDecoder decoder;
    EXPECT_FALSE(decoder.Decode(smart_ptr<Encoding::Pdu>(), false, false));
    TString<wchar_t> number;
    Encoding::NumberingPlan::NPI npi;
    Encoding::TypeOfNumber::TON ton;
    // The two readers report failure by returning c_uFailure instead of false. The output
    // variables are left without a starting value, as nothing reads them after the call.
    EXPECT_EQ(PduDecoder::c_uFailure, decoder.ReadNumber(smart_ptr<Encoding::Pdu>(), 0, true, number, npi, ton));
    smart_ptr<Toolkit::DateTime> time;
    EXPECT_EQ(PduDecoder::c_uFailure, decoder.ReadTimeStamp(smart_ptr<Encoding::Pdu>(), 0, time, false));
}

// A PDU that Decode must refuse, with no expected fields since just the result is checked.
struct MalformedCase
{
    const char* name;
    const char* pdu;
};

// Lets GoogleTest print the row's name in its messages in place of the raw bytes of the structure.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// Lengths that promise more than the PDU holds, or a header that breaks
// its own rules.
const MalformedCase c_Malformed[] = {
    {"Empty", ""},
    {"ServiceCentreLongerThanThePdu", "0A 91 21 43"},
    {"AddressLongerThanThePdu", "00 04 14 91 21 43 00 00"},
    {"AlphanumericAddressLongerThanThePdu", "00 04 FF D0 41 41"},
    {"TimeStampCutShort", "00 04 04 81 21 43 00 00 42 30 50 21"},
    {"HeaderLengthZero", "00 44 04 81 21 43 00 08 42 30 50 21 43 65 00 03 00 00 41"},
    {"ElementRunsPastTheHeader", "00 44 04 81 21 43 00 04 42 30 50 21 43 65 00 07 05 00 04 2A 03 01 41"},
    {"ElementLengthOutsideTheHeader", "00 44 04 81 21 43 00 04 42 30 50 21 43 65 00 03 01 00 41"},
    {"HeaderLongerThanTheUserData7Bit", "00 44 04 81 21 43 00 00 42 30 50 21 43 65 00 03 05 00 03 2A 02 01"},
    {"HeaderLongerThanTheUserData8Bit", "00 44 04 81 21 43 00 04 42 30 50 21 43 65 00 04 05 00 03 2A 02 01"},
    {"HeaderLongerThanThePdu", "00 44 04 81 21 43 00 04 42 30 50 21 43 65 00 FF FE 00 03 2A 02 01"},
    {"UserDataLengthPastThePdu7Bit", "00 04 04 81 21 43 00 00 42 30 50 21 43 65 40 0A C834"},
    {"UserDataLengthPastThePdu8Bit", "00 04 04 81 21 43 00 04 42 30 50 21 43 65 40 05 41 42"},
    {"UserDataLengthPastThePduUcs2", "00 04 04 81 21 43 00 08 42 30 50 21 43 65 40 FF 00 41"},
    {"UserDataAnnouncedButMissing", "00 04 04 81 21 43 00 00 42 30 50 21 43 65 40 05"},
    {"ReservedAlphabetWithUserData", "00 04 04 81 21 43 00 0C 42 30 50 21 43 65 40 01 41"},
    {"StatusReportWithoutStatus", "00 06 2A 04 81 21 43 42 30 50 21 43 65 00 42 30 50 21 43 65 00"},
    {"SubmitEndsAfterTheValidityPeriod", "00 11 00 04 81 21 43 00 00 A7"},
};

class PduDecoderMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PduDecoderMalformedTest, Fails)
{
    PduDecoder decoder;
    // Each row breaks one length. In AddressLongerThanThePdu, 14 is 20 digits or 10 octets, but
    // four octets follow the type. In ElementRunsPastTheHeader the header holds 5 octets and its
    // element needs 2 + 4. In UserDataLengthPastThePdu7Bit, 0A is 10 septets or 9 octets, but two
    // are there.
    EXPECT_FALSE(decoder.Decode(enctest::MakePdu(GetParam().pdu), false, false));
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pdus, PduDecoderMalformedTest, ::testing::ValuesIn(c_Malformed),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(PduDecoderTest, FullSizedPdusWithLargestLengthsStayInside)
{
    // 512-octet PDUs of every message type whose length fields, after the
    // first octet, all hold the same filler.
    for (int filler : {0x00, 0x7F, 0x80, 0xFF}) {
        // The low two bits give all four message types; the others add validity formats (09, 19,
        // 51) and a user data header (40, 41, 44, 51), so each variable-length field meets the
        // filler as its length.
        for (int first : {0x00, 0x01, 0x02, 0x03, 0x09, 0x19, 0x40, 0x41, 0x44, 0x51}) {
            std::vector<unsigned char> octets(512, static_cast<unsigned char>(filler));
            // An empty service centre makes octet 1 the first octet of the message.
            octets[0] = 0x00;
            octets[1] = static_cast<unsigned char>(first);
            smart_ptr<Encoding::Pdu> pdu(new Encoding::Pdu(octets.data(), 512));
            PduDecoder decoder;
            // The result is not checked, since some fillers may form a valid PDU; what matters is
            // that reading ends within the 512 octets.
            decoder.Decode(pdu, false, false);
            // 512 octets are 4096 bits and hold at most 585 septets, so a longer text could not
            // come from this PDU.
            EXPECT_LE(decoder.GetText().size(), 512u * 8 / 7) << filler << " " << first;
            PduDecoder whole;
            // Without a service centre field the same octets shift by one: octet 0 is now the
            // first octet and the varied value is the address length.
            whole.Decode(pdu, true, false);
        }
    }
}

// A coding octet with the group, class and alphabet it must give, as the decoder's numbers; class
// 4 is no class. 0x15 has the class bit set, class 1 in its low bits and alphabet 1, so it reads
// 0, 1, 1.
struct DcsCase
{
    int dcs;
    int group;
    int messageClass;
    int alphabet;
};

// Data coding scheme groups of TS 23.038.
const DcsCase c_Dcs[] = {
    {0x00, 0, 4, 0}, {0x04, 0, 4, 1}, {0x08, 0, 4, 2}, {0x0C, 0, 4, 3}, {0x10, 0, 0, 0},
    {0x15, 0, 1, 1}, {0x18, 0, 0, 2}, {0x1B, 0, 3, 2}, {0x40, 0, 4, 0}, {0x9C, 0, 0, 3},
    {0xC0, 1, 4, 0}, {0xD3, 2, 4, 0}, {0xE0, 3, 4, 2}, {0xF0, 4, 0, 0}, {0xF4, 4, 0, 1},
    {0xF7, 4, 3, 1},
};

TEST(PduDecoderTest, DataCodingSchemeGroupsClassesAndAlphabets)
{
    for (const auto& c : c_Dcs) {
        SCOPED_TRACE(c.dcs);
        PduDecoder decoder;
        // Through Decode, so ReadClass and ReadAlphabet see their group.
        char hex[80];
        // The user data is empty on purpose: the reserved alphabet 3 is accepted without user data
        // but refused with it, and 0x0C and 0x9C have to decode here.
        std::snprintf(hex, sizeof hex, "00 04 04 81 21 43 00 %02X 42 30 50 21 43 65 40 00", c.dcs);
        ASSERT_TRUE(decoder.Decode(enctest::MakePdu(hex), false, false));
        EXPECT_EQ(c.group, decoder.GetCodingGroup());
        EXPECT_EQ(c.messageClass, decoder.GetClass());
        EXPECT_EQ(c.alphabet, decoder.GetAlphabet());
        // ReadDCS returns the group as well as storing it, and comes last so that the getters
        // above show what Decode itself left.
        EXPECT_EQ(c.group, decoder.ReadDCS(c.dcs));
    }
}

TEST(PduDecoderTest, StatusValues)
{
    PduDecoder decoder;
    const std::pair<int, int> c_Status[] = {
        {0x00, 0}, {0x01, 1}, {0x02, 2}, {0x20, 3}, {0x21, 4}, {0x22, 5}, {0x23, 6}, {0x24, 7}, {0x44, 7},
        {0x25, 8}, {0x40, 9}, {0x41, 10}, {0x42, 11}, {0x43, 12}, {0x45, 13}, {0x46, 14}, {0x47, 15},
        {0x48, 16}, {0x49, 17}, {0x03, 18}, {0x60, 18}, {0x65, 18}, {0xFF, 18},
    };
    // Several octets share a result: 0x24 and 0x44, the temporary and the permanent form of one
    // error, both give 7, and values without a meaning of their own, such as 0x03, 0x60 and 0xFF,
    // give 18.
    for (const auto& s : c_Status)
        EXPECT_EQ(s.second, decoder.ReadStatus(static_cast<unsigned char>(s.first))) << "TP-ST " << s.first;
}

TEST(PduDecoderTest, ReadsLongMessagesTheReferenceBuilt)
{
    // The reference splits and encodes; this decoder must read every part
    // and give back the whole text.
    const std::wstring texts[] = {
        std::wstring(200, L'x') + L"{[\u20AC]}",
        L"\u041F\u0440\u0438\u0432\u0435\u0442 " + std::wstring(90, L'\u044F'),
        std::wstring(40, L'a') + L"\U0001F600" + std::wstring(70, L'b'),
    };
    std::vector<std::string> requests;
    for (const auto& t : texts)
        requests.push_back("submit " + enctest::HexUtf8(t));
    // Each text is too long for one part. The first has 200 letters and 5 extension characters of
    // two codes each, 210 codes against a limit of 160; the other two go beyond the 70 units of a
    // UCS-2 part.
    const std::vector<enctest::Answer> answers = enctest::AskGammu(requests);
    ASSERT_EQ(requests.size(), answers.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        // An answer without PDUs ends the test, since there would be nothing to decode.
        ASSERT_TRUE(answers[i].count("pdus"));
        std::istringstream pdus(answers[i].at("pdus"));
        std::string hex;
        std::wstring joined;
        int parts = 0;
        while (std::getline(pdus, hex, ',')) {
            PduDecoder decoder;
            ASSERT_TRUE(decoder.Decode(enctest::MakePdu(hex), false, false)) << hex;
            // The count is raised before it is compared, so sequences must run 1, 2, 3 in the
            // order given. That also makes the plain joining of texts below correct.
            EXPECT_EQ(++parts, decoder.GetConcatSequence());
            joined += decoder.GetText();
        }
        // Makes sure the text really was split; a single part would not exercise joining.
        EXPECT_GT(parts, 1);
        EXPECT_EQ(texts[i], joined);
    }
}

} // namespace

// The first octet by message type: the flags each type carries, and those
// another type leaves alone (TS 23.040 9.2.2).
TEST(PduDecoderTest, FirstOctetFlagsByMessageType)
{
    using Type = Encoding::MessageTypeIndicator;
    // A first octet and the flags expected from it. A flag that the type does not carry is
    // expected false even when its bit is set, as in 0x3C for a DELIVER.
    struct Case
    {
        const char* name;
        unsigned char first;
        Type::TP_MTI_Type type;
        bool replyPath, header, reportRequest, rejectDuplicates;
        // The decoder's own numbering, not the two raw bits: 0x11 holds bits 10 and gives 1, 0x09
        // holds 01 and gives 2.
        int validityFormat;
    };
    const Case cases[] = {
        {"SMS-DELIVER plain", 0x04, Type::SmsDeliver, false, false, false, false, 0},
        {"SMS-DELIVER with header and reply path", 0xC4, Type::SmsDeliver, true, true, false, false, 0},
        {"SMS-DELIVER: report indication and bits of SUBMIT ignored", 0x3C, Type::SmsDeliver, false, false, false,
         false, 0},
        {"SMS-SUBMIT without validity period", 0x01, Type::SmsSubmit, false, false, false, false, 0},
        {"SMS-SUBMIT relative validity period", 0x11, Type::SmsSubmit, false, false, false, false, 1},
        {"SMS-SUBMIT enhanced validity period", 0x09, Type::SmsSubmit, false, false, false, false, 2},
        {"SMS-SUBMIT absolute validity period", 0x19, Type::SmsSubmit, false, false, false, false, 3},
        {"SMS-SUBMIT every flag", 0xFD, Type::SmsSubmit, true, true, true, true, 3},
        {"SMS-STATUS-REPORT: no flag read", 0xFE, Type::SmsStatusReport, false, false, false, false, 0},
        {"reserved type: no flag read", 0xFF, Type::Reserved, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // A new decoder each time, because a flag that is left alone keeps whatever it held
        // before; here that is its starting value.
        PduDecoder decoder;
        decoder.ReadFirstOctet(c.first);
        EXPECT_EQ(c.type, decoder.GetMessageType()) << c.name;
        EXPECT_EQ(c.replyPath, decoder.GetReplyPath()) << c.name;
        EXPECT_EQ(c.header, decoder.GetUserDataHeader()) << c.name;
        EXPECT_EQ(c.reportRequest, decoder.GetStatusReportRequest()) << c.name;
        EXPECT_EQ(c.rejectDuplicates, decoder.GetRejectDuplicates()) << c.name;
        EXPECT_EQ(c.validityFormat, decoder.GetValidityPeriodFormat()) << c.name;
    }
}
