#include "UI/toolkit/controls/AnimatedCtrl.h"

#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"

namespace UIKit {

wxBEGIN_EVENT_TABLE(AnimatedCtrl, SkinnedControl)
    EVT_PAINT(AnimatedCtrl::OnPaint)
    EVT_TIMER(wxID_ANY, AnimatedCtrl::OnTimer)
wxEND_EVENT_TABLE()

namespace {

Toolkit::smart_ptr<AnimatedCtrlDescriptor> Describe(const BaseCtrlDescriptorPtr& descriptor)
{
    return descriptor.DynamicCast<AnimatedCtrlDescriptor>();
}

} // namespace

AnimatedCtrl::AnimatedCtrl(wxWindow* parent, int id, const wxRect& rect)
    : SkinnedControl(parent, id, rect, wxBORDER_NONE), m_uCurrentFrame(0), m_timer(this, wxID_ANY), m_bRunning(false)
{
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
}

AnimatedCtrl::~AnimatedCtrl()
{
    m_timer.Stop();
}

unsigned int AnimatedCtrl::GetFrameCount() const
{
    Toolkit::smart_ptr<AnimatedCtrlDescriptor> descriptor = Describe(m_pDescriptor);
    return descriptor.IsNull() || descriptor->m_frameCount < 0 ? 0u
                                                               : static_cast<unsigned int>(descriptor->m_frameCount);
}

void AnimatedCtrl::Start(unsigned int delay)
{
    if (m_bRunning)
        return;
    long long interval = delay;
    if (delay == 0) {
        Toolkit::smart_ptr<AnimatedCtrlDescriptor> descriptor = Describe(m_pDescriptor);
        interval = descriptor.IsNull() ? 0 : descriptor->m_frameDelay;
    }
    // An absent frame delay (-1) would ask the timer for its previous
    // interval, which it never had.
    if (interval <= 0 || interval > 0x7FFFFFFF)
        return;
    m_timer.Start(static_cast<int>(interval), wxTIMER_CONTINUOUS);
    m_bRunning = true;
}

void AnimatedCtrl::Stop()
{
    m_timer.Stop();
    m_bRunning = false;
}

void AnimatedCtrl::OnTimer(wxTimerEvent& event)
{
    Update(m_uCurrentFrame + 1);
}

void AnimatedCtrl::Update(unsigned int frame)
{
    const unsigned int count = GetFrameCount();
    Toolkit::smart_ptr<AnimatedCtrlDescriptor> descriptor = Describe(m_pDescriptor);
    m_uCurrentFrame = frame;
    if (m_uCurrentFrame >= count) {
        if (!descriptor.IsNull() && descriptor->m_repeat) {
            m_uCurrentFrame = 0;
        } else {
            // The last frame of the strip, whatever was asked; frame 0 of a
            // strip without frames.
            m_uCurrentFrame = count > 0 ? count - 1 : 0;
            Stop();
        }
    }
    RefreshUpdate(false);
}

bool AnimatedCtrl::Show(bool show)
{
    const bool changed = SkinnedControl::Show(show);
    Toolkit::smart_ptr<AnimatedCtrlDescriptor> descriptor = Describe(m_pDescriptor);
    if (show && !descriptor.IsNull() && descriptor->m_runAtStartup)
        Start(static_cast<unsigned int>(descriptor->m_frameDelay));
    else if (!show)
        Stop();
    return changed;
}

void AnimatedCtrl::DrawCustom(wxDC& dc)
{
    Toolkit::smart_ptr<AnimatedCtrlDescriptor> descriptor = Describe(m_pDescriptor);
    const unsigned int count = GetFrameCount();
    if (descriptor.IsNull() || count == 0 || !descriptor->m_images.IsOk())
        return;
    if (!m_strip.IsOk())
        m_strip = wxBitmap(descriptor->m_images);
    DrawStripFrame(dc, m_strip, m_uCurrentFrame < count ? m_uCurrentFrame : count - 1);
}

} // namespace UIKit
