#include "UI/plugins/comctrls/security/DelegateLife.h"

namespace UICommonCtrls {

const wxEventType EVT_DELEGATE_ENDED = wxNewEventType();

DelegateLife::DelegateLife() : m_mutex(false), m_bEnded(false) {}

void DelegateLife::End()
{
    Toolkit::MutexLocker lock(m_mutex);
    m_bEnded = true;
    for (wxEvtHandler* screen : m_setWatchers) {
        wxCommandEvent ended(EVT_DELEGATE_ENDED, 0);
        screen->AddPendingEvent(ended);
    }
}

bool DelegateLife::Ended() const
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_bEnded;
}

void DelegateLife::AddWatcher(wxEvtHandler* screen)
{
    Toolkit::MutexLocker lock(m_mutex);
    m_setWatchers.insert(screen);
}

void DelegateLife::RemoveWatcher(wxEvtHandler* screen)
{
    Toolkit::MutexLocker lock(m_mutex);
    m_setWatchers.erase(screen);
}

EndingDelegate::EndingDelegate() : m_pLife(new DelegateLife) {}

EndingDelegate::~EndingDelegate()
{
    m_pLife->End();
}

DelegateWatch::DelegateWatch(wxEvtHandler* screen) : m_pScreen(screen) {}

DelegateWatch::~DelegateWatch()
{
    Follow(nullptr);
}

void DelegateWatch::Follow(UIKit::IDelegate* delegate)
{
    EndingDelegate* ending = dynamic_cast<EndingDelegate*>(delegate);
    DelegateLifePtr life = ending ? ending->GetLife() : DelegateLifePtr();
    if (life.get() == m_pLife.get())
        return;
    if (m_pLife)
        m_pLife->RemoveWatcher(m_pScreen);
    m_pLife = life;
    if (m_pLife)
        m_pLife->AddWatcher(m_pScreen);
}

bool DelegateWatch::Ended() const
{
    return m_pLife && m_pLife->Ended();
}

} // namespace UICommonCtrls
