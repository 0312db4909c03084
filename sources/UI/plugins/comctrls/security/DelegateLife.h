// How a screen learns that the delegate it was handed has ended. A code
// delegate lives as long as the state or operation that made it, and that
// can end while its screen still shows (the device withdraws its request,
// the settings operation gives up); screens hold plain delegate pointers,
// so each code delegate carries a DelegateLife that it ends in its
// destructor, and the screen follows it through a DelegateWatch: before
// it calls the delegate it asks whether it has ended, and it is told by a
// posted EVT_DELEGATE_ENDED so that it can leave at once.
//
// Threads: End from any thread (the delegate dies where its state or
// operation does); Follow, Ended and the handler of the posted event on
// the GUI thread. The life's lock guards the ended flag and the watchers;
// a watcher unregisters under it before it goes, so End never posts to a
// destroyed screen.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <wx/event.h>

#include <set>

namespace UICommonCtrls {

// Posted to the watching screens when their delegate ends.
extern const wxEventType EVT_DELEGATE_ENDED;

class DelegateLife
{
public:
    DelegateLife();

    // The delegate goes: marks the life ended and posts EVT_DELEGATE_ENDED
    // to every watcher. Any thread.
    void End();
    bool Ended() const;
    void AddWatcher(wxEvtHandler* screen);
    void RemoveWatcher(wxEvtHandler* screen);

private:
    mutable Toolkit::Mutex m_mutex;
    bool m_bEnded;
    std::set<wxEvtHandler*> m_setWatchers;
};

typedef Toolkit::smart_ptr<DelegateLife, Toolkit::smart_ptr_policy> DelegateLifePtr;

// Implemented by the delegates whose end a screen must see.
class EndingDelegate
{
public:
    EndingDelegate();
    // Ends the life: the delegate is going.
    virtual ~EndingDelegate();
    const DelegateLifePtr& GetLife() const { return m_pLife; }

private:
    DelegateLifePtr m_pLife;
};

// A screen's view of its current delegate's life. GUI thread.
class DelegateWatch
{
public:
    explicit DelegateWatch(wxEvtHandler* screen);
    ~DelegateWatch();

    // Follows the delegate's life when it has one; forgets the one before.
    void Follow(UIKit::IDelegate* delegate);
    // True when the followed delegate has ended.
    bool Ended() const;

    DelegateWatch(const DelegateWatch&) = delete;
    DelegateWatch& operator=(const DelegateWatch&) = delete;

private:
    wxEvtHandler* m_pScreen;
    DelegateLifePtr m_pLife;
};

} // namespace UICommonCtrls
