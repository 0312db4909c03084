// What the connect plug-in's classes share: texts of the pack in use, the
// dashboard and whether it is closing, and the shared thread pool. Header
// only; any thread unless a function says otherwise.
#pragma once

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/TString.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/ThreadPool.h"

#include <wx/app.h>

#include <functional>

namespace Wifi3GConnect {

// The text of a string-table key in the culture in use, or its stand-in in
// a pack made before the key; empty without an appearance.
inline TString<wchar_t> Text(const TString<char>& key)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance ? UIKit::TextWithFallback(*appearance, key) : TString<wchar_t>();
}

// Null until the dashboard exists.
inline UIKit::IDashboard* Dashboard()
{
    return UIKit::App::m_pDashboard;
}

// False without a dashboard.
inline bool IsClosing()
{
    UIKit::IDashboard* dashboard = Dashboard();
    return dashboard != nullptr && dashboard->IsClosing();
}

// Queued first on the shared pool; false without a pool.
inline bool QueueOnPool(const Toolkit::BackgroundOperationPtr& operation)
{
    Toolkit::smart_ptr<Toolkit::ThreadPool> pool = Toolkit::Instance<Toolkit::ThreadPool>();
    if (!pool)
        return false;
    pool->AddOperation(operation, true);
    return true;
}

// Runs `work` on the GUI thread: at once when called there, otherwise
// queued on its event loop; at once without an application object, which
// nothing would ever run it on. `what` names it in the log if it throws.
inline void RunOnGuiThread(const char* what, std::function<void()> work)
{
    if (Toolkit::Thread::IsMainThread() || !wxAppConsole::GetInstance()) {
        Toolkit::Guarded(what, work);
        return;
    }
    wxAppConsole::GetInstance()->CallAfter([what, work] { Toolkit::Guarded(what, work); });
}

} // namespace Wifi3GConnect
