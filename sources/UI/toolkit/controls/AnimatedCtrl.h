// UIKit::AnimatedCtrl: plays a horizontal strip of frames, each as wide as
// the control, driven by its own timer (a busy indicator). Shown with the
// descriptor's RunAtStartup it starts; hidden it stops; without Repeat it
// stops on its last frame. A strip without frames draws nothing.
//
// GUI thread only; the timer's events arrive there.
#pragma once

#include "UI/toolkit/controls/SkinnedControl.h"

#include <wx/timer.h>

namespace UIKit {

class KX_EXPORT AnimatedCtrl : public SkinnedControl
{
public:
    AnimatedCtrl(wxWindow* parent, int id, const wxRect& rect);
    virtual ~AnimatedCtrl();

    bool Show(bool show = true) override;
    void DrawCustom(wxDC& dc) override;

    // Starts the timer unless running; 0 takes the descriptor's frame
    // delay. A delay that is not positive starts nothing.
    virtual void Start(unsigned int delay);
    virtual void Stop();
    virtual void OnTimer(wxTimerEvent& event);

    // Shows that frame; at or past the last one it wraps to 0 with Repeat,
    // else stays on the last frame and stops.
    void Update(unsigned int frame);

    unsigned int GetCurrentFrame() const { return m_uCurrentFrame; }
    bool IsRunning() const { return m_bRunning; }
    unsigned int GetFrameCount() const;

private:
    unsigned int m_uCurrentFrame;
    wxTimer m_timer;
    bool m_bRunning;
    wxBitmap m_strip;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
