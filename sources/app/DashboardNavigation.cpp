// The dashboard's navigation, modal state and main-thread execution: the
// requests of the contract, made on any thread, carried out on the GUI
// thread. A screen change is made at once when the GUI thread asks outside
// another change, else it travels through the dashboard's queue; once the
// close has begun, new and queued requests are dropped (their screens are
// being destroyed).
#include "app/Dashboard.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "app/DashboardEvents.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/UTF8.h"

#include <wx/app.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace UITandle {

namespace {

// The longest a screen change waits for the log's writer.
const unsigned int c_uLogFlushMs = 1000;

UIKit::ScreenCtrl* FindScreen(const TString<wchar_t>& name)
{
    Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>();
    return screens ? screens->Get(name) : nullptr;
}

// Whether `name` can be run: a path as it is, a bare name from PATH.
bool IsOnPath(const TString<wchar_t>& name)
{
    const std::string program = Toolkit::UTF8::ToUTF8(name).c_str();
    auto runnable = [](const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
    };
    if (program.empty())
        return false;
    if (program.find('/') != std::string::npos)
        return runnable(program);
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    size_t from = 0;
    for (;;) {
        const size_t end = folders.find(':', from);
        const std::string folder = folders.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (runnable((folder.empty() ? std::string(".") : folder) + "/" + program))
            return true;
        if (end == std::string::npos)
            return false;
        from = end + 1;
    }
}

// A program the dashboard started: its end is noticed on the GUI thread,
// and an end in failure is told by the dashboard that is there then.
class WatchedProgram : public wxProcess
{
public:
    explicit WatchedProgram(const std::vector<TString<wchar_t>>& arguments) : m_Arguments(arguments)
    {
        Running().insert(this);
    }
    void OnTerminate(int, int status) override
    {
        Running().erase(this);
        if (status != 0)
            if (Dashboard* dashboard = dynamic_cast<Dashboard*>(UIKit::App::m_pDashboard))
                dashboard->ReportProgramFailure(m_Arguments, false, status);
        delete this;
    }
    // Reachable until their end: one still running when the process ends
    // is not lost memory.
    static std::set<WatchedProgram*>& Running()
    {
        static std::set<WatchedProgram*>* running = new std::set<WatchedProgram*>;
        return *running;
    }

private:
    const std::vector<TString<wchar_t>> m_Arguments;
};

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
    // On disk before the screen is drawn: whoever sees the screen finds
    // its line, and with it when clicks are taken there again.
    Toolkit::ILogger::FlushInstance(c_uLogFlushMs);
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
    if (!IsOnPath(arguments[0])) {
        ReportProgramFailure(arguments, true, 0);
        return false;
    }
    std::vector<std::wstring> copies(arguments.begin(), arguments.end());
    std::vector<wchar_t*> argv;
    for (std::wstring& argument : copies)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    WatchedProgram* watched = new WatchedProgram(arguments);
    if (wxExecute(argv.data(), wxEXEC_ASYNC, watched) > 0)
        return true;
    // Not started: wxWidgets has no record of it and never ends it.
    WatchedProgram::Running().erase(watched);
    delete watched;
    ReportProgramFailure(arguments, false, -1);
    return false;
}

void Dashboard::ReportProgramFailure(const std::vector<TString<wchar_t>>& arguments, bool missing, int status)
{
    TString<wchar_t> target;
    for (size_t i = 1; i < arguments.size(); ++i)
        target += (i > 1 ? L" " : L"") + arguments[i];
    const TString<wchar_t> program = arguments.empty() ? TString<wchar_t>() : arguments[0];
    if (missing)
        KX_LOG_ERROR("Unable to open <" << target << "> : " << program << " was not found (package xdg-utils)");
    else
        KX_LOG_ERROR("Unable to open <" << target << "> : " << program << " ended with status " << status);
    if (IsClosing() || m_bCloseUnderWay)
        return;
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    if (!appearance)
        return;
    m_OpenFailure.SetTitleText(appearance->GetStr(TString<char>("LB_ERROR")));
    // The page on a line of its own: the user can open it by hand.
    TString<wchar_t> message =
        UIKit::TextWithFallback(*appearance, TString<char>(missing ? "LB_OPEN_NO_OPENER" : "LB_OPEN_FAILED"));
    if (!target.empty())
        message += L"\n" + target;
    m_OpenFailure.SetMessageText(message);
    SlideToScreen(L"UICommonCtrls::ErrorScreen", 3, &m_OpenFailure, nullptr);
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
