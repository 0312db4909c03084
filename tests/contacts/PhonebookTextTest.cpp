// Texts for the phonebook: the substitutions, the 7/16 length rule for
// texts the GSM alphabet cannot hold (whatever the character set), the
// three character sets both ways.
#include "contacts/PhonebookText.h"

#include "support/GammuOracle.h"

#include <gtest/gtest.h>

using namespace Contacts;

namespace {

struct EncodeCase
{
    const char* name;
    std::wstring text;
    // Limit in characters of the GSM alphabet. A text with a character outside it gets (7 x max) /
    // 16, rounded down.
    unsigned int max;
    EncodingCharset charset;
    std::wstring toReplace;
    std::wstring replaced;
    // For CharsetUcs2 these are hex digits, four to a character, and may hold blanks for reading.
    std::string expected;
};

} // namespace

TEST(PhonebookTextTest, EncodesSubstitutedAndCutTexts)
{
    // A limit of 20 gives 140 / 16 = 8 characters, and 16 gives 7, which are 21 bytes in UTF-8:
    // the cut counts characters, not bytes. {x} likewise fits a limit of 3 though it takes five
    // bytes. The row with @ states its length because the code of @ is 0, which would end a C
    // string.
    const EncodeCase cases[] = {
        {"GSM text within 14", L"Abcdefghijklmnopq", 14, CharsetGsm, L"", L"", "Abcdefghijklmn"},
        {"GSM codes of @ and $", L"a@b$", 14, CharsetGsm, L"", L"", std::string("a\0b\x02", 4)},
        {"Cyrillic cuts to (7 x 14) / 16 = 6", L"Анна Каренина", 14, CharsetUcs2, L"", L"",
         "0410043D043D04300020041A"},
        {"the same rule in UTF-8", L"Анна Каренина", 20, CharsetUtf8, L"", L"", "Анна Кар"},
        {"max 3 gives 1", L"Жmega", 3, CharsetUcs2, L"", L"", "0416"},
        {"max 2 gives 0", L"Жmega", 2, CharsetUcs2, L"", L"", ""},
        {"Greek capitals the alphabet holds keep the full length", L"ΔΦΓΛΩΠΨΣΘΞ", 10, CharsetUcs2, L"", L"",
         "0394 03A6 0393 039B 03A9 03A0 03A8 03A3 0398 039E"},
        {"a substitution into the alphabet keeps the full length", L"Ünal Жук", 8, CharsetUtf8, L"Жук", L"Zuk",
         "Ünal Zuk"},
        {"characters without a counterpart are dropped, not counted", L"a#b#c", 14, CharsetUtf8, L"#", L"", "abc"},
        {"the extension table counts as codable", L"{x}", 3, CharsetGsm, L"", L"", "\x1B(x\x1B)"},
        {"CJK in UTF-8", L"王小明先生您好", 16, CharsetUtf8, L"", L"", "王小明先生您好"},
    };
    Encoding::GSMCharSet gsm;
    for (const EncodeCase& c : cases) {
        std::string expected = c.expected;
        // Only the hex digits lose their blanks; in the other character sets a blank is part of
        // the text.
        if (c.charset == CharsetUcs2) {
            std::string packed;
            for (char ch : expected)
                if (ch != ' ')
                    packed.push_back(ch);
            expected = packed;
        }
        const Substitution substitution{c.toReplace, c.replaced};
        EXPECT_EQ(expected, std::string(EncodePhonebookText(c.text, c.max, c.charset, substitution, gsm))) << c.name;
    }
}

TEST(PhonebookTextTest, UsableLengthFollowsTheSameRule)
{
    Encoding::GSMCharSet gsm;
    const Substitution none{L"", L""};
    EXPECT_EQ(14u, UsableLength(L"", 14, none, gsm));
    EXPECT_EQ(14u, UsableLength(L"Plain", 14, none, gsm));
    EXPECT_EQ(6u, UsableLength(L"Жук", 14, none, gsm));
    // The substitution runs before the alphabet test: Zuk is codable, so 14 stays instead of 98 /
    // 16 = 6.
    EXPECT_EQ(14u, UsableLength(L"Жук", 14, Substitution{L"Жук", L"Zuk"}, gsm));
    EXPECT_EQ(14u, UsableLength(L"Жук", 14, Substitution{L"Жук", L""}, gsm)) << "removed, not tested";
}

TEST(PhonebookTextTest, DecodesEachCharsetToTheSameText)
{
    Encoding::GSMCharSet gsm;
    const std::wstring name = L"Zoë Ørsted";
    // Four hex digits make a character: 005A is Z, 00EB is ë. The string has two digits more than
    // the ten characters need, and they add nothing to the text.
    EXPECT_EQ(name, std::wstring(DecodePhonebookText("005A006F00EB002000D80072007300740065006400", CharsetUcs2, gsm)));
    EXPECT_EQ(name, std::wstring(DecodePhonebookText(kxtest::Utf8(name), CharsetUtf8, gsm)));
    EXPECT_EQ(L"Ärø Ñina", std::wstring(DecodePhonebookText(gsm.UnicodeToGsmString(L"Ärø Ñina"), CharsetGsm, gsm)));
    // The explicit length keeps the leading zero byte, the code of @, in the string.
    EXPECT_EQ(L"@£$", std::wstring(DecodePhonebookText(std::string("\0\x01\x02", 3), CharsetGsm, gsm)));
}
