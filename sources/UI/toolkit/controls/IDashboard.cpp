#include "UI/toolkit/controls/IDashboard.h"

#include "UI/toolkit/controls/App.h"
#include "toolkit/core/Thread.h"

#include <wx/evtloop.h>

namespace UIKit {

namespace {

TString<wchar_t> ApplicationName()
{
    wxAppConsole* app = App::m_wxApp ? App::m_wxApp : wxAppConsole::GetInstance();
    return app ? TString<wchar_t>(app->GetAppDisplayName().ToStdWstring()) : TString<wchar_t>();
}

} // namespace

IDashboard::IDashboard(const wxRect& rect)
    : FrameCtrl(nullptr, ApplicationName(), -1, rect, c_lStyle),
      m_pClosingEvent(new Toolkit::EventObject(false, false)), m_pModalEvent(new Toolkit::EventObject(false, false)),
      m_pControlPlaceholder(nullptr), m_pCurrentScreen(nullptr)
{
}

IDashboard::~IDashboard() {}

bool IDashboard::IsClosing()
{
    return m_pClosingEvent->Wait(0);
}

bool IDashboard::WaitAndDispatch()
{
    // Each step blocks for up to one step on the event loop (or sleeps, off
    // the GUI thread): a set flag must not make the caller spin.
    while (m_pModalEvent->Wait(0) && !IsClosing()) {
        wxEventLoopBase* loop = Toolkit::Thread::IsMainThread() ? wxEventLoopBase::GetActive() : nullptr;
        if (!loop) {
            Toolkit::Thread::Sleep(c_uModalStepMs);
            continue;
        }
        loop->DispatchTimeout(c_uModalStepMs);
        while (loop->Pending())
            loop->Dispatch();
    }
    return IsClosing();
}

} // namespace UIKit
