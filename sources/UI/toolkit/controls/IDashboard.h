// UIKit::IDashboard: the contract of the program's main frame, a skinned
// frame that holds the screens. The application shell implements the ten
// pure operations; the UI runtime and the plug-ins reach the dashboard
// through App::m_pDashboard only.
//
// Threads: the two flags are event objects and may be tested from any
// thread. SlideToScreen, DismissToScreen, ExecuteMainThread,
// CloseApplication, RequestUserAttention, ModalStateEnter and
// ModalStateLeave may be called from any thread (they post to the GUI
// thread and never wait for it); the rest belongs to the GUI thread.
#pragma once

#include "UI/toolkit/controls/FrameCtrl.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace UIKit {

class IDelegate;
class IDataSource;
class ScreenCtrl;

// The slide animation of a navigation call, passed through unchanged to
// the dashboard, which interprets it (1 the settings panel opens, 3 a
// screen slides in, 4 a screen is left).
typedef int Animation;

class KX_EXPORT IDashboard : public FrameCtrl
{
public:
    // No parent, the application's name as title, id -1, the frame style
    // c_lStyle; both flags clear.
    explicit IDashboard(const wxRect& rect);
    virtual ~IDashboard();

    // Shows the named screen (on the GUI thread at once, from another
    // thread later); nothing once closing. True.
    virtual bool SlideToScreen(const TString<wchar_t>& name, Animation animation, IDelegate* delegate,
                               IDataSource* dataSource) = 0;
    virtual bool DismissToScreen(const TString<wchar_t>& name, Animation animation) = 0;
    // Posts the program and its arguments; the dashboard starts it on the
    // GUI thread as a process, from the vector as it stands (no shell, no
    // splitting). Returns at once. The programs opened so open what the
    // user asked for: one not found or ending in failure is logged and
    // told on the common error screen.
    virtual void ExecuteMainThread(const std::vector<TString<wchar_t>>& arguments) = 0;
    virtual void CloseApplication() = 0;
    virtual void RequestUserAttention() = 0;
    virtual void ShowOnTop() = 0;
    virtual bool RequestEulaIfNeed() = 0;
    virtual void ModalStateEnter() = 0;
    virtual void ModalStateLeave() = 0;
    virtual void MinimizeAtStartup() = 0;

    wxWindow* GetControlPlaceholder() const { return m_pControlPlaceholder; }
    ScreenCtrl* GetCurrentRunningScreen() const { return m_pCurrentScreen; }
    bool IsClosing();
    // While the dashboard is in its modal state and not closing: on the GUI
    // thread dispatches pending events in 20 ms steps, on another thread
    // only waits. Returns IsClosing().
    bool WaitAndDispatch();

    // Caption, simple border, clip children, close box, system menu,
    // minimise box, shaped frame.
    static constexpr long c_lStyle = 0x22401C10;
    // One step of WaitAndDispatch.
    static constexpr unsigned int c_uModalStepMs = 20;

protected:
    Toolkit::smart_ptr<Toolkit::EventObject> m_pClosingEvent;
    Toolkit::smart_ptr<Toolkit::EventObject> m_pModalEvent;
    wxWindow* m_pControlPlaceholder;
    ScreenCtrl* m_pCurrentScreen;
};

} // namespace UIKit
