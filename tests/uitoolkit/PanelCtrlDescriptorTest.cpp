// Panel-family descriptors: background images, screens, frames, lists,
// toolbars and scroll bars.
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "uitoolkit/DescriptorFixture.h"

namespace {

using namespace UIKit;

TEST(PanelCtrlDescriptorTest, BackgroundImagesAlwaysExistAfterReading)
{
    kxtest::DescriptorFixture f;
    // The margin's four numbers are read in the order top, left, right, bottom, so "4,6,8,10"
    // gives Top 4, Left 6, Right 8 and Bottom 10.
    Toolkit::smart_ptr<PanelCtrlDescriptor> p = f.Read<PanelCtrlDescriptor>(
        "<Control><BackgroundImage margin=\"4,6,8,10\">icon.png</BackgroundImage><Enabled>strip.png</Enabled>"
        "<Selected/></Control>");
    // Reading creates all three image objects even for an empty or absent element, so a missing
    // picture shows as an image that is not IsOk, not as a null pointer.
    ASSERT_TRUE(p->m_pBackground && p->m_pBackgroundDisabled && p->m_pBackgroundSelected);
    EXPECT_EQ(8, p->m_pBackground->m_image.GetWidth());
    EXPECT_EQ(L"icon.png", p->m_pBackground->m_name);
    EXPECT_EQ(4, p->m_pBackground->Top());
    EXPECT_EQ(6, p->m_pBackground->Left());
    EXPECT_EQ(8, p->m_pBackground->Right());
    EXPECT_EQ(10, p->m_pBackground->Bottom());
    EXPECT_FALSE(p->m_pBackgroundDisabled->m_image.IsOk());
    EXPECT_FALSE(p->m_pBackgroundSelected->m_image.IsOk()) << "\"Enabled\" is not the panel's";
    EXPECT_TRUE(p->m_pBackgroundSelected->m_name.empty());

    PanelCtrlDescriptor copy(p);
    // Comparing the raw pointers proves identity, not equal content: a change to an image through
    // the copy would show in the source too.
    EXPECT_EQ(p->m_pBackground.get(), copy.m_pBackground.get()) << "copies share the images";
    EXPECT_EQ(p->m_pBackgroundSelected.get(), copy.m_pBackgroundSelected.get());
    // A null source is accepted and leaves the background null, unlike a descriptor that has been
    // read. The braces keep this line from parsing as a function declaration.
    PanelCtrlDescriptor empty{Toolkit::smart_ptr<PanelCtrlDescriptor>()};
    EXPECT_FALSE(empty.m_pBackground);
}

TEST(PanelCtrlDescriptorTest, FamilyAdditions)
{
    kxtest::DescriptorFixture f;
    Toolkit::smart_ptr<ScreenDescriptor> s = f.Read<ScreenDescriptor>(
        "<Control visible=\"yes\" group=\"G1\"><Title>icon.png</Title><Label>LB_TITLE</Label></Control>");
    EXPECT_FALSE(s->m_visible) << "a screen is always described hidden";
    EXPECT_EQ(L"G1", s->m_group);
    EXPECT_EQ(8, s->m_titleImage.GetWidth());
    EXPECT_EQ(L"Title text", s->m_label);
    ASSERT_TRUE(s->m_pFont) << "a default font without a Font child";
    // A label is a key to look up: LB_TITLE gives "Title text", while a key with no text comes
    // back unchanged.
    EXPECT_EQ(L"LB_MISSING", f.Read<ScreenDescriptor>("<Control><Label>LB_MISSING</Label></Control>")->m_label);

    // Movable is the default for a missing or empty attribute, but the capitalised "Yes" gives
    // false.
    EXPECT_TRUE(f.Read<FrameCtrlDescriptor>("<Control/>")->m_movable);
    EXPECT_TRUE(f.Read<FrameCtrlDescriptor>("<Control movable=\"\"/>")->m_movable);
    EXPECT_FALSE(f.Read<FrameCtrlDescriptor>("<Control movable=\"Yes\"/>")->m_movable);

    Toolkit::smart_ptr<ListCtrlDescriptor> l = f.Read<ListCtrlDescriptor>(
        "<Control><Style border=\"yes\"/><Color altBackColorEven=\"1,2,3,255\"/></Control>");
    EXPECT_TRUE(l->m_border);
    // A colour left out of the element stays invalid, so IsOk tells unset from set.
    EXPECT_FALSE(l->m_altBackColorOdd.IsOk());
    EXPECT_EQ(wxColour(1, 2, 3, 255), l->m_altBackColorEven);

    EXPECT_TRUE(f.Read<ToolbarCtrlDescriptor>("<Control><Style autohide=\"yes\"/></Control>")->m_autoHide);
    EXPECT_FALSE(f.Read<ToolbarCtrlDescriptor>("<Control><Style/></Control>")->m_autoHide);

    Toolkit::smart_ptr<VScrollBarDescriptor> v =
        f.Read<VScrollBarDescriptor>("<Control><Thumb>sub/thumb.png</Thumb></Control>");
    ASSERT_TRUE(v->m_pThumb);
    EXPECT_EQ(12, v->m_pThumb->m_image.GetHeight());
    // The scroll control gets its background object from an empty element too.
    EXPECT_TRUE(f.Read<VScrollCtrlDescriptor>("<Control/>")->m_pBackground);
}

} // namespace
