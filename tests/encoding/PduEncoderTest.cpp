/*
 * Encodes texts and addresses with PduEncoder and checks the PDUs as exact hex, by reading them
 * back with PduDecoder, and against a reference, Gammu. Setters fill the encoder, and Encode then
 * puts one PDU per part into a vector, in sequence order. GetPduCount plans the split for the text
 * it is given, and GetAlphabet and GetEncodedText report on that plan, so they are read after it.
 * An encoder keeps its settings between calls, which several tests rely on by encoding twice with
 * one object.
 */
#include "encoding/PduDecoder.h"
#include "encoding/PduEncoder.h"

#include "EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using Encoding::Alphabet;
using Encoding::MessageClass;
using Encoding::MessageTypeIndicator;
using Encoding::Pdu;
using Encoding::PduDecoder;
using Encoding::PduEncoder;
using Toolkit::smart_ptr;

namespace {

// Encode replaces the contents rather than adding to them: tests below pass a filled vector again
// and expect just the new parts.
typedef std::vector<smart_ptr<Pdu>> Pdus;

// Builds a string from whole chunks, so a character that takes two wchar_t units, such as an emoji
// with 16-bit wchar_t, is never cut. Zero times gives an empty string.
std::wstring Repeat(const std::wstring& chunk, size_t times)
{
    std::wstring out;
    for (size_t i = 0; i < times; ++i)
        out += chunk;
    return out;
}

// Uses a new encoder per text, so no header, alphabet or setting of an earlier text carries over.
Pdus EncodeText(const std::wstring& text, const std::wstring& recipient = L"+3361234")
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    encoder.SetText(text);
    encoder.SetRecipient(recipient);
    encoder.SetSmsc(L"+123", false);
    Pdus pdus;
    encoder.Encode(pdus);
    return pdus;
}

// The whole PDU as hex, service centre field included, which is the form the reference's decode
// request takes.
std::string Hex(const smart_ptr<Pdu>& pdu)
{
    return std::string(pdu->GetString());
}

// A text with the split it must give. The number of udl entries has to equal parts, because the
// test indexes udl by part.
struct SplitCase
{
    const char* name;
    std::wstring text;
    unsigned int parts;
    // The alphabet sets the size of a part: 160 septets, or 153 beside a concatenation header, and
    // 70 UCS-2 units, or 67 beside it. For 71 Chinese characters that gives 67 * 2 + 6 = 140
    // octets and 4 * 2 + 6 = 14.
    Alphabet::Encoding alphabet;
    // User data length of each part as TP-UDL gives it (septets with the
    // header for 7-bit, octets for UCS-2).
    std::vector<int> udl;
    // Whether the reference's splitter is asked to agree.
    bool gammu;
};

// 161 letters split into 153 + 7 header septets = 160 and 8 + 7 = 15. A euro sign takes two codes
// that must stay together, so 81 of them split into 76 * 2 + 7 = 159 and 5 * 2 + 7 = 17, leaving
// one septet unused. In the same way 36 emoji put 33 in the first part, 132 + 6 = 138 octets,
// since half a surrogate pair may not follow.
const SplitCase c_Splits[] = {
    {"Hello", L"Hello", 1, Alphabet::Gsm7Bit, {5}, true},
    {"SingleFullGsmPart", std::wstring(160, L'a'), 1, Alphabet::Gsm7Bit, {160}, true},
    {"OneMoreThanAPart", std::wstring(161, L'a'), 2, Alphabet::Gsm7Bit, {160, 15}, true},
    {"EightyEuroSigns", std::wstring(80, L'\u20AC'), 1, Alphabet::Gsm7Bit, {160}, true},
    {"EightyOneEuroSignsNeverSplitAPair", std::wstring(81, L'\u20AC'), 2, Alphabet::Gsm7Bit, {159, 17}, true},
    {"EscapeAtTheCutMovesToTheNextPart", std::wstring(152, L'a') + L"\u20AC" + std::wstring(10, L'b'), 2,
     Alphabet::Gsm7Bit, {159, 19}, true},
    {"AccentsOfTheDefaultAlphabet", L"\u00E9\u00E8\u00F9\u00EC\u00F2\u00C5\u00E5\u00DF\u0394", 1,
     Alphabet::Gsm7Bit, {9}, true},
    // Code 0x09 reads as the small c with cedilla here; the reference keeps
    // the capital.
    {"SmallCCedillaIsCode09_ReferenceDiffers", L"gar\u00E7on", 1, Alphabet::Gsm7Bit, {6}, false},
    {"CapitalCCedillaNeedsUcs2_ReferenceDiffers", L"Fran\u00C7ais", 1, Alphabet::UCS2, {16}, false},
    {"SeventyCjk", std::wstring(70, L'\u4E2D'), 1, Alphabet::UCS2, {140}, true},
    {"SeventyOneCjk", std::wstring(71, L'\u4E2D'), 2, Alphabet::UCS2, {140, 14}, true},
    {"HundredThirtyFourCjk", std::wstring(134, L'\u4E2D'), 2, Alphabet::UCS2, {140, 140}, true},
    {"HundredThirtyFiveCjk", std::wstring(135, L'\u4E2D'), 3, Alphabet::UCS2, {140, 140, 8}, true},
    {"ThirtyFiveEmojiFillOnePart", Repeat(L"\U0001F600", 35), 1, Alphabet::UCS2, {140}, true},
    {"ThirtySixEmojiNeverSplitAPair", Repeat(L"\U0001F600", 36), 2, Alphabet::UCS2, {138, 18}, true},
    {"NulGoesInUcs2", std::wstring(L"a\0b", 3), 1, Alphabet::UCS2, {6}, false},
    {"Empty", L"", 1, Alphabet::UCS2, {0}, false},
    {"ThousandCharacters", std::wstring(1000, L'x'), 7, Alphabet::Gsm7Bit, {160, 160, 160, 160, 160, 160, 89}, true},
};

// Holds the reference's answers to all rows for the length of the suite.
class PduEncoderSplitTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Rows the reference is not asked about still send a request, with "-" as their text, so
        // that answer i stays the answer to row i.
        std::vector<std::string> requests;
        for (const auto& c : c_Splits)
            requests.push_back("split " + (c.gammu ? enctest::HexUtf8(c.text) : enctest::HexUtf8(L"-")));
        s_Answers = new std::vector<enctest::Answer>(enctest::AskGammu(requests));
    }
    static void TearDownTestSuite()
    {
        delete s_Answers;
        s_Answers = nullptr;
    }
    // Allocated in SetUpTestSuite and deleted in TearDownTestSuite; the tests only read it.
    static std::vector<enctest::Answer>* s_Answers;
};

std::vector<enctest::Answer>* PduEncoderSplitTest::s_Answers = nullptr;

TEST_F(PduEncoderSplitTest, PartsAlphabetAndLengths)
{
    ASSERT_EQ(sizeof(c_Splits) / sizeof(c_Splits[0]), s_Answers->size());
    for (size_t i = 0; i < s_Answers->size(); ++i) {
        const SplitCase& c = c_Splits[i];
        SCOPED_TRACE(c.name);
        PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
        // Counting comes before GetAlphabet because it is what chooses the alphabet. The text is
        // passed in directly, so this works before SetText.
        EXPECT_EQ(c.parts, encoder.GetPduCount(c.text));
        EXPECT_EQ(c.alphabet, encoder.GetAlphabet());

        encoder.SetText(c.text);
        Pdus pdus;
        encoder.Encode(pdus);
        // Stops on a wrong number of parts, since the loop below would otherwise index udl past
        // its end.
        ASSERT_EQ(c.parts, pdus.size());
        std::wstring joined;
        for (size_t k = 0; k < pdus.size(); ++k) {
            PduDecoder decoder;
            ASSERT_TRUE(decoder.Decode(pdus[k], false, false)) << Hex(pdus[k]);
            // Read back through the decoder, so the length checked is the one written in the PDU
            // and not a figure the encoder reports.
            EXPECT_EQ(c.udl[k], decoder.GetUserDataLength()) << "part " << k;
            EXPECT_EQ(c.alphabet, decoder.GetAlphabet());
            // The sum is the fixed part of a SUBMIT without addresses or validity period: service
            // centre, first octet, reference, two address octets, protocol, coding and length.
            // That makes 8, so no part may exceed 148 octets.
            EXPECT_LE(pdus[k]->GetLength(), 1u + 1 + 1 + 2 + 1 + 1 + 1 + 140) << "user data above 140 octets";
            joined += decoder.GetText();
        }
        // Lengths alone would not show a character lost or doubled at a cut; the joined text does.
        EXPECT_EQ(c.text, joined);

        const enctest::Answer& a = (*s_Answers)[i];
        if (!c.gammu || a.empty())
            continue;
        EXPECT_EQ(std::to_string(c.parts), a.at("parts")) << "the reference splits differently";
        // Two names are enough because the table uses no alphabet besides 7-bit and UCS-2.
        EXPECT_EQ(c.alphabet == Alphabet::Gsm7Bit ? "Default_No_Compression" : "Unicode_No_Compression",
                  a.at("coding"));
    }
}

// A text that must come back unchanged from both decoders, however many parts it takes.
struct RoundCase
{
    const char* name;
    std::wstring text;
};

// A text in each alphabet and script, short and long.
const RoundCase c_Rounds[] = {
    {"Ascii", L"The quick brown fox jumps over the lazy dog 0123456789"},
    // All but 0x09, which the reference reads as the capital c with cedilla.
    {"EveryDefaultAlphabetSymbol", L"@\u00A3$\u00A5\u00E8\u00E9\u00F9\u00EC\u00F2\n\u00D8\u00F8\r\u00C5\u00E5"
                                   L"\u0394_\u03A6\u0393\u039B\u03A9\u03A0\u03A8\u03A3\u0398\u039E\u00C6\u00E6\u00DF"
                                   L"\u00C9 !\"#\u00A4%&'()*+,-./:;<=>?\u00A1\u00C4\u00D6\u00D1\u00DC\u00A7\u00BF"
                                   L"\u00E4\u00F6\u00F1\u00FC\u00E0"},
    {"EveryExtensionCharacter", L"\f^{}\\[~]|\u20AC"},
    {"LongWithExtensions", Repeat(L"{x}[y]\u20AC ", 40)},
    {"Cyrillic", L"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440!"},
    {"LongCyrillic", Repeat(L"\u0416\u0438\u0437\u043D\u044C ", 40)},
    {"Arabic", L"\u0645\u0631\u062D\u0628\u0627"},
    {"Cjk", L"\u4F60\u597D\u4E16\u754C"},
    {"EmojiAmongLetters", L"ok \U0001F44D done \U0001F600"},
    {"LongEmoji", Repeat(L"\U0001F680a", 60)},
    {"GreekSmallLettersInUcs2", L"\u03B1\u03B2\u03B3"},
};

TEST(PduEncoderTest, RoundTripsThroughThisDecoderAndTheReference)
{
    std::vector<std::string> requests;
    // Maps each request back to its text and part, since one text may produce several requests and
    // the answers form a single flat list.
    std::vector<std::pair<size_t, size_t>> where;
    std::vector<Pdus> encoded;
    for (size_t i = 0; i < sizeof(c_Rounds) / sizeof(c_Rounds[0]); ++i) {
        // The blanks and the hyphen are layout the encoder has to leave out; both decoders must
        // return +3361234.
        encoded.push_back(EncodeText(c_Rounds[i].text, L"+33 6 12-34"));
        for (size_t k = 0; k < encoded.back().size(); ++k) {
            requests.push_back("decode " + Hex(encoded.back()[k]));
            where.emplace_back(i, k);
        }
    }
    const std::vector<enctest::Answer> answers = enctest::AskGammu(requests);

    // The parts are joined separately for each decoder, so a failure tells which of the two read
    // another text.
    std::vector<std::wstring> mine(encoded.size()), theirs(encoded.size());
    // Requests were added text by text and part by part, so appending in this order rebuilds each
    // text.
    for (size_t r = 0; r < where.size(); ++r) {
        const size_t i = where[r].first;
        const size_t k = where[r].second;
        SCOPED_TRACE(c_Rounds[i].name);
        const Pdus& pdus = encoded[i];
        PduDecoder decoder;
        ASSERT_TRUE(decoder.Decode(pdus[k], false, false));
        EXPECT_EQ(L"+3361234", std::wstring(decoder.GetRecipient()));
        EXPECT_EQ(L"+123", std::wstring(decoder.GetSmsc()));
        // A concatenation header may appear only when there is something to join; a lone part has
        // to come without one.
        if (pdus.size() > 1) {
            EXPECT_EQ(static_cast<int>(pdus.size()), decoder.GetConcatTotal());
            EXPECT_EQ(static_cast<int>(k + 1), decoder.GetConcatSequence());
        } else {
            EXPECT_FALSE(decoder.GetUserDataHeader());
        }
        mine[i] += decoder.GetText();

        const enctest::Answer& a = answers.at(r);
        if (a.empty())
            continue;
        ASSERT_EQ("1", a.at("ok")) << Hex(pdus[k]);
        EXPECT_EQ("+3361234", enctest::Utf8(enctest::FromHexUtf8(a.at("number"))));
        EXPECT_EQ("+123", enctest::Utf8(enctest::FromHexUtf8(a.at("smsc"))));
        if (pdus.size() > 1) {
            EXPECT_EQ(std::to_string(pdus.size()), a.at("all"));
            EXPECT_EQ(std::to_string(k + 1), a.at("part"));
            // The encoder writes the 8-bit form of the reference number, hence ref8 and not ref16.
            EXPECT_EQ(std::to_string(decoder.GetConcatReference()), a.at("ref8"));
        }
        theirs[i] += enctest::FromHexUtf8(a.at("text"));
    }
    for (size_t i = 0; i < encoded.size(); ++i) {
        EXPECT_EQ(c_Rounds[i].text, mine[i]) << c_Rounds[i].name;
        EXPECT_EQ(c_Rounds[i].text, theirs[i]) << c_Rounds[i].name << ": the reference reads another text";
    }
}

TEST(PduEncoderTest, ExactSubmitOctets)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    encoder.SetSmsc(L"+123", false);
    encoder.SetRecipient(L"+33 6 12-34");
    encoder.SetText(L"Hello");
    Pdus pdus;
    encoder.Encode(pdus);
    ASSERT_EQ(1u, pdus.size());
    // Field by field: 03 91 21F3 is the service centre, three octets with +123 padded by F; 01 is
    // a plain SUBMIT; 00 the message reference; 07 91 3316 32F4 the recipient's 7 digits; then
    // protocol 00, coding 00, 5 septets and "Hello" packed into 5 octets.
    EXPECT_EQ("039121F3" "01" "00" "07913316" "32F4" "00" "00" "05" "C8329BFD06", Hex(pdus[0]));
    EXPECT_EQ(Encoding::TypeOfNumber::International, encoder.GetSmscTon());
    EXPECT_EQ(Encoding::TypeOfNumber::International, encoder.GetNumberTon());

    encoder.SetClass(MessageClass::Class1);
    encoder.SetValidityPeriod(Encoding::ValidityPeriod::Maximum);
    encoder.SetRequireStatusReport(true);
    encoder.SetReject_Duplicates(true);
    encoder.SetReplyPath(true);
    // Wider than the single octet the field has; the PDU below carries its low 8 bits, A5.
    encoder.SetMessageReference(0x1A5);
    // The same encoder is used again, so addresses and text stay and only the options set above
    // change the octets.
    encoder.Encode(pdus);
    ASSERT_EQ(1u, pdus.size());
    // B5 is 80 reply path + 20 status report + 10 relative validity + 04 reject duplicates + 01
    // SUBMIT. The coding octet becomes 11 for class 1, and the validity octet FF now stands
    // between it and the length.
    EXPECT_EQ("039121F3" "B5" "A5" "07913316" "32F4" "00" "11" "FF" "05" "C8329BFD06", Hex(pdus[0]));
}

TEST(PduEncoderTest, OnlyTheFirstPartRequestsAStatusReport)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    // 161 letters are one more than a single part holds, the shortest plain text that gives two
    // parts.
    encoder.SetText(std::wstring(161, L'a'));
    encoder.SetRecipient(L"123");
    encoder.SetValidityPeriod(Encoding::ValidityPeriod::Maximum);
    encoder.SetRequireStatusReport(true);
    Pdus pdus;
    encoder.Encode(pdus);
    ASSERT_EQ(2u, pdus.size());
    // Octet 0 is the empty service centre, so the first octet is at index 1. 71 is 40 header + 20
    // status report + 10 relative validity + 01 SUBMIT, and 51 on the second part is the same
    // without the 20.
    EXPECT_EQ(0x71, (*pdus[0])[1]);
    EXPECT_EQ(0x51, (*pdus[1])[1]);
}

TEST(PduEncoderTest, EmptyAddressesAndText)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    encoder.SetRecipient(L"");
    encoder.SetSmsc(L"", true);
    encoder.SetText(L"");
    Pdus pdus;
    encoder.Encode(pdus);
    ASSERT_EQ(1u, pdus.size());
    // An empty service centre is a lone 00, whereas an empty recipient keeps its type octet, 00
    // 80. Empty text is coded as UCS-2, which is why the coding octet is 08 with length 00.
    EXPECT_EQ("00" "01" "00" "0080" "00" "08" "00", Hex(pdus[0]));
}

TEST(PduEncoderTest, ConsecutiveLongMessagesTakeConsecutiveReferencesAndWrap)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    encoder.SetText(std::wstring(200, L'r'));
    // -1 marks that nothing came before, so the first reference may have any value and only the
    // steps after it are checked.
    int previous = -1;
    Pdus pdus;
    // 260 messages are more than the 256 values of the reference, so the step from 255 to 0 is met
    // wherever the counting starts.
    for (int i = 0; i < 260; ++i) {
        // The text is not set again: each call to Encode, even for the same text, takes a new
        // reference.
        encoder.Encode(pdus);
        ASSERT_EQ(2u, pdus.size());
        PduDecoder first, second;
        ASSERT_TRUE(first.Decode(pdus[0], false, false));
        ASSERT_TRUE(second.Decode(pdus[1], false, false));
        const int reference = first.GetConcatReference();
        // The parts of one message must share their reference, as a receiver joins them by it.
        EXPECT_EQ(reference, second.GetConcatReference());
        EXPECT_EQ(reference, encoder.GetReference());
        if (previous >= 0) {
            EXPECT_EQ((previous + 1) % 256, reference);
        }
        previous = reference;
    }
}

TEST(PduEncoderTest, ShortMessageAfterALongOneCarriesNoHeader)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    // 300 letters need two parts, so this call makes the encoder use a concatenation header of its
    // own.
    encoder.SetText(std::wstring(300, L'z'));
    Pdus pdus;
    encoder.Encode(pdus);
    ASSERT_EQ(2u, pdus.size());

    encoder.SetText(L"short");
    encoder.Encode(pdus);
    // The header belonged to the previous message. If it stayed, a receiver would take this text
    // for one part of a longer one.
    ASSERT_EQ(1u, pdus.size());
    PduDecoder decoder;
    ASSERT_TRUE(decoder.Decode(pdus[0], false, false));
    EXPECT_FALSE(decoder.GetUserDataHeader());
    EXPECT_EQ(0, decoder.GetConcatTotal());
    EXPECT_EQ(L"short", std::wstring(decoder.GetText()));
}

TEST(PduEncoderTest, CallerHeaderIsSizedIntoTheSinglePart)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    // Reference 9, 3 parts, this one the second, as the getters below read it back. A caller can
    // thus split a message itself and encode one part at a time.
    encoder.SetHeader(9, 3, 2);
    encoder.SetText(std::wstring(153, L'h'));
    Pdus pdus;
    encoder.Encode(pdus);
    ASSERT_EQ(1u, pdus.size());
    PduDecoder decoder;
    ASSERT_TRUE(decoder.Decode(pdus[0], false, false));
    // 153 letters and the header's 7 septets fill the part exactly. A header not counted in the
    // size would leave 167 septets for a field of 160.
    EXPECT_EQ(160, decoder.GetUserDataLength());
    EXPECT_EQ(9, decoder.GetConcatReference());
    EXPECT_EQ(3, decoder.GetConcatTotal());
    EXPECT_EQ(2, decoder.GetConcatSequence());
    EXPECT_EQ(std::wstring(153, L'h'), std::wstring(decoder.GetText()));

    encoder.SetText(std::wstring(154, L'h'));
    // One letter more is 161 septets with the header, so the count goes to 2.
    EXPECT_EQ(2u, encoder.GetPduCount(std::wstring(154, L'h'))) << "the header leaves 153 codes";
    encoder.RemoveHeader();
    // Without the header the same 154 letters fit easily in the 160 codes of a single part.
    EXPECT_EQ(1u, encoder.GetPduCount(std::wstring(154, L'h')));
}

TEST(PduEncoderTest, GreekTranslationSendsTheTranslatedText)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    // Small Greek letters have no code in the default alphabet, so without a table the count falls
    // back to UCS-2.
    EXPECT_EQ(1u, encoder.GetPduCount(L"\u03B1\u03B2\u03B3"));
    EXPECT_EQ(Alphabet::UCS2, encoder.GetAlphabet());

    encoder.AddTranslateTable(Encoding::TranslateTable::Greek);
    EXPECT_TRUE(encoder.FindTable(Encoding::TranslateTable::Greek));
    // Counted again after adding the table, because the alphabet and the encoded text are worked
    // out during counting.
    EXPECT_EQ(1u, encoder.GetPduCount(L"\u03B1\u03B2\u03B3"));
    EXPECT_EQ(Alphabet::Gsm7Bit, encoder.GetAlphabet());
    // Alpha and beta become the Latin capitals A and B, which look the same, while gamma becomes
    // the Greek capital, which has a code of its own in the default alphabet.
    EXPECT_EQ(L"AB\u0393", std::wstring(encoder.GetEncodedText()));
    encoder.ClearTranslateTable();
    EXPECT_FALSE(encoder.FindTable(Encoding::TranslateTable::Greek));
}

TEST(PduEncoderTest, GreekTranslationNeverDropsACharacterItCannotReplace)
{
    // The Chinese character has neither a code nor a replacement: the text
    // goes whole in UCS-2 rather than translated without it.
    const std::wstring text = L"\u03B1\u03B2 \u4E2D";
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    encoder.AddTranslateTable(Encoding::TranslateTable::Greek);
    EXPECT_EQ(1u, encoder.GetPduCount(text));
    EXPECT_EQ(Alphabet::UCS2, encoder.GetAlphabet());
    // The Greek letters stay small as well: translation applies to the whole text or not at all.
    EXPECT_EQ(text, std::wstring(encoder.GetEncodedText()));

    encoder.SetText(text);
    Pdus pdus;
    encoder.Encode(pdus);
    ASSERT_EQ(1u, pdus.size());
    PduDecoder decoder;
    ASSERT_TRUE(decoder.Decode(pdus[0], false, false));
    // Encode has to decide as GetPduCount did, so the text is followed through a real PDU too.
    EXPECT_EQ(text, std::wstring(decoder.GetText()));
}

TEST(PduEncoderTest, ValidityPeriods)
{
    // The octet each period gives. Up to 143 it counts (value + 1) * 5 minutes, so 11 is one hour
    // and 143 twelve hours; 167 adds 24 half hours to twelve hours and is one day; 173 - 166 is 7
    // days. A period outside the named ones gives 0.
    const std::pair<Encoding::ValidityPeriod::TP_VP_Period, int> c_Periods[] = {
        {Encoding::ValidityPeriod::OneHour, 11},   {Encoding::ValidityPeriod::TwoHours, 23},
        {Encoding::ValidityPeriod::SixHours, 71},  {Encoding::ValidityPeriod::TwelveHours, 143},
        {Encoding::ValidityPeriod::OneDay, 167},   {Encoding::ValidityPeriod::OneWeek, 173},
        {Encoding::ValidityPeriod::Maximum, 255},  {static_cast<Encoding::ValidityPeriod::TP_VP_Period>(9), 0},
    };
    for (const auto& p : c_Periods) {
        PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
        encoder.SetValidityPeriod(p.first);
        // Setting a period also selects the relative format, which is 1 in this numbering, even
        // for the unknown period.
        EXPECT_EQ(1, encoder.GetValidityPeriodFormat());
        EXPECT_EQ(p.second, encoder.GetValidityPeriod()) << p.first;
    }
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    // Given as a plain number, the value is not looked up among the periods but cut to one octet:
    // 0x1AA is sent as 0xAA.
    encoder.SetValidityPeriod(0x1AA);
    encoder.SetText(L"v");
    Pdus pdus;
    encoder.Encode(pdus);
    PduDecoder decoder;
    ASSERT_TRUE(decoder.Decode(pdus[0], false, false));
    EXPECT_EQ(0xAA, decoder.GetValidityPeriod()) << "the low 8 bits are sent";
}

// A number as a user may type it, with the octets and the type it must give. The octets begin with
// the type octet and hold no length, which EncodeNumber does not write.
struct NumberCase
{
    const char* name;
    std::wstring number;
    std::string octets;
    Encoding::TypeOfNumber::TON ton;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

// Digits go in swapped pairs with F filling an odd end. "*123#" has * as A and # as B: the pairs
// *1, 23 and # alone give 1A, 32 and FB. A leading + only selects type 91, and letters are
// dropped, so "call 1" leaves 1 and gives F1.
const NumberCase c_Numbers[] = {
    {"InternationalWithLayout", L"+33 6 12-34", "91331632F4", Encoding::TypeOfNumber::International},
    {"NationalEven", L"0612", "816021", Encoding::TypeOfNumber::Unknown},
    {"ServiceCodeKeepsStarAndHash", L"*123#", "811A32FB", Encoding::TypeOfNumber::Unknown},
    {"PlusAlone", L"+", "91", Encoding::TypeOfNumber::International},
    {"LettersAreLayout", L"call 1", "81F1", Encoding::TypeOfNumber::Unknown},
};

class EncodeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(EncodeNumberTest, Octets)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    // Both values of the mode argument have to give the same octets and type for these numbers.
    for (bool mode : {false, true}) {
        unsigned int length = 0;
        unsigned char* octets = nullptr;
        // Starts as a type that no row expects, so a call that left it untouched would be noticed.
        Encoding::TypeOfNumber::TON ton = Encoding::TypeOfNumber::Reserved;
        ASSERT_TRUE(encoder.EncodeNumber(GetParam().number, mode, &length, &octets, ton));
        // EncodeNumber hands over an array that the caller must free with delete[]; taking it at
        // once frees it even if a check below fails.
        std::unique_ptr<unsigned char[]> owned(octets);
        EXPECT_EQ(GetParam().octets, std::string(Pdu(octets, length).GetString()));
        EXPECT_EQ(GetParam().ton, ton);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, EncodeNumberTest, ::testing::ValuesIn(c_Numbers),
                         [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(PduEncoderTest, EncodeNumberLimits)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    unsigned int length = 7;
    // Length and pointer start with arbitrary values, so the checks show that a refused number
    // resets both. The address is never read through.
    unsigned char* octets = reinterpret_cast<unsigned char*>(&length);
    Encoding::TypeOfNumber::TON ton = Encoding::TypeOfNumber::Reserved;
    EXPECT_FALSE(encoder.EncodeNumber(L"", false, &length, &octets, ton));
    EXPECT_EQ(0u, length);
    EXPECT_EQ(nullptr, octets);
    EXPECT_EQ(Encoding::TypeOfNumber::Unknown, ton);

    // 600 digits do not fail but are cut: 254 octets hold the first 508, and the type octet makes
    // 255.
    ASSERT_TRUE(encoder.EncodeNumber(std::wstring(600, L'5'), false, &length, &octets, ton));
    std::unique_ptr<unsigned char[]> owned(octets);
    EXPECT_EQ(255u, length) << "the type octet and 254 digit octets";
    // The last octet still holds two digits, with no filler, because the cut falls between pairs.
    EXPECT_EQ(0x55, octets[254]);
}

TEST(PduEncoderTest, GetSubStringBounds)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    unsigned int length = 9;
    unsigned char* octets = nullptr;
    // Refused in turn: an empty text, a start at the end of the text, and a count of zero.
    // Afterwards the length is 0 instead of 9 and the pointer is null.
    EXPECT_FALSE(encoder.GetSubString(L"", 0, 1, &length, &octets));
    EXPECT_FALSE(encoder.GetSubString(L"ab", 2, 1, &length, &octets));
    EXPECT_FALSE(encoder.GetSubString(L"ab", 0, 0, &length, &octets));
    EXPECT_EQ(0u, length);
    EXPECT_EQ(nullptr, octets);

    // Starts at b and asks for 5 although less is left. The result is b and the two surrogates,
    // three units of two octets each with the high octet first.
    ASSERT_TRUE(encoder.GetSubString(L"ab\U0001F600", 1, 5, &length, &octets));
    std::unique_ptr<unsigned char[]> owned(octets);
    EXPECT_EQ(6u, length) << "b and the emoji's surrogate pair; the count stops at the end";
    EXPECT_EQ("0062D83DDE00", std::string(Pdu(octets, length).GetString()));
    // Two zero octets follow the data without being counted in the length, so the buffer is at
    // least 8 octets long for these 6.
    EXPECT_EQ(0, octets[6]);
    EXPECT_EQ(0, octets[7]);
}

TEST(PduEncoderTest, OtherMessageTypesAsDefined)
{
    Pdus pdus;
    PduEncoder status(MessageTypeIndicator::SmsStatusReport);
    status.SetText(L"x");
    status.Encode(pdus);
    ASSERT_EQ(1u, pdus.size());
    // An empty service centre and a first octet of 00, and nothing of the text that was set.
    EXPECT_EQ("0000", Hex(pdus[0]));

    // An SMS-DELIVER form without its time stamp: only SMS-SUBMIT is sent.
    PduEncoder deliver(MessageTypeIndicator::SmsSubmit);
    // The type given to the constructor can be replaced afterwards, and Encode goes by the later
    // one.
    deliver.SetSmSType(MessageTypeIndicator::SmsDeliver);
    deliver.SetText(L"x");
    deliver.Encode(pdus);
    ASSERT_EQ(1u, pdus.size());
    // Unlike a SUBMIT there is no message reference between the first octet 00 and the address 00
    // 80. Then come protocol 00, coding 00, one septet, and 78 for "x".
    EXPECT_EQ("00" "00" "0080" "00" "00" "01" "78", Hex(pdus[0]));
}

TEST(PduEncoderTest, CountingAgreesWithEncodingForEveryLengthAroundTheCuts)
{
    PduEncoder encoder(MessageTypeIndicator::SmsSubmit);
    // 140 to 329 letters pass both cuts of 7-bit text, 160 for one part and 306 for two.
    for (size_t n = 140; n < 330; ++n) {
        for (const std::wstring& unit : {std::wstring(L"a"), std::wstring(L"\u20AC"), std::wstring(L"\u4E2D"),
                                         std::wstring(L"\U0001F600")}) {
            // The other characters take two codes or two octets or more, so half as many, 70 to
            // 164, bring them to their own cuts: 80 and 152 euro signs, 70 and 134 Chinese
            // characters. Odd n repeats the count before it.
            const std::wstring text = Repeat(unit, n / (unit == L"a" ? 1 : 2));
            const unsigned int count = encoder.GetPduCount(text);
            encoder.SetText(text);
            Pdus pdus;
            encoder.Encode(pdus);
            // A caller may count before sending, so the two must agree. A text that planned one
            // way and was cut another would show here.
            ASSERT_EQ(count, pdus.size()) << n;
            for (const auto& pdu : pdus) {
                PduDecoder decoder;
                ASSERT_TRUE(decoder.Decode(pdu, false, false));
                // Never more than the 140 octets a part carries.
                const unsigned int udl = static_cast<unsigned int>(decoder.GetUserDataLength());
                // Septets are turned into octets by rounding up: 160 gives (1120 + 7) / 8 = 140,
                // just at the limit. UCS-2 lengths are octets already.
                EXPECT_LE(decoder.GetAlphabet() == Alphabet::Gsm7Bit ? (udl * 7 + 7) / 8 : udl, 140u);
            }
        }
    }
}

} // namespace

// The octets a part's flags and coding make (TS 23.040 9.2.2, TS 23.038 4).
TEST(PduEncoderTest, FirstOctetAndCodingSchemeOfAPart)
{
    // The arguments of FirstOctet in their order, with the octet they must make.
    struct First
    {
        const char* name;
        MessageTypeIndicator::TP_MTI_Type type;
        bool replyPath, header, report;
        // Uses the numbering of GetValidityPeriodFormat: 1 is relative and sets 10. The absolute
        // format, 3, sets nothing, as its row expects 01.
        int validityFormat;
        bool reject;
        unsigned char octet;
    };
    // F5 is 80 reply path + 40 header + 20 report + 10 relative validity + 04 reject + 01 SUBMIT.
    // With the same flags a DELIVER keeps only 80 and 40, which makes C0.
    const First firsts[] = {
        {"SMS-SUBMIT plain", MessageTypeIndicator::SmsSubmit, false, false, false, 0, false, 0x01},
        {"SMS-SUBMIT relative validity", MessageTypeIndicator::SmsSubmit, false, false, false, 1, false, 0x11},
        {"SMS-SUBMIT absolute validity: not written", MessageTypeIndicator::SmsSubmit, false, false, false, 3, false,
         0x01},
        {"SMS-SUBMIT every flag", MessageTypeIndicator::SmsSubmit, true, true, true, 1, true, 0xF5},
        {"SMS-DELIVER plain", MessageTypeIndicator::SmsDeliver, false, false, false, 0, false, 0x00},
        {"SMS-DELIVER: only reply path and header", MessageTypeIndicator::SmsDeliver, true, true, true, 1, true,
         0xC0},
    };
    // FirstOctet is static and depends on its arguments alone, so no encoder or text is needed to
    // check it.
    for (const First& f : firsts)
        EXPECT_EQ(f.octet, PduEncoder::FirstOctet(f.type, f.replyPath, f.header, f.report, f.validityFormat, f.reject))
            << f.name;

    struct Coding
    {
        Alphabet::Encoding alphabet;
        MessageClass::Class messageClass;
        // UCS-2 adds 08, and a class adds 10 plus its number: UCS-2 with class 1 is 08 + 10 + 1 =
        // 19. Without a class the 10 stays out, because with it the low bits would read as class
        // 0.
        unsigned char dcs;
    };
    const Coding codings[] = {
        {Alphabet::Gsm7Bit, MessageClass::NoClass, 0x00}, {Alphabet::UCS2, MessageClass::NoClass, 0x08},
        {Alphabet::Gsm7Bit, MessageClass::Class0, 0x10},  {Alphabet::Gsm7Bit, MessageClass::Class3, 0x13},
        {Alphabet::UCS2, MessageClass::Class1, 0x19},     {Alphabet::UCS2, MessageClass::Class2, 0x1A},
    };
    // The pairs cover both alphabets, with and without a class, and each of the four classes at
    // least once.
    for (const Coding& c : codings)
        EXPECT_EQ(c.dcs, PduEncoder::DataCodingScheme(c.alphabet, c.messageClass))
            << "alphabet " << c.alphabet << " class " << c.messageClass;
}
