#include "UI/toolkit/controls/AppController.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/controls/wxSkinFrameBase.h"
#include "toolkit/core/Guarded.h"

namespace UIKit {

Toolkit::smart_ptr<AppController>* AppController::s_pInstance = nullptr;

AppController::AppController() : m_lock(false) {}

AppController::~AppController() {}

void AppController::AddListener(AppEventPtr listener)
{
    Toolkit::MutexLocker lock(m_lock);
    m_listeners.push_back(listener);
}

void AppController::RemoveListener(AppEventPtr listener)
{
    Toolkit::MutexLocker lock(m_lock);
    for (std::vector<AppEventPtr>::iterator it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        if (it->get() == listener.get()) {
            m_listeners.erase(it);
            return;
        }
    }
}

void AppController::DispatchAppStopping()
{
    Toolkit::MutexLocker lock(m_lock);
    for (size_t i = 0; i < m_listeners.size(); ++i)
        if (!m_listeners[i].IsNull())
            Toolkit::Guarded("OnAppStopping", [&] { m_listeners[i]->OnAppStopping(); });
}

bool AppController::DispatchAppRequestClose()
{
    Toolkit::MutexLocker lock(m_lock);
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        // A listener that throws (logged) does not keep the program open.
        bool agrees = true;
        if (!m_listeners[i].IsNull())
            Toolkit::Guarded("OnAppRequestClose", [&] { agrees = m_listeners[i]->OnAppRequestClose(); });
        if (!agrees)
            return false;
    }
    return true;
}

void AppController::ShowCloseButton(bool show)
{
    Util::ShowWindow(App::m_pDashboard, wxSkinFrameBase::c_nCloseId, show, false);
}

} // namespace UIKit
