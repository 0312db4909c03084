// UIKit::WinNotifPopup: one notification window of the pop-up stack: a
// skinned frame without title bar that stays on top and has no task-bar
// entry. It shows a message ("LabelTxt"), an action button ("ActionButton",
// id 8020) that switches the dashboard to a sequence and transition, or a
// content panel built from a caller's descriptor ("ContentPanel"). It slides
// to its place, closes itself after its timeout unless the pointer keeps
// moving over it, and hands itself back to the pop-up manager when it
// closes. GUI thread only; the window destroys itself when closed.
#pragma once

#include "UI/toolkit/controls/FrameCtrl.h"
#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/timer.h>

namespace UIKit {

class KX_EXPORT WinNotifPopup : public FrameCtrl
{
public:
    enum AnimationState { Idle = 0, Moving, Ejecting };

    // `timeout` in ms; 0 or less: the window never closes by itself.
    WinNotifPopup(const wxRect& rect, int timeout);
    ~WinNotifPopup() override;

    void SetMessage(const TString<wchar_t>& message);
    // The button shows only when both the sequence and the transition are
    // given.
    void SetAction(const TString<wchar_t>& label, const TString<wchar_t>& sequence,
                   const TString<wchar_t>& transition, IStateParameterPtr parameter, bool skipIfCurrent);
    // Replaces the content panel's children with the caller's panel.
    void SetCustomDescriptor(const TString<wchar_t>& name, Toolkit::smart_ptr<IDelegate, Toolkit::smart_ptr_policy> delegate);

    // To its place at once.
    void StartFadeAnimation(int x, int y);
    // Slides there in 100 ms steps.
    void StartMoveAnimation(int x, int y);
    // Slides below the bottom of the display, then closes.
    void StartEjectAnimation();
    // Closes now.
    void StartEjectFadeAnimation();

    void OnTimer(wxTimerEvent& event);
    void OnTimerClose(wxTimerEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCloseFrame(wxCommandEvent& event) override;

    int GetTargetX() const { return m_nTargetX; }
    int GetTargetY() const { return m_nTargetY; }
    AnimationState GetAnimationState() const { return m_eAnimation; }
    bool IsClosing() const { return m_bClosing; }

    static constexpr int ID_TIMER_MAIN = 6000;
    static constexpr int ID_TIMER_CLOSE = 6001;
    static constexpr int c_nStepMs = 100;
    static constexpr long c_lStyle =
        wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxFRAME_SHAPED | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;

private:
    // One step towards the target: a third of the distance above 4 px, else
    // 1 px.
    static int Step(int from, int to);
    // Back to the manager (which restacks and closes), or closes alone when
    // there is no manager any more.
    void Leave();

    wxTimer m_CloseTimer;
    wxTimer m_AnimationTimer;
    int m_nTimeout;
    AnimationState m_eAnimation;
    int m_nTargetX;
    int m_nTargetY;
    int m_nEjectStartX;
    int m_nEjectStartY;
    int m_nOpacity;
    bool m_bSkipIfCurrent;
    bool m_bClosing;
    TString<wchar_t> m_strSequence;
    TString<wchar_t> m_strTransition;
    IStateParameterPtr m_pParameter;
    Toolkit::smart_ptr<IDelegate, Toolkit::smart_ptr_policy> m_pDelegate;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
