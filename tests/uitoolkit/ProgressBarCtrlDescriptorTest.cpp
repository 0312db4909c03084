// Image references, progress bars, animations and sequenced images.
#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"
#include "uitoolkit/DescriptorFixture.h"

namespace {

using namespace UIKit;

TEST(ProgressBarCtrlDescriptorTest, DefaultsWithoutChildren)
{
    kxtest::DescriptorFixture f;
    Toolkit::smart_ptr<ProgressBarCtrlDescriptor> p = f.Read<ProgressBarCtrlDescriptor>("<Control/>");
    // Both image descriptors exist even when their elements do not, so the lines below can look
    // inside them. An absent image shows as a bitmap that is not Ok and an empty name, never as a
    // null pointer.
    ASSERT_TRUE(p->m_pBackground && p->m_pProgress);
    EXPECT_FALSE(p->m_pBackground->m_image.IsOk());
    EXPECT_TRUE(p->m_pProgress->m_name.empty());
    EXPECT_FALSE(p->m_animation.IsOk());
    // An absent delay stays at -1, which keeps it apart from the 0 that an unreadable one gives in
    // the next test.
    EXPECT_EQ(-1, p->m_frameDelay);
    EXPECT_EQ(0, p->m_frameCount);
    EXPECT_EQ(100, p->m_maximum);
    EXPECT_EQ(0, p->m_minimum);
    EXPECT_EQ(2, p->m_style);
}

TEST(ProgressBarCtrlDescriptorTest, StripsImagesAndStyle)
{
    kxtest::DescriptorFixture f;
    Toolkit::smart_ptr<ProgressBarCtrlDescriptor> p = f.Read<ProgressBarCtrlDescriptor>(
        "<Control bounds=\"0,0,100,10\"><AnimatedImages>strip.png</AnimatedImages><Images>icon.png</Images>"
        "<FrameDelay>x</FrameDelay><Maximum>5</Maximum><Minimum>9</Minimum>"
        "<ProgressImage/><ForegroundImage margin=\"1,1,1,1\">icon.png</ForegroundImage></Control>");
    EXPECT_EQ(300, p->m_animation.GetWidth()) << "AnimatedImages comes first";
    // The strip is 300 wide and the control 100, so 300 / 100 gives 3 frames.
    EXPECT_EQ(3, p->m_frameCount);
    EXPECT_EQ(0, p->m_frameDelay) << "not a number reads 0";
    // A maximum of 5 under a minimum of 9 is kept as written: the descriptor does not put the two
    // in order.
    EXPECT_EQ(5, p->m_maximum);
    EXPECT_EQ(9, p->m_minimum);
    EXPECT_EQ(L"icon.png", p->m_pProgress->m_name) << "the foreground image stands in";
    EXPECT_EQ(wxRect(1, 1, 1, 1), p->m_pProgress->m_margin);
    EXPECT_EQ(3, p->m_style) << "a strip makes it an animation";

    // A file that cannot be found still yields an image, so the fallback to ForegroundImage is not
    // taken. It serves only when ProgressImage gives no image, as with the empty element above.
    Toolkit::smart_ptr<ProgressBarCtrlDescriptor> missing = f.Read<ProgressBarCtrlDescriptor>(
        "<Control><ProgressImage>nothere.png</ProgressImage><ForegroundImage>icon.png</ForegroundImage></Control>");
    EXPECT_EQ(L"nothere.png", missing->m_pProgress->m_name) << "the placeholder is an image";

    // Case does not matter in the style text, but a leading space does: " block" matches nothing.
    // Unmatched or empty text falls back on the strip, giving 3 with one and 2 without.
    const struct
    {
        const wchar_t* text;
        bool strip;
        int style;
    } styles[] = {{L"Block", false, 1},     {L"BLOCK", true, 1},      {L"continue", true, 2},
                  {L"animation", false, 3}, {L" block", false, 2},    {L" block", true, 3},
                  {L"", false, 2},          {L"", true, 3}};
    for (const auto& s : styles)
        EXPECT_EQ(s.style, ProgressBarCtrlDescriptor::StyleFromText(s.text, s.strip)) << s.text;
}

// A strip on a control without bounds width counts no frames instead of
// dividing by zero.
TEST(ProgressBarCtrlDescriptorTest, FramesOfAStrip)
{
    kxtest::DescriptorFixture f;
    // Frames are strip width / control width, with the rest dropped: 350 / 100 gives 3. A control
    // wider than its strip gives 300 / 400 = 0, and a zero or negative width gives 0 as well.
    const std::pair<const char*, int> cases[] = {
        {"<Control bounds=\"0,0,100,10\"><Images>strip350.png</Images></Control>", 3},
        {"<Control><Images>strip.png</Images></Control>", 0},
        {"<Control bounds=\"0,0,-5,10\"><Images>strip.png</Images></Control>", 0},
        {"<Control bounds=\"0,0,400,10\"><Images>strip.png</Images></Control>", 0},
        {"<Control bounds=\"0,0,100,10\"/>", 0},
    };
    for (const auto& c : cases) {
        // Both descriptor types must count alike, so each case is read as both.
        EXPECT_EQ(c.second, f.Read<AnimatedCtrlDescriptor>(c.first)->m_frameCount) << c.first;
        EXPECT_EQ(c.second, f.Read<ProgressBarCtrlDescriptor>(c.first)->m_frameCount) << c.first;
    }
}

TEST(ProgressBarCtrlDescriptorTest, AnimationAndSequence)
{
    kxtest::DescriptorFixture f;
    Toolkit::smart_ptr<AnimatedCtrlDescriptor> a = f.Read<AnimatedCtrlDescriptor>(
        "<Control bounds=\"0,0,30,10\"><Images>strip.png</Images><FrameDelay>40</FrameDelay>"
        "<Repeat>yes</Repeat><RunAtStartup>true</RunAtStartup></Control>");
    // 300 / 30 gives 10 frames.
    EXPECT_EQ(10, a->m_frameCount);
    EXPECT_EQ(40, a->m_frameDelay);
    EXPECT_TRUE(a->m_repeat);
    EXPECT_FALSE(a->m_runAtStartup) << "only \"yes\" is true";

    // The src attribute is the one read; a child element of the same name does not replace it.
    EXPECT_EQ(L"anim/x", f.Read<SequencedImagesCtrlDescriptor>("<Control src=\"anim/x\"><src>no</src></Control>")->m_src);
}

TEST(ProgressBarCtrlDescriptorTest, ImageReferenceWithMarginAndNoImage)
{
    kxtest::DescriptorFixture f;
    kxtest::Xml xml("<Control><Img margin=\"4,6,8,10\"/></Control>");
    // The margin is read even though the element names no image. Top is the first of the four
    // numbers and Bottom the last.
    ImageDescriptor d("Img", xml.Root());
    EXPECT_FALSE(d.m_image.IsOk());
    EXPECT_TRUE(d.m_name.empty());
    EXPECT_EQ(4, d.Top());
    EXPECT_EQ(10, d.Bottom());
}

} // namespace
