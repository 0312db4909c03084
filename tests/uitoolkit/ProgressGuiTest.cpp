// The progress bar and the animation on screen: values held in the range,
// the progress image's width, strip frames chosen by the value or the
// timer, held inside the strip, and strips without frames.
#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/generators/AnimatedCtrlGenerator.h"
#include "uitoolkit/GalleryFixture.h"

namespace {

using namespace UIKit;

TEST(ProgressBarFrameTest, FrameIndexStaysInTheStrip)
{
    // The frame is (count - 1) x (value - minimum) / (maximum - minimum), rounded down: 5 frames
    // at 150 in 100..200 give 4 x 50 / 100 = 2. Values outside the range are held at its ends, and
    // no frames or an empty range give 0. In the last row the range itself is wider than a signed
    // 64-bit number holds, and the answer must still be the last frame, 4.
    const struct
    {
        long long count, value, minimum, maximum, frame;
    } rows[] = {
        {10, 100, 0, 100, 9}, {10, 0, 0, 100, 0},   {5, 50, 0, 100, 2},
        {5, 150, 100, 200, 2},  // measured from the minimum
        {5, 200, 100, 200, 4},  // (count - 1) x value / range would be 8
        {5, 90, 100, 200, 0},   {5, 300, 100, 200, 4}, {5, 7, 7, 7, 0},  // empty range
        {0, 50, 0, 100, 0},     {1, 50, 0, 100, 0},
        {5, 0x7FFFFFFFFFFFFFFFLL, -0x7FFFFFFFFFFFFFFFLL, 0x7FFFFFFFFFFFFFFFLL, 4},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.frame, ProgressBarCtrl::FrameIndex(row.count, row.value, row.minimum, row.maximum))
            << row.count << " frames, " << row.value << " in " << row.minimum << ".." << row.maximum;
}

class ProgressGuiTest : public kxtest::GalleryGuiTest
{
};

TEST_F(ProgressGuiTest, ValuesStayInTheRange)
{
    ProgressBarCtrl* bar = Find<ProgressBarCtrl>(L"Progress");
    ASSERT_TRUE(bar);
    EXPECT_EQ(0, bar->GetMinimum());
    EXPECT_EQ(100, bar->GetMaximum()) << "0 to 100 until set";
    // The ends come in reversed here, 100 first and 0 last, and are put in order: the minimum
    // reads 0 and the maximum 100.
    bar->SetValues(100, 50, 0);
    EXPECT_EQ(0, bar->GetMinimum());
    EXPECT_EQ(50, bar->GetValue());
    EXPECT_EQ(100, bar->GetMaximum());
    bar->SetValue(150);
    EXPECT_EQ(100, bar->GetValue());
    bar->SetValue(-5);
    EXPECT_EQ(0, bar->GetValue());
    EXPECT_FALSE(bar->GetProgressImage()) << "no progress shown at 0";
    // A reversed range is put in order too, to 200..300. The value was 0 from the call before, so
    // it moves up to 200.
    bar->SetRange(300, 200);
    EXPECT_EQ(200, bar->GetMinimum());
    EXPECT_EQ(200, bar->GetValue()) << "held at the new minimum";
}

TEST_F(ProgressGuiTest, ProgressWidthOnScreen)
{
    // 204 wide with a padding of 2 on each side: 200 inside.
    ProgressBarCtrl* bar = Find<ProgressBarCtrl>(L"Progress");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(Shows(bar, 100, 6, gallery::ProgressBack, 0)) << "nothing at 0";
    bar->SetValue(50);
    ASSERT_TRUE(bar->GetProgressImage());
    // 200 x 50 / 100 gives 100 pixels. Drawn from x = 2, after the padding, they end at 101, which
    // is why 101 shows the progress colour and 102 the background again.
    EXPECT_EQ(wxSize(100, 8), bar->GetProgressImage()->GetBitmap().GetSize());
    EXPECT_TRUE(Shows(bar, 2, 6, gallery::ProgressFore, 0));
    EXPECT_TRUE(Shows(bar, 101, 6, gallery::ProgressFore, 0));
    EXPECT_TRUE(Shows(bar, 102, 6, gallery::ProgressBack, 0));
    EXPECT_TRUE(Shows(bar, 1, 6, gallery::ProgressBack, 0)) << "the padding";
    bar->SetValues(0, 1, 3);
    EXPECT_EQ(66, bar->GetProgressImage()->GetBitmap().GetWidth()) << "200 x 1 / 3, toward zero";
    bar->SetValues(50, 100, 100);
    EXPECT_EQ(200, bar->GetProgressImage()->GetBitmap().GetWidth()) << "measured from 0, not the minimum";
    // 200 pixels starting at x = 2 end at 201, the last column before the right padding.
    EXPECT_TRUE(Shows(bar, 201, 6, gallery::ProgressFore, 0));
}

TEST_F(ProgressGuiTest, AnimationStyleShowsTheValuesFrame)
{
    ProgressBarCtrl* steps = Find<ProgressBarCtrl>(L"Steps");
    ASSERT_TRUE(steps);
    EXPECT_TRUE(Shows(steps, 10, 10, gallery::ProgressFrames[0], 0));
    // The value is halfway between 100 and 200, so with five frames the index is 4 x 50 / 100 = 2.
    steps->SetValues(100, 150, 200);
    EXPECT_TRUE(Shows(steps, 10, 10, gallery::ProgressFrames[2], 0));
    steps->SetValue(200);
    EXPECT_TRUE(Shows(steps, 10, 10, gallery::ProgressFrames[4], 0)) << "the last frame, not past the strip";
}

TEST_F(ProgressGuiTest, AnimationFramesFromTheTimer)
{
    AnimatedCtrl* busy = Find<AnimatedCtrl>(L"Busy");
    ASSERT_TRUE(busy);
    EXPECT_FALSE(busy->IsRunning()) << "created visible, never shown: not started";
    EXPECT_TRUE(Shows(busy, 10, 10, gallery::BusyFrames[0], 0));
    // Show is what starts the timer for a control with RunAtStartup. Being created visible does
    // not go through it, hence the still first frame above.
    busy->Show(true);
    EXPECT_TRUE(busy->IsRunning()) << "shown with RunAtStartup";
    // Repeating: every frame comes, and frame 0 again after the last.
    for (int frame : {1, 2, 3, 0, 1})
        EXPECT_TRUE(Shows(busy, 10, 10, gallery::BusyFrames[frame], 0)) << frame;
    busy->Start(1000);  // running: nothing changes
    // Hiding stops the timer, so a hidden animation does not go on ticking.
    busy->Show(false);
    EXPECT_FALSE(busy->IsRunning());

    AnimatedCtrl* once = Find<AnimatedCtrl>(L"Once");
    ASSERT_TRUE(once);
    once->Start(0);  // the descriptor's delay
    ASSERT_TRUE(once->IsRunning());
    // The frames advance only while events are pumped, so the test waits for the end instead of
    // reading the state at once. This strip does not repeat: it stops by itself and stays on its
    // last frame, 3.
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !once->IsRunning(); })) << "stops at the end of the strip";
    EXPECT_EQ(3u, once->GetCurrentFrame());
    EXPECT_TRUE(Shows(once, 10, 10, gallery::BusyFrames[3], 0));
    // Update takes a frame index from the caller, and one past the end is held at the last: 100
    // becomes 3 in a strip of four.
    once->Update(100);
    EXPECT_EQ(3u, once->GetCurrentFrame()) << "held in the strip";
}

TEST_F(ProgressGuiTest, AStripWithoutFramesDrawsNothing)
{
    // The description names no image, so the control gets a frame count of 0 although it has a
    // delay and RunAtStartup.
    kxtest::Xml xml("<Control class=\"UIKit::AnimatedCtrl\" name=\"Empty\" bounds=\"12,300,20,20\">"
                    "<FrameDelay>10</FrameDelay><RunAtStartup>yes</RunAtStartup></Control>");
    BaseCtrlDescriptorPtr descriptor = m_Sample->Factory().CreateDescriptor(xml.Root());
    AnimatedCtrl* empty = dynamic_cast<AnimatedCtrl*>(m_Sample->Factory().CreateControl(descriptor, m_pFrame, -1));
    ASSERT_TRUE(empty);
    EXPECT_EQ(0u, empty->GetFrameCount());
    // The indices are unsigned, so a last frame worked out as count - 1 would wrap round with a
    // count of 0. Index 0 is asked for as well as 1 and 5, since each has to end at 0.
    for (unsigned int frame : {0u, 1u, 5u}) {
        empty->Update(frame);
        EXPECT_EQ(0u, empty->GetCurrentFrame()) << frame << ": frame 0, not one before it (0xFFFFFFFF)";
    }
    EXPECT_FALSE(empty->IsRunning());
    // The first Show starts the timer even without frames. The first tick finds nothing to advance
    // to and must end the animation, or it would tick for as long as the control is shown.
    empty->Show(true);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !empty->IsRunning(); })) << "stops at its first tick";
    EXPECT_EQ(0u, empty->GetCurrentFrame());
    EXPECT_TRUE(Shows(empty, 10, 10, gallery::FrameMiddle, 0)) << "the frame's skin: nothing drawn over it";
}

} // namespace
