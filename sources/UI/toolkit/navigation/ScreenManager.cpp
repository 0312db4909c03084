/*
 * Looks a screen up in a map of weak references and, when it is not there, has the control factory
 * make it inside the dashboard's placeholder and files the result.
 */
#include "UI/toolkit/navigation/ScreenManager.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

Toolkit::smart_ptr<ScreenManager, Toolkit::smart_ptr_policy>* ScreenManager::s_pInstance = nullptr;

ScreenManager::ScreenManager() {}

ScreenManager::~ScreenManager() {}

ScreenCtrl* ScreenManager::Get(const TString<wchar_t>& name)
{
    std::map<TString<wchar_t>, wxWeakRef<ScreenCtrl>>::iterator found = m_mapScreens.find(name);
    if (found != m_mapScreens.end()) {
        // The weak reference turns null once its window is destroyed; the dead entry is then
        // erased and the screen made anew below.
        if (found->second)
            return found->second.get();
        m_mapScreens.erase(found);
    }
    IDashboard* dashboard = App::m_pDashboard;
    wxWindow* placeholder = dashboard ? dashboard->GetControlPlaceholder() : nullptr;
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    if (!placeholder || !factory)
        return nullptr;
    ScreenCtrl* screen = factory->CreateControl<ScreenCtrl>(name, placeholder, -1);
    if (screen)
        m_mapScreens[name] = screen;
    return screen;
}

} // namespace UIKit
