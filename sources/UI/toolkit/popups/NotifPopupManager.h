// UIKit::NotifPopupManager: the stack of notification pop-ups at the
// bottom right of the primary display. Any thread asks for a pop-up
// (AddWindow, AddWindowWithDescriptor): the request is posted through the
// manager's own dispatcher to the GUI thread, where the window is built from
// the appearance's "notifpopup" frame, placed above the open ones and
// listed until it closes; the ones above a closed pop-up slide down.
//
// Threads: the requests from any thread (they read the descriptor and
// post); everything that makes, moves or destroys windows on the GUI
// thread. The recursive lock guards the list. After Stop (the dashboard
// closed) a request still queued makes no window: a pop-up made then would
// keep the program alive.
#pragma once

#include "UI/toolkit/controls/EventDispatcher.h"
#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/event.h>

#include <list>

namespace UIKit {

class WinNotifPopup;

// A pop-up request; Clone shares the parameter and the delegate.
class KX_EXPORT AddPopupEvent : public wxCommandEvent
{
public:
    explicit AddPopupEvent(wxEventType type);
    ~AddPopupEvent() override;
    wxEvent* Clone() const override;

    TString<wchar_t> m_strMessage;
    bool m_bAutoClose;
    TString<wchar_t> m_strActionLabel;
    TString<wchar_t> m_strSequence;
    TString<wchar_t> m_strTransition;
    IStateParameterPtr m_pParameter;
    bool m_bSkipIfCurrent;
    TString<wchar_t> m_strDescriptor;
    Toolkit::smart_ptr<IDelegate, Toolkit::smart_ptr_policy> m_pDelegate;
};

class KX_EXPORT NotifPopupManager : public wxEvtHandler, public EventDispatcher
{
public:
    NotifPopupManager();
    ~NotifPopupManager() override;

    // Loads the pop-up frame of the "notifpopup" description; without one
    // the manager stays idle and requests are dropped.
    void Start();
    // Destroys the open pop-ups (no animation, no action); requests still
    // queued make no window afterwards.
    void Stop();

    void AddWindow(const TString<wchar_t>& message, bool autoClose, const TString<wchar_t>& actionLabel,
                   const TString<wchar_t>& sequence, const TString<wchar_t>& transition,
                   IStateParameterPtr parameter, bool skipIfCurrent);
    void AddWindowWithDescriptor(const TString<wchar_t>& descriptor,
                                 Toolkit::smart_ptr<IDelegate, Toolkit::smart_ptr_policy> delegate, bool autoClose,
                                 const TString<wchar_t>& message);
    void AddWindowEvent(wxCommandEvent& event);
    // Restacks the others and closes the window (when listed).
    void RemoveWindow(WinNotifPopup* window);

    // The open pop-ups, in creation order (GUI thread).
    std::list<WinNotifPopup*> GetWindows();
    bool IsStarted() const { return !m_pDescriptor.IsNull(); }

    static const wxEventType EVT_ADD_WINDOW;
    static constexpr int SPACE_BETWEN_POP = 10;
    // How long an auto-closing pop-up stays without activity (10 s; tests
    // shorten it).
    static int s_nAutoCloseMs;
    // From the right edge and the bottom edge of the display.
    static constexpr int c_nRightMargin = 50;
    static constexpr int c_nBottomMargin = 100;

    static Toolkit::smart_ptr<NotifPopupManager, Toolkit::smart_ptr_policy>* s_pInstance;

    NotifPopupManager(const NotifPopupManager&) = delete;
    NotifPopupManager& operator=(const NotifPopupManager&) = delete;

private:
    std::list<WinNotifPopup*> m_lstWindows;
    Toolkit::Mutex m_lock;
    BaseCtrlDescriptorPtr m_pDescriptor;
    bool m_bStopped;

    wxDECLARE_EVENT_TABLE();
};

typedef Toolkit::smart_ptr<NotifPopupManager, Toolkit::smart_ptr_policy> NotifPopupManagerPtr;

} // namespace UIKit
