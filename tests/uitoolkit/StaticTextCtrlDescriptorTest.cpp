// Text descriptors: label, placement, font, edit styles and filters.
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "uitoolkit/DescriptorFixture.h"

namespace {

using namespace UIKit;

TEST(StaticTextCtrlDescriptorTest, PlacementNames)
{
    const std::pair<const wchar_t*, int32_t> cases[] = {
        {L"LEFT", 0x800},        {L"CENTER", 0x900},       {L"RIGHT", 0xa00},       {L"TopLeft", 0x0},
        {L"TopCenter", 0x100},   {L"TopRight", 0x200},     {L"MiddleLeft", 0x800},  {L"MiddleCenter", 0x900},
        {L"MiddleRight", 0xa00}, {L"BottomLeft", 0x400},   {L"BottomCenter", 0x500}, {L"BottomRight", 0x600},
        {L"left", 0x900},        {L"", 0x900},             {L"Middle", 0x900},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, StaticTextCtrlDescriptor::PlacementFromText(c.first, 0x900)) << c.first;
}

TEST(StaticTextCtrlDescriptorTest, LabelPlacementAndCopy)
{
    kxtest::DescriptorFixture f;
    Toolkit::smart_ptr<StaticTextCtrlDescriptor> t = f.Read<StaticTextCtrlDescriptor>(
        "<Control><Label placement=\"TopLeft\">LB_TITLE</Label></Control>");
    EXPECT_EQ(L"Title text", t->m_label);
    EXPECT_EQ(0x0, t->m_placement);
    ASSERT_TRUE(t->m_pFont);

    Toolkit::smart_ptr<StaticTextCtrlDescriptor> none = f.Read<StaticTextCtrlDescriptor>("<Control placement=\"LEFT\"/>");
    EXPECT_TRUE(none->m_label.empty());
    EXPECT_EQ(0x900, none->m_placement);
    EXPECT_EQ(L"not a key", f.Read<StaticTextCtrlDescriptor>("<Control><Label>not a key</Label></Control>")->m_label);

    StaticTextCtrlDescriptor copy(t);
    EXPECT_EQ(L"Title text", copy.m_label);
    EXPECT_EQ(0x0, copy.m_placement);
    EXPECT_EQ(t->m_pFont.get(), copy.m_pFont.get()) << "the font is shared";
    StaticTextCtrlDescriptor empty{Toolkit::smart_ptr<StaticTextCtrlDescriptor>()};
    EXPECT_FALSE(empty.m_pFont);
}

TEST(StaticTextCtrlDescriptorTest, EditStylesAndFilter)
{
    kxtest::DescriptorFixture f;
    Toolkit::smart_ptr<EditTextCtrlDescriptor> plain = f.Read<EditTextCtrlDescriptor>("<Control/>");
    EXPECT_FALSE(plain->m_password || plain->m_multiline || plain->m_readOnly);
    EXPECT_TRUE(plain->m_border);
    EXPECT_EQ(EditTextCtrlDescriptor::FilterNone, plain->m_filter);

    Toolkit::smart_ptr<EditTextCtrlDescriptor> e = f.Read<EditTextCtrlDescriptor>(
        "<Control><Style password=\"yes\" multiline=\"yes\" readonly=\"yes\" border=\"no\"/>"
        "<Filter>AlphaNum</Filter></Control>");
    EXPECT_TRUE(e->m_password && e->m_multiline && e->m_readOnly);
    EXPECT_FALSE(e->m_border);
    EXPECT_EQ(EditTextCtrlDescriptor::FilterAlphaNum, e->m_filter);

    const std::pair<const wchar_t*, EditTextCtrlDescriptor::InputFilter> filters[] = {
        {L"None", EditTextCtrlDescriptor::FilterNone},   {L"Ascii", EditTextCtrlDescriptor::FilterAscii},
        {L"Alpha", EditTextCtrlDescriptor::FilterAlpha}, {L"Num", EditTextCtrlDescriptor::FilterNum},
        {L"num", EditTextCtrlDescriptor::FilterNone},    {L"", EditTextCtrlDescriptor::FilterNone}};
    for (const auto& c : filters)
        EXPECT_EQ(c.second, EditTextCtrlDescriptor::FilterFromText(c.first)) << c.first;
}

} // namespace
