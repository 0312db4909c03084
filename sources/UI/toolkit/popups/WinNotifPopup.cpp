/*
 * Drives one pop-up window from two timers: a repeating one that moves the frame a step per tick,
 * and a one-shot one that ends its stay. The animation state decides what a tick does: Moving
 * closes in on the target, Ejecting pushes the frame down until it reaches the target and then
 * closes it. Timeout, action button and frame close all end in Leave, which turns to the manager
 * first. Once ejecting, the window ignores requests to move elsewhere.
 */
#include "UI/toolkit/popups/WinNotifPopup.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/navigation/Sequence.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/popups/NotifPopupManager.h"
#include "UI/toolkit/popups/PopupState.h"
#include "toolkit/core/Instance.h"

#include <wx/display.h>

#include <cstdlib>
#include <vector>

namespace UIKit {

// Both timers have this window as owner, so only their ids tell a slide tick from the end of the
// timeout.
wxBEGIN_EVENT_TABLE(WinNotifPopup, FrameCtrl)
    EVT_TIMER(WinNotifPopup::ID_TIMER_MAIN, WinNotifPopup::OnTimer)
    EVT_TIMER(WinNotifPopup::ID_TIMER_CLOSE, WinNotifPopup::OnTimerClose)
    EVT_MOTION(WinNotifPopup::OnMouseMove)
    EVT_BUTTON(8020, WinNotifPopup::OnOK)
wxEND_EVENT_TABLE()

WinNotifPopup::WinNotifPopup(const wxRect& rect, int timeout)
    : FrameCtrl(nullptr, TString<wchar_t>(), -1, rect, c_lStyle), m_CloseTimer(this, ID_TIMER_CLOSE),
      m_AnimationTimer(this, ID_TIMER_MAIN), m_nTimeout(timeout), m_eAnimation(Idle), m_nTargetX(rect.x),
      m_nTargetY(rect.y), m_nEjectStartX(rect.x), m_nEjectStartY(rect.y), m_nOpacity(0), m_bSkipIfCurrent(false),
      m_bClosing(false)
{
    // The countdown starts at construction, so time spent before the window is shown counts too.
    if (m_nTimeout >= 1)
        m_CloseTimer.StartOnce(m_nTimeout);
}

WinNotifPopup::~WinNotifPopup()
{
    m_CloseTimer.Stop();
    m_AnimationTimer.Stop();
}

void WinNotifPopup::SetMessage(const TString<wchar_t>& message)
{
    if (StaticTextCtrl* label = dynamic_cast<StaticTextCtrl*>(FindWindowByName(L"LabelTxt", this)))
        label->SetControlLabel(message);
}

void WinNotifPopup::SetAction(const TString<wchar_t>& label, const TString<wchar_t>& sequence,
                              const TString<wchar_t>& transition, IStateParameterPtr parameter, bool skipIfCurrent)
{
    // Stored before the button is looked up: OnOK works from these members, not from the button.
    m_strSequence = sequence;
    m_strTransition = transition;
    m_pParameter = parameter;
    m_bSkipIfCurrent = skipIfCurrent;
    ButtonCtrl* button = dynamic_cast<ButtonCtrl*>(FindWindowByName(L"ActionButton", this));
    if (!button)
        return;
    if (!sequence.empty() && !transition.empty()) {
        button->SetControlLabel(label);
        button->Show();
    } else {
        button->Hide();
    }
}

void WinNotifPopup::SetCustomDescriptor(const TString<wchar_t>& name,
                                        Toolkit::smart_ptr<IDelegate, Toolkit::smart_ptr_policy> delegate)
{
    if (name.empty())
        return;
    PanelCtrl* content = dynamic_cast<PanelCtrl*>(FindWindowByName(L"ContentPanel", this));
    if (!content)
        return;
    // Iterates over a copy, because Destroy takes each child out of the panel's own list.
    const wxWindowList children = content->GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
        (*it)->Destroy();
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    PanelCtrl* panel = factory ? factory->CreateControl<PanelCtrl>(name, content, -1) : nullptr;
    if (!panel)
        return;
    panel->SetSize(content->GetClientSize());
    panel->RefreshUpdate(true);
    if (delegate) {
        // The panel is given the raw pointer, so this member holds the reference. The panel that
        // used an earlier delegate is already destroyed when that one is replaced here.
        m_pDelegate = delegate;
        panel->SetDelegate(delegate.get());
    }
}

void WinNotifPopup::StartFadeAnimation(int x, int y)
{
    if (m_eAnimation == Ejecting)
        return;
    // Neither the state nor the timer changes here. If a slide is still running, its next tick
    // finds the window at the new target and stops.
    m_nTargetX = x;
    m_nTargetY = y;
    Move(x, y);
}

void WinNotifPopup::StartMoveAnimation(int x, int y)
{
    if (m_eAnimation == Ejecting)
        return;
    m_nTargetX = x;
    m_nTargetY = y;
    m_eAnimation = Moving;
    m_AnimationTimer.Start(c_nStepMs);
}

void WinNotifPopup::StartEjectAnimation()
{
    if (wxDisplay::GetCount() == 0)
        return;
    const wxPoint at = GetPosition();
    m_nEjectStartX = at.x;
    m_nEjectStartY = at.y;
    m_nTargetX = at.x;
    m_nTargetY = wxDisplay(0u).GetGeometry().GetHeight();
    m_eAnimation = Ejecting;
    m_AnimationTimer.Start(c_nStepMs);
}

void WinNotifPopup::StartEjectFadeAnimation()
{
    m_CloseTimer.Stop();
    // Set before Close, so that code run by the closing already sees IsClosing() return true.
    m_bClosing = true;
    Close(false);
}

int WinNotifPopup::Step(int from, int to)
{
    const int distance = std::abs(from - to);
    // Whole-number thirds never overshoot. From 100 to 70 the positions are 90, 84, 80, 77, 75,
    // 74, then one pixel at a time down to 70.
    const int step = distance > 4 ? distance / 3 : 1;
    if (from == to)
        return from;
    return from < to ? from + step : from - step;
}

void WinNotifPopup::OnTimer(wxTimerEvent&)
{
    const wxPoint at = GetPosition();
    if (m_eAnimation == Moving) {
        if (m_nOpacity < 255) {
            m_nOpacity = 255;
            // Without a compositor this fails and the window stays opaque.
            SetTransparent(255);
        }
        if (at.y == m_nTargetY) {
            m_AnimationTimer.Stop();
            return;
        }
        Move(Step(at.x, m_nTargetX), Step(at.y, m_nTargetY));
    } else if (m_eAnimation == Ejecting) {
        if (at.y < m_nTargetY) {
            const int distance = std::abs(at.y - m_nEjectStartY);
            // The step grows with the distance already covered, so the window speeds up. Starting
            // at 100 it goes to 110, 115, 122, 133; the minimum of 10 gets it moving while that
            // distance is still 0.
            Move(at.x, at.y + (distance > 9 ? distance / 2 : 10));
        } else {
            m_AnimationTimer.Stop();
            m_CloseTimer.Stop();
            m_bClosing = true;
            Close(false);
        }
    }
}

void WinNotifPopup::OnMouseMove(wxMouseEvent& event)
{
    // Only a countdown still running is restarted; once it has fired or been stopped, pointer
    // movement does not revive it.
    if (m_CloseTimer.IsRunning() && m_nTimeout > 0) {
        m_CloseTimer.Stop();
        m_CloseTimer.StartOnce(m_nTimeout);
    }
    event.Skip();
}

void WinNotifPopup::OnTimerClose(wxTimerEvent&)
{
    Leave();
}

void WinNotifPopup::OnCloseFrame(wxCommandEvent&)
{
    Leave();
}

void WinNotifPopup::Leave()
{
    if (NotifPopupManagerPtr manager = Toolkit::Instance<NotifPopupManager>())
        manager->RemoveWindow(this);
    else
        StartEjectFadeAnimation();
}

// The pop-up state first when the action's sequence is the current one, so
// that the action's transition enters it afresh.
void WinNotifPopup::OnOK(wxCommandEvent&)
{
    Toolkit::smart_ptr<SequenceManager> sequences = Toolkit::Instance<SequenceManager>();
    if (sequences && !m_strSequence.empty() && !m_strTransition.empty()) {
        SequencePtr current = sequences->GetCurrentSequence();
        const bool isCurrent = current && current->GetName().compareNoCase(m_strSequence) == 0;
        // With the skip flag set and the sequence already current, no transition runs and the
        // dashboard is not raised, but the window still leaves.
        if (!(m_bSkipIfCurrent && isCurrent)) {
            if (isCurrent)
                sequences->DoTransition(PopupState::c_szSequence, PopupState::c_szName, IStateParameterPtr());
            if (App::m_pDashboard)
                App::m_pDashboard->ShowOnTop();
            sequences->DoTransition(m_strSequence, m_strTransition, m_pParameter);
        }
    }
    Leave();
}

} // namespace UIKit
