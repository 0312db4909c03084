/*
 * Pins down the UTF-8 conversion in both directions with tables of good and bad input, a round
 * trip across Unicode, and the question whether a text needs UTF-8 at all. Bad input is treated
 * differently each way: decoding gives up the whole text and returns an empty string, while
 * encoding writes U+FFFD for the bad character. Both stop at an embedded NUL.
 */
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

using Toolkit::UTF8;

namespace {

typedef TString<char> NString;
typedef TString<wchar_t> WString;

TEST(UTF8Test, Decoding)
{
    struct Case
    {
        const char* name;
        NString bytes;
        WString text; // empty: rejected
    };
    // The row with a NUL gives its length, 4, because a plain literal would end at the NUL and the
    // invalid byte behind it would never be there to be ignored.
    const Case cases[] = {
        {"ASCII", "Modem", L"Modem"},
        {"two bytes", "caf\xc3\xa9", L"caf\u00e9"},
        {"three bytes", "\xe2\x82\xac", L"\u20ac"},
        {"four bytes", "\xf0\x9f\x93\xb6", L"\U0001F4F6"},
        {"highest code point", "\xf4\x8f\xbf\xbf", L"\U0010FFFF"},
        {"stops at NUL", NString("ab\0\xff", 4), L"ab"},
        {"incomplete sequence", "\xc3", L""},
        {"incomplete at the end", "ok\xe2\x82", L""},
        {"stray continuation byte", "a\x80z", L""},
        {"overlong slash", "\xc0\xaf", L""},
        {"overlong three bytes", "\xe0\x80\xaf", L""},
        {"surrogate", "\xed\xa0\x80", L""},
        {"above U+10FFFF", "\xf4\x90\x80\x80", L""},
        {"five-byte lead", "\xf8\x88\x80\x80\x80", L""},
        {"Latin-1 text", "caf\xe9", L""},
        {"bad continuation", "\xc3(", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, UTF8::ToUNICODE(c.bytes)) << c.name;
    EXPECT_EQ(L"", UTF8::ToUNICODE(""));
}

TEST(UTF8Test, Encoding)
{
    struct Case
    {
        const char* name;
        WString text;
        NString bytes;
    };
    const Case cases[] = {
        {"ASCII", L"AT+CSQ", "AT+CSQ"},
        {"accent", L"\u00e9", "\xc3\xa9"},
        {"euro", L"\u20ac", "\xe2\x82\xac"},
        {"astral", L"\U0001F4F6", "\xf0\x9f\x93\xb6"},
        {"stops at NUL", WString(L"ab\0cd", 5), "ab"},
        {"surrogate", WString(1, wchar_t(0xD800)), "\xef\xbf\xbd"},
        {"beyond Unicode", WString(1, wchar_t(0x110000)), "\xef\xbf\xbd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bytes, UTF8::ToUTF8(c.text)) << c.name;
}

TEST(UTF8Test, RoundTrip)
{
    WString all;
    // Starts at 1 because a NUL would end the conversion, and leaves out the surrogates, which
    // would come back as U+FFFD. Code points below 0x1000 are all taken, those above in steps of
    // 97 to keep the string short. One wchar_t per code point needs a 32-bit wchar_t.
    for (uint32_t cp = 1; cp <= 0x10FFFF; cp += (cp < 0x1000 ? 1 : 97))
        if (cp < 0xD800 || cp > 0xDFFF)
            all.push_back(static_cast<wchar_t>(cp));
    EXPECT_EQ(all, UTF8::ToUNICODE(UTF8::ToUTF8(all)));
}

TEST(UTF8Test, HasToBeUTF8)
{
    EXPECT_FALSE(UTF8::HasToBeUTF8(L"plain ASCII"));
    EXPECT_FALSE(UTF8::HasToBeUTF8(L""));
    EXPECT_TRUE(UTF8::HasToBeUTF8(L"caf\u00e9"));
    EXPECT_TRUE(UTF8::HasToBeUTF8(WString(L"a\0b", 3)));
}

} // namespace
