// Font descriptors: real wxWidgets fonts under a private X server.
#include "UI/toolkit/factory/FontDescriptor.h"
#include "support/WxGui.h"
#include "uitoolkit/DescriptorFixture.h"

namespace {

using UIKit::FontDescriptor;

// Checks the static helpers on plain values; no font is created, so this test needs no display.
TEST(FontDescriptorTest, WeightsStylesAndSizes)
{
    // Matching is exact and case-sensitive: lower-case "bold" and the empty text both end as the
    // normal weight instead of failing.
    const std::pair<const wchar_t*, wxFontWeight> weights[] = {
        {L"LIGHT", wxFONTWEIGHT_LIGHT}, {L"BOLD", wxFONTWEIGHT_BOLD}, {L"NORMAL", wxFONTWEIGHT_NORMAL},
        {L"bold", wxFONTWEIGHT_NORMAL}, {L"", wxFONTWEIGHT_NORMAL}};
    for (const auto& w : weights)
        EXPECT_EQ(w.second, FontDescriptor::WeightFromText(w.first)) << w.first;
    EXPECT_EQ(wxFONTSTYLE_ITALIC, FontDescriptor::StyleFromText(L"ITALIC"));
    EXPECT_EQ(wxFONTSTYLE_NORMAL, FontDescriptor::StyleFromText(L"Italic"));

    // Reduce takes 2 points off "Vardo Standard Light" and renames it to "Sans" (12 becomes 10),
    // and takes 1 point off other faces, whose names it keeps (10 becomes 9). The result is held
    // within 1 to 1000: 2 - 2 = 0 gives 1, and 1002 - 1 = 1001 gives 1000. INT32_MIN - 1 and
    // INT32_MIN + 1 - 2 don't fit in an int, so those rows fail if the subtraction is done in 32
    // bits before the bounds are applied.
    const struct
    {
        const wchar_t* face;
        int size;
        const wchar_t* expectedFace;
        int expectedSize;
    } sizes[] = {{L"Vardo Standard Light", 12, L"Sans", 10}, {L"vardo standard light", 12, L"vardo standard light", 11},
                 {L"", 10, L"", 9},                           {L"Serif", 1, L"Serif", 1},
                 {L"Vardo Standard Light", 2, L"Sans", 1},    {L"Serif", -40, L"Serif", 1},
                 // Bounded at both ends, without overflow.
                 {L"Serif", INT32_MIN, L"Serif", 1},          {L"Vardo Standard Light", INT32_MIN + 1, L"Sans", 1},
                 {L"Serif", 1001, L"Serif", 1000},            {L"Serif", 1002, L"Serif", 1000},
                 {L"Serif", 99999999, L"Serif", 1000},        {L"Serif", INT32_MAX, L"Serif", 1000}};
    for (const auto& s : sizes) {
        // Reduce changes both arguments in place, so it works on copies and the row keeps its
        // input for the failure message.
        TString<wchar_t> face(s.face);
        int size = s.size;
        FontDescriptor::Reduce(face, size);
        EXPECT_EQ(s.expectedFace, face) << s.face << " " << s.size;
        EXPECT_EQ(s.expectedSize, size) << s.face << " " << s.size;
    }
}

TEST(FontDescriptorGuiTest, FontsFromDescriptions)
{
    KX_REQUIRE_GUI();
    kxtest::DescriptorFixture f;
    // Without a "Font" element there is still a usable font, while both colours stay unset.
    Toolkit::smart_ptr<FontDescriptor> plain = f.Read<FontDescriptor>("<Control/>");
    ASSERT_TRUE(plain->m_font && plain->m_font->IsOk());
    EXPECT_EQ(9, plain->m_font->GetPointSize());
    EXPECT_EQ(wxFONTWEIGHT_NORMAL, plain->m_font->GetWeight());
    EXPECT_EQ(wxFONTSTYLE_NORMAL, plain->m_font->GetStyle());
    EXPECT_FALSE(plain->m_fore.IsOk());
    EXPECT_FALSE(plain->m_disabled.IsOk());

    // The descriptor applies the same reduction as above: 12 points of this face become "Sans" at
    // 10.
    Toolkit::smart_ptr<FontDescriptor> bold = f.Read<FontDescriptor>(
        "<Control><Font name=\"Vardo Standard Light\" ptsize=\"12\" weight=\"BOLD\" style=\"ITALIC\" "
        "fore=\"10,20,30,255\"/></Control>");
    EXPECT_EQ(10, bold->m_font->GetPointSize());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, bold->m_font->GetWeight());
    EXPECT_EQ(wxFONTSTYLE_ITALIC, bold->m_font->GetStyle());
    EXPECT_EQ(wxT("Sans"), bold->m_font->GetFaceName());
    EXPECT_EQ(wxColour(10, 20, 30, 255), bold->m_fore);
    EXPECT_EQ(bold->m_fore, bold->m_disabled) << "disabled text falls back to the fore colour";

    // The fore colour has three components instead of four and stays unset. The disabled colour is
    // given, and it doesn't fill in for the missing fore colour: the fallback runs one way only.
    Toolkit::smart_ptr<FontDescriptor> light = f.Read<FontDescriptor>(
        "<Control><Font ptsize=\"1\" weight=\"LIGHT\" disabled=\"1,1,1,255\" fore=\"2,2,2\"/></Control>");
    EXPECT_EQ(1, light->m_font->GetPointSize()) << "no size below 1";

    // Sizes past either bound make a font of the bounded size, with no
    // assertion from wxWidgets.
    for (const char* written : {"99999999", "2147483647", "-2147483648", "99999999999"}) {
        Toolkit::smart_ptr<FontDescriptor> font =
            f.Read<FontDescriptor>(std::string("<Control><Font ptsize=\"") + written + "\"/></Control>");
        // Stops the test before the null or invalid font would be used in the next check.
        ASSERT_TRUE(font->m_font && font->m_font->IsOk()) << written;
        // Two texts end at the lower bound: the negative one, and 99999999999, which is too large
        // for a 32-bit int and isn't treated as a huge size. The other two fit and are cut to
        // 1000.
        const int expected = written[0] == '-' || std::string(written) == "99999999999" ? 1 : 1000;
        EXPECT_EQ(expected, font->m_font->GetPointSize()) << written;
    }
    EXPECT_EQ(wxFONTWEIGHT_LIGHT, light->m_font->GetWeight());
    EXPECT_FALSE(light->m_fore.IsOk());
    EXPECT_EQ(wxColour(1, 1, 1, 255), light->m_disabled);
}

} // namespace
