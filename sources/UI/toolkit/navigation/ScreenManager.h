// UIKit::ScreenManager: the dashboard's screens by the name of their
// description (a template's class name, "UISample::Screen"), exact and
// case-sensitive. A screen is made the first time it is asked for, from
// its template, inside the dashboard's screen placeholder, hidden and at
// its bounds; later requests give the same screen. The map does not own
// the screens (their parent, the placeholder, does) and forgets one that
// was destroyed with its placeholder; a name that gives no screen is not
// remembered, so a later request tries again.
//
// GUI thread only, no lock. The singleton is made by the UI toolkit's
// module.
#pragma once

#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/weakref.h>

#include <map>

namespace UIKit {

class KX_EXPORT ScreenManager
{
public:
    ScreenManager();
    ~ScreenManager();

    // The screen of that name; null when the dashboard has no placeholder
    // or the factory makes no screen of the name (the factory logs it).
    ScreenCtrl* Get(const TString<wchar_t>& name);

    static Toolkit::smart_ptr<ScreenManager, Toolkit::smart_ptr_policy>* s_pInstance;

    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

private:
    std::map<TString<wchar_t>, wxWeakRef<ScreenCtrl>> m_mapScreens;
};

} // namespace UIKit
