// UIKit::ScreenClickGuard: a press of the left button that the window
// system delivers to a window of a screen within the double-click time of
// a screen being shown is not taken, nor its release: the second click of
// a double click that changed the screen must not act on the new one.
// Clicks made by code (no window-system time stamp) always go through.
//
// GUI thread only. One guard per program, an event filter installed while
// any screen exists (screens attach and detach it as they are made and
// destroyed); it is never destroyed.
#pragma once

#include "toolkit/core/Export.h"

#include <wx/eventfilter.h>

#include <cstdint>

namespace UIKit {

class KX_EXPORT ScreenClickGuard : public wxEventFilter
{
public:
    // A screen was made, resp. destroyed.
    static void Attach();
    static void Detach();
    // A screen has just been shown in place of another.
    static void NoteScreenShown();
    // True while a press on a screen would not be taken.
    static bool Holding();
    // The double-click time of the system, in ms; its usual value when the
    // system tells none, bounded so that a screen never ignores the user
    // for long.
    static uint32_t HoldMs();

    int FilterEvent(wxEvent& event) override;

    static constexpr uint32_t c_uFallbackMs = 500;
    static constexpr uint32_t c_uLongestMs = 2000;

private:
    ScreenClickGuard() = default;
    static ScreenClickGuard& Instance();

    unsigned int m_uScreens = 0;
    bool m_bShown = false;
    uint32_t m_uShownAt = 0;
    // A press was dropped: its release goes too.
    bool m_bDropRelease = false;
};

} // namespace UIKit
