// Button descriptors: state images, tooltip, states box and the value
// dictionary of the writable-data button.
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "uitoolkit/DescriptorFixture.h"

namespace {

using namespace UIKit;
using Drawing::ContentAlignment;

TEST(ButtonCtrlDescriptorTest, StateImagesTooltipAndCopies)
{
    kxtest::DescriptorFixture f;
    Toolkit::smart_ptr<ButtonCtrlDescriptor> b = f.Read<ButtonCtrlDescriptor>(
        "<Control><Enabled>icon.png</Enabled><Over margin=\"1,2,3,4\">strip.png</Over><Selected>icon.png</Selected>"
        "<Tooltip>LB_TIP</Tooltip><ExpandOnClick>yes</ExpandOnClick></Control>");
    // The fixture's two pictures are told apart by width: icon.png is 8 pixels wide and strip.png
    // 300.
    EXPECT_EQ(8, b->m_pImageEnabled->m_image.GetWidth());
    EXPECT_EQ(300, b->m_pImageOver->m_image.GetWidth());
    EXPECT_EQ(wxRect(1, 2, 3, 4), b->m_pImageOver->m_margin);
    // A state that is not given still has an image object, but with an invalid picture inside.
    // Code using an element-built descriptor tests m_image.IsOk(), not the pointer.
    EXPECT_FALSE(b->m_pImagePressed->m_image.IsOk());
    EXPECT_FALSE(b->m_pImageDisabled->m_image.IsOk());
    EXPECT_EQ(8, b->m_pBackgroundSelected->m_image.GetWidth()) << "\"Selected\" feeds the panel part too";
    // The one Selected element is read twice, into two separate objects, so changing one leaves
    // the other as it was.
    EXPECT_NE(b->m_pBackgroundSelected.get(), b->m_pImageSelected.get());
    EXPECT_EQ(L"Tip text", b->m_tooltip);
    EXPECT_TRUE(b->m_expandOnClick);

    Toolkit::smart_ptr<ButtonCtrlDescriptor> bare = f.Read<ButtonCtrlDescriptor>("<Control><Tooltip>LB_NONE</Tooltip></Control>");
    EXPECT_TRUE(bare->m_pImageEnabled && bare->m_pImageSelected);
    // A tooltip key with no translation is shown as it stands, while LB_TIP above is replaced by
    // its text.
    EXPECT_EQ(L"LB_NONE", bare->m_tooltip);
    EXPECT_FALSE(bare->m_expandOnClick);

    ButtonCtrlDescriptor copy(b);
    // The copy shares the image and font objects with its source.
    EXPECT_EQ(b->m_pImageOver.get(), copy.m_pImageOver.get());
    EXPECT_EQ(b->m_pFont.get(), copy.m_pFont.get());
    EXPECT_EQ(L"Tip text", copy.m_tooltip);
    ButtonCtrlDescriptor empty{Toolkit::smart_ptr<ButtonCtrlDescriptor>()};
    // With a null source the image pointers themselves are null, unlike those of the bare element
    // above, so they must be checked before use.
    EXPECT_FALSE(empty.m_pImageEnabled);
    EXPECT_FALSE(empty.m_expandOnClick);
}

TEST(ButtonCtrlDescriptorTest, StatesBox)
{
    kxtest::DescriptorFixture f;
    Toolkit::smart_ptr<StatesBoxCtrlDescriptor> s = f.Read<StatesBoxCtrlDescriptor>(
        "<Control><StateImage size=\"16,16\" margin=\"1,2,3,4\" placement=\"TopRight\">"
        "<ImageInactive>icon.png</ImageInactive><ImageActive>strip.png</ImageActive></StateImage></Control>");
    EXPECT_EQ(wxSize(16, 16), s->m_stateImageSize);
    ASSERT_TRUE(s->m_pStateImageMargin);
    EXPECT_EQ(1, s->m_pStateImageMargin->m_left);
    EXPECT_EQ(2, s->m_pStateImageMargin->m_top);
    // The placement keeps only its side: TopRight is stored as MiddleRight.
    EXPECT_EQ(ContentAlignment::MiddleRight, s->m_stateImagePlacement);
    ASSERT_TRUE(s->m_pImageInactive && s->m_pImageActive && s->m_pImageUnknown);
    EXPECT_EQ(8, s->m_pImageInactive->m_image.GetWidth());
    EXPECT_FALSE(s->m_pImageUnknown->m_image.IsOk());

    for (const char* placement : {"Right", "MiddleRight", "BottomRight"})
        EXPECT_EQ(ContentAlignment::MiddleRight,
                  f.Read<StatesBoxCtrlDescriptor>(std::string("<Control><StateImage placement=\"") + placement +
                                                  "\"/></Control>")->m_stateImagePlacement);
    // The comparison respects case, and whatever is not recognised as right, including a centred
    // or empty placement, falls back to the left.
    for (const char* placement : {"right", "RIGHT", "Left", "MiddleCenter", ""})
        EXPECT_EQ(ContentAlignment::MiddleLeft,
                  f.Read<StatesBoxCtrlDescriptor>(std::string("<Control><StateImage placement=\"") + placement +
                                                  "\"/></Control>")->m_stateImagePlacement);

    // Three ways to get no state images: a size with a zero side, no StateImage element, and more
    // than one. In the first, even the valid ImageActive is dropped.
    const char* unusable[] = {
        "<Control><StateImage size=\"0,16\"><ImageActive>icon.png</ImageActive></StateImage></Control>",
        "<Control/>",
        "<Control><StateImage size=\"8,8\"/><StateImage size=\"8,8\"/></Control>"};
    for (const char* text : unusable) {
        Toolkit::smart_ptr<StatesBoxCtrlDescriptor> u = f.Read<StatesBoxCtrlDescriptor>(text);
        EXPECT_FALSE(u->m_pImageInactive || u->m_pImageActive || u->m_pImageUnknown) << text;
        // The margin is set even when the images are not, so it can be read without a check; only
        // a null source, as below, leaves it null.
        EXPECT_TRUE(u->m_pStateImageMargin) << "the shared empty padding";
    }

    StatesBoxCtrlDescriptor copy(s);
    EXPECT_EQ(s->m_pStateImageMargin.get(), copy.m_pStateImageMargin.get());
    EXPECT_EQ(s->m_pImageActive.get(), copy.m_pImageActive.get());
    StatesBoxCtrlDescriptor empty{Toolkit::smart_ptr<StatesBoxCtrlDescriptor>()};
    EXPECT_FALSE(empty.m_pStateImageMargin);
    EXPECT_EQ(ContentAlignment::MiddleLeft, empty.m_stateImagePlacement);
}

TEST(ButtonCtrlDescriptorTest, WritableDataValues)
{
    kxtest::DescriptorFixture f;
    Toolkit::smart_ptr<WritableDataButtonCtrlDescriptor> w =
        f.Read<WritableDataButtonCtrlDescriptor>("<Control><Tooltip>LB_TIP</Tooltip></Control>");
    EXPECT_EQ(L"Tip text", w->m_tooltip);
    // A second value under the same key replaces the first. Keys respect case, and the empty
    // string is a key like any other.
    w->AddValue(L"a", L"1");
    w->AddValue(L"a", L"2");
    w->AddValue(L"A", L"3");
    w->AddValue(L"", L"empty key");
    EXPECT_EQ(L"2", w->GetValue(L"a"));
    EXPECT_EQ(L"3", w->GetValue(L"A"));
    EXPECT_EQ(L"empty key", w->GetValue(L""));
    // An absent key gives empty text, which looks the same as a stored empty value.
    EXPECT_EQ(L"", w->GetValue(L"absent"));
    // The three keys are "a", "A" and the empty one; asking for "absent" must not insert it.
    EXPECT_EQ(3u, w->m_values.size()) << "a lookup adds nothing";

    // The source is passed as a plain button pointer, so the button part, such as the tooltip, is
    // taken and the dictionary starts empty. Values are carried along only when given as the
    // second argument, as below.
    WritableDataButtonCtrlDescriptor plain{Toolkit::smart_ptr<ButtonCtrlDescriptor>(w)};
    EXPECT_TRUE(plain.m_values.empty()) << "values are not taken over";
    EXPECT_EQ(L"Tip text", plain.m_tooltip);
    std::map<TString<wchar_t>, TString<wchar_t>> values = {{L"k", L"v"}, {L"x", L"y"}};
    WritableDataButtonCtrlDescriptor filled(Toolkit::smart_ptr<ButtonCtrlDescriptor>(w), values);
    EXPECT_EQ(values, filled.m_values);
    filled.ClearValue();
    EXPECT_TRUE(filled.m_values.empty());
}

} // namespace
