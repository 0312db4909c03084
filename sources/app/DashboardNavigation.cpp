// The dashboard's navigation, modal state and main-thread execution: the
// requests of the contract, made on any thread, carried out on the GUI
// thread. A screen change is made at once when the GUI thread asks outside
// another change, else it travels through the dashboard's queue; once the
// close has begun, new and queued requests are dropped (their screens are
// being destroyed).
#include "app/Dashboard.h"

#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "app/DashboardEvents.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace UITandle {

namespace {

UIKit::ScreenCtrl* FindScreen(const TString<wchar_t>& name)
{
    Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>();
    return screens ? screens->Get(name) : nullptr;
}

} // namespace

bool Dashboard::SlideToScreen(const TString<wchar_t>& name, UIKit::Animation animation, UIKit::IDelegate* delegate,
                              UIKit::IDataSource* dataSource)
{
    if (IsClosing())
        return true;
    ActivateScreenEvent event(EVT_SLIDE_TO_SCREEN, name, animation, delegate, dataSource);
    if (Toolkit::Thread::IsMainThread() && !m_bInTransition) {
        SetWaitCursor();
        OnSlideToScreen(event);
    } else {
        AddPendingEvent(event);
    }
    return true;
}

bool Dashboard::DismissToScreen(const TString<wchar_t>& name, UIKit::Animation animation)
{
    if (IsClosing())
        return true;
    SetWaitCursor();
    ActivateScreenEvent event(EVT_DISMISS_TO_SCREEN, name, animation, nullptr, nullptr);
    if (Toolkit::Thread::IsMainThread() && !m_bInTransition)
        OnDismissToScreen(event);
    else
        AddPendingEvent(event);
    return true;
}

void Dashboard::InitScreenTransition()
{
    m_bInTransition = true;
    SetWaitCursor();
}

void Dashboard::FinishScreenTransition()
{
    RestorePreviousCursor();
    m_bInTransition = false;
}

void Dashboard::OnSlideToScreen(wxCommandEvent& event)
{
    // Queued before the close began: the screens are going.
    if (IsClosing() || m_bCloseUnderWay)
        return;
    const ActivateScreenEvent& request = static_cast<const ActivateScreenEvent&>(event);
    UIKit::ScreenCtrl* current = m_pCurrentScreen;
    UIKit::ScreenCtrl* target = BeginScreenChange(request.m_strScreen);
    if (!target)
        return;
    target->SetDelegate(request.m_pDelegate);
    target->SetDataSource(request.m_pDataSource);
    if (current) {
        // OK and Cancel of the delegate's defaults lead back here.
        target->GetDelegate()->SetReturnScreenName(m_strCurrentScreen);
        target->SetCallerScreen(m_strCurrentScreen);
    }
    target->SetNativeAnimation(0);
    FinishScreenChange(current, target, request.m_strScreen, false);
}

void Dashboard::OnDismissToScreen(wxCommandEvent& event)
{
    if (IsClosing() || m_bCloseUnderWay)
        return;
    const ActivateScreenEvent& request = static_cast<const ActivateScreenEvent&>(event);
    UIKit::ScreenCtrl* leaving = m_pCurrentScreen;
    UIKit::ScreenCtrl* target = BeginScreenChange(request.m_strScreen);
    if (!target)
        return;
    // The code behind the screen left may be gone by its next showing.
    if (leaving) {
        leaving->SetDelegate(nullptr);
        leaving->SetDataSource(nullptr);
    }
    FinishScreenChange(leaving, target, request.m_strScreen, true);
}

UIKit::ScreenCtrl* Dashboard::BeginScreenChange(const TString<wchar_t>& name)
{
    InitScreenTransition();
    UIKit::ScreenCtrl* current = m_pCurrentScreen;
    if (current)
        current->Enable(false);
    UIKit::ScreenCtrl* target = FindScreen(name);
    if (target && target != current)
        return target;
    if (current)
        current->Enable(true);
    FinishScreenTransition();
    return nullptr;
}

void Dashboard::FinishScreenChange(UIKit::ScreenCtrl* leaving, UIKit::ScreenCtrl* target,
                                   const TString<wchar_t>& name, bool currentFirst)
{
    if (currentFirst) {
        m_pCurrentScreen = target;
        m_strCurrentScreen = name;
    }
    target->ScreenSlideEnter();
    if (leaving)
        leaving->Show(false);
    target->Show(true);
    KX_LOG_INFO("Screen shown: " << name);
    // Raising a hidden frame maps it (GTK presents it): a reduced start,
    // whose home screen slides in too, must stay without a window.
    if (IsShown())
        Raise();
    if (leaving) {
        leaving->ScreenSlideLeave();
        leaving->Enable(true);
    }
    m_pCurrentScreen = target;
    m_strCurrentScreen = name;
    FinishScreenTransition();
    target->SetFocus();
}

void Dashboard::ModalStateEnter()
{
    m_pModalEvent->Signal();
    AddPendingEvent(ChangeModalStateEvent(EVT_CHANGE_MODAL_STATE));
}

void Dashboard::ModalStateLeave()
{
    m_pModalEvent->Reset();
    AddPendingEvent(ChangeModalStateEvent(EVT_CHANGE_MODAL_STATE));
}

void Dashboard::ExecuteMainThread(const std::vector<TString<wchar_t>>& arguments)
{
    AddPendingEvent(ExecuteMainThreadEvent(EVT_EXECUTE_ASYNC_MAINTHREAD, arguments));
}

void Dashboard::OnExecuteMainThread(wxCommandEvent& event)
{
    StartProgram(static_cast<const ExecuteMainThreadEvent&>(event).m_strCommand);
}

bool Dashboard::StartProgram(const std::vector<TString<wchar_t>>& arguments)
{
    if (arguments.empty())
        return false;
    std::vector<std::wstring> copies(arguments.begin(), arguments.end());
    std::vector<wchar_t*> argv;
    for (std::wstring& argument : copies)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_ASYNC) > 0;
}

void Dashboard::RequestUserAttention()
{
    AddPendingEvent(wxCommandEvent(EVT_REQUEST_USER_ATTENTION, -1));
}

void Dashboard::OnRequestUserAttention(wxCommandEvent&)
{
    if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
        if (wxTopLevelWindow* frame = dynamic_cast<wxTopLevelWindow*>(top))
            frame->RequestUserAttention(wxUSER_ATTENTION_ERROR);
}

} // namespace UITandle
