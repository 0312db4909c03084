// UIKit::AppController (a singleton of the UI module): listeners told when
// the application stops and asked before it closes, and the dashboard's
// close button shown or hidden for the UI plug-ins.
//
// Any thread. The list's lock is held while listeners run, so a listener
// must not add or remove listeners from another thread meanwhile.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <vector>

namespace UIKit {

// Listeners are held as AppEvent and deleted through it.
class AppEvent
{
public:
    virtual ~AppEvent() {}
    // False refuses the close.
    virtual bool OnAppRequestClose() = 0;
    virtual void OnAppStopping() = 0;
};

typedef Toolkit::smart_ptr<AppEvent> AppEventPtr;

class KX_EXPORT AppController
{
public:
    AppController();
    ~AppController();

    // Appends, duplicates allowed.
    void AddListener(AppEventPtr listener);
    // Removes the first entry holding that object.
    void RemoveListener(AppEventPtr listener);
    void DispatchAppStopping();
    // False as soon as one listener refuses (the later ones are not
    // asked); true when all agree or there are none. A listener that
    // throws is logged and counts as agreeing.
    bool DispatchAppRequestClose();
    // Shows or hides the dashboard's close button (id 5201), not its
    // children; nothing without a dashboard or such a button. GUI thread.
    void ShowCloseButton(bool show);

    static Toolkit::smart_ptr<AppController>* s_pInstance;

    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

private:
    Toolkit::Mutex m_lock;
    std::vector<AppEventPtr> m_listeners;
};

} // namespace UIKit
