#include "UI/toolkit/popups/NotifPopupManager.h"

#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/popups/WinNotifPopup.h"

#include <wx/display.h>

#include <algorithm>
#include <vector>

namespace UIKit {

Toolkit::smart_ptr<NotifPopupManager, Toolkit::smart_ptr_policy>* NotifPopupManager::s_pInstance = nullptr;

const wxEventType NotifPopupManager::EVT_ADD_WINDOW = wxNewEventType();
int NotifPopupManager::s_nAutoCloseMs = 10000;

wxBEGIN_EVENT_TABLE(NotifPopupManager, wxEvtHandler)
    wx__DECLARE_EVT1(NotifPopupManager::EVT_ADD_WINDOW, wxID_ANY,
                     wxCommandEventHandler(NotifPopupManager::AddWindowEvent))
wxEND_EVENT_TABLE()

AddPopupEvent::AddPopupEvent(wxEventType type)
    : wxCommandEvent(type, 0), m_bAutoClose(false), m_bSkipIfCurrent(false)
{
}

AddPopupEvent::~AddPopupEvent() {}

wxEvent* AddPopupEvent::Clone() const
{
    AddPopupEvent* copy = new AddPopupEvent(GetEventType());
    copy->m_strMessage = m_strMessage;
    copy->m_bAutoClose = m_bAutoClose;
    copy->m_strActionLabel = m_strActionLabel;
    copy->m_strSequence = m_strSequence;
    copy->m_strTransition = m_strTransition;
    copy->m_pParameter = m_pParameter;
    copy->m_bSkipIfCurrent = m_bSkipIfCurrent;
    copy->m_strDescriptor = m_strDescriptor;
    copy->m_pDelegate = m_pDelegate;
    return copy;
}

NotifPopupManager::NotifPopupManager() : m_lock(false), m_bStopped(false)
{
    AddListener(this);
}

NotifPopupManager::~NotifPopupManager()
{
    RemoveListener(this);
}

namespace {

Toolkit::smart_ptr<XMLNode> FindPopupFrame(XMLLoader& loader)
{
    return loader.GetNode("Control", "class", "UIKit::FrameCtrl");
}

} // namespace

void NotifPopupManager::Start()
{
    XMLLoader loader;
    if (!loader.LoadFromAppearance(L"notifpopup"))
        return;
    Toolkit::smart_ptr<XMLNode> node = FindPopupFrame(loader);
    if (node.IsNull()) {
        std::vector<Toolkit::smart_ptr<XMLNode>> templates;
        loader.GetNodes(templates, "Templates");
        if (!templates.empty()) {
            XMLLoader inner(templates.front());
            node = FindPopupFrame(inner);
        }
    }
    if (!node.IsNull())
        m_pDescriptor = BaseCtrlDescriptorPtr(new FrameCtrlDescriptor(node));
}

// Destroy, not delete: a pop-up may be inside one of its own handlers or
// have events queued.
void NotifPopupManager::Stop()
{
    Toolkit::MutexLocker lock(m_lock);
    m_bStopped = true;
    std::list<WinNotifPopup*> windows;
    windows.swap(m_lstWindows);
    for (WinNotifPopup* window : windows)
        window->Destroy();
}

void NotifPopupManager::AddWindow(const TString<wchar_t>& message, bool autoClose, const TString<wchar_t>& actionLabel,
                                  const TString<wchar_t>& sequence, const TString<wchar_t>& transition,
                                  IStateParameterPtr parameter, bool skipIfCurrent)
{
    if (m_pDescriptor.IsNull())
        return;
    AddPopupEvent event(EVT_ADD_WINDOW);
    event.m_strMessage = message;
    event.m_bAutoClose = autoClose;
    event.m_strActionLabel = actionLabel;
    event.m_strSequence = sequence;
    event.m_strTransition = transition;
    event.m_pParameter = parameter;
    event.m_bSkipIfCurrent = skipIfCurrent;
    DispatchEvent(event);
}

void NotifPopupManager::AddWindowWithDescriptor(const TString<wchar_t>& descriptor,
                                                Toolkit::smart_ptr<IDelegate, Toolkit::smart_ptr_policy> delegate,
                                                bool autoClose, const TString<wchar_t>& message)
{
    if (m_pDescriptor.IsNull())
        return;
    AddPopupEvent event(EVT_ADD_WINDOW);
    event.m_strMessage = message;
    event.m_bAutoClose = autoClose;
    event.m_strDescriptor = descriptor;
    event.m_pDelegate = delegate;
    DispatchEvent(event);
}

// Placed at the bottom right of display 0, above the open ones.
void NotifPopupManager::AddWindowEvent(wxCommandEvent& event)
{
    AddPopupEvent* request = dynamic_cast<AddPopupEvent*>(&event);
    Toolkit::MutexLocker lock(m_lock);
    if (!request || m_bStopped || m_pDescriptor.IsNull() || wxDisplay::GetCount() == 0)
        return;
    const wxRect display = wxDisplay(0u).GetGeometry();
    const wxRect bounds = m_pDescriptor->m_bounds;
    const int x = display.GetWidth() - bounds.GetWidth() - c_nRightMargin;
    const int offset = static_cast<int>(m_lstWindows.size()) * (bounds.GetHeight() + SPACE_BETWEN_POP);
    const int timeout = request->m_bAutoClose ? s_nAutoCloseMs : 0;

    WinNotifPopup* window = new WinNotifPopup(wxRect(x, display.GetHeight(), 0, 0), timeout);
    window->LoadDescriptor(m_pDescriptor);
    window->SetMovable(false);
    window->SetCustomDescriptor(request->m_strDescriptor, request->m_pDelegate);
    window->Move(x, display.GetHeight());
    window->SetMessage(request->m_strMessage);
    window->SetAction(request->m_strActionLabel, request->m_strSequence, request->m_strTransition,
                      request->m_pParameter, request->m_bSkipIfCurrent);
    window->Show();
    window->StartFadeAnimation(x, display.GetHeight() - bounds.GetHeight() - c_nBottomMargin - offset);
    m_lstWindows.push_back(window);
}

void NotifPopupManager::RemoveWindow(WinNotifPopup* window)
{
    Toolkit::MutexLocker lock(m_lock);
    const size_t before = m_lstWindows.size();
    m_lstWindows.remove(window);
    const bool listed = m_lstWindows.size() != before;
    const int height = m_pDescriptor.IsNull() ? 0 : m_pDescriptor->m_bounds.GetHeight();
    if (listed) {
        for (WinNotifPopup* other : m_lstWindows)
            if (other->GetTargetY() < window->GetTargetY())
                other->StartMoveAnimation(other->GetTargetX(), other->GetTargetY() + height + SPACE_BETWEN_POP);
        window->StartEjectFadeAnimation();
    }
}

std::list<WinNotifPopup*> NotifPopupManager::GetWindows()
{
    Toolkit::MutexLocker lock(m_lock);
    return m_lstWindows;
}

} // namespace UIKit
