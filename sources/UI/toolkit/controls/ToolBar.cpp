// The toolbar: items from the descriptor and the plug-ins, the row's
// layout with its spacers, and the pushed button. GUI thread.
#include "UI/toolkit/controls/ToolBar.h"

#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

#include <algorithm>

namespace UIKit {

// The numbers are handed out at run time, so they can be compared but not used as case labels or
// stored.
const wxEventType ToolBar::EVT_PUSH_BUTTON = wxNewEventType();
const wxEventType ToolBar::EVT_RAISE_BUTTON = wxNewEventType();

ToolBar::ToolBar(wxWindow* parent, int id, const wxRect& bounds)
    : PanelCtrl(parent, id, bounds, wxBORDER_NONE), m_ItemLock(false), m_nPushedId(0)
{
}

ToolBar::~ToolBar() {}

bool ToolBar::Enable(bool enable)
{
    // Goes straight to Control, past any Enable that PanelCtrl may have.
    return Control::Enable(enable);
}

bool ToolBar::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    PanelCtrl::LoadDescriptor(descriptor);
    // Items are gathered after the base load, from the child windows present then; their order
    // becomes the order in the row. Children that are not buttons stay on the panel but take no
    // part in the layout.
    for (wxWindow* child : GetChildren())
        if (ButtonCtrl* button = dynamic_cast<ButtonCtrl*>(child))
            m_vecItems.push_back(button);
    ArrangeItems();
    return true;
}

bool ToolBar::AutoHide() const
{
    Toolkit::smart_ptr<ToolbarCtrlDescriptor> toolbar = m_pDescriptor.DynamicCast<ToolbarCtrlDescriptor>();
    return toolbar && toolbar->m_autoHide;
}

// Items sit at the top padding, one after the other from the left padding;
// the spacers share what the other items leave of the width, none of them
// narrower than nothing.
void ToolBar::ArrangeItems()
{
    Toolkit::MutexLocker lock(m_ItemLock);
    const int width = GetSize().x;
    int fixed = 0;
    int spacers = 0;
    for (ButtonCtrl* item : m_vecItems) {
        // Hidden items take no room, here and in the second pass, so both passes must skip the
        // same ones.
        if (!item || !item->IsShown())
            continue;
        if (item->GetId() == c_nSpacerId)
            ++spacers;
        else
            fixed += item->GetWidth();
    }
    int left = 0, right = 0, top = 0;
    if (const BaseCtrlDescriptorPtr& d = m_pDescriptor) {
        // Padding is written top, left, right, bottom.
        top = d->m_padding.x;
        left = d->m_padding.y;
        right = d->m_padding.width;
    }
    // With width 300, paddings of 10, 200 of fixed items and two spacers, each gets 40; three
    // spacers get 26 each and 2 pixels stay free at the right. The lower bound matters when the
    // items are too wide: a negative width would become huge in the unsigned cast below.
    const int spacerWidth = spacers ? std::max(0, width - left - right - fixed) / spacers : 0;
    int x = left;
    for (ButtonCtrl* item : m_vecItems) {
        if (!item || !item->IsShown())
            continue;
        // The spacer is sized before its width is read to advance x.
        if (item->GetId() == c_nSpacerId)
            item->SetWidth(static_cast<unsigned int>(spacerWidth));
        item->Move(x, top);
        x += item->GetWidth();
    }
}

ButtonCtrl* ToolBar::CreateItem(BaseCtrlDescriptorPtr descriptor)
{
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    if (!factory || !descriptor)
        return nullptr;
    Control* control = factory->CreateControl(descriptor, this, descriptor->m_id);
    if (!control)
        return nullptr;
    ButtonCtrl* button = dynamic_cast<ButtonCtrl*>(control);
    if (!button) {
        KX_LOG_ERROR("Toolbar item " << descriptor->m_name << " of class " << descriptor->m_class
                                     << " is not a button: not added");
        // The control was created as a child of the toolbar, so dropping the pointer alone would
        // leave it on the window without being in the list.
        control->Destroy();
    }
    return button;
}

bool ToolBar::AddItem(BaseCtrlDescriptorPtr descriptor)
{
    ButtonCtrl* button = CreateItem(descriptor);
    if (!button)
        return false;
    // The new button gets its place only at the next ArrangeItems, which the caller has to bring
    // about.
    m_vecItems.push_back(button);
    return true;
}

bool ToolBar::InsertItem(BaseCtrlDescriptorPtr descriptor, unsigned int beforeId)
{
    Toolkit::MutexLocker lock(m_ItemLock);
    std::vector<ButtonCtrl*>::iterator before =
        std::find_if(m_vecItems.begin(), m_vecItems.end(),
                     [beforeId](ButtonCtrl* item) { return item && item->GetId() == static_cast<int>(beforeId); });
    // AddItem takes no lock itself, so it can be called while this method holds it.
    if (before == m_vecItems.end())
        return AddItem(descriptor);
    // CreateItem does not change m_vecItems, so `before` is still valid for the insertion.
    ButtonCtrl* button = CreateItem(descriptor);
    if (!button)
        return false;
    m_vecItems.insert(before, button);
    return true;
}

bool ToolBar::ReplaceItem(BaseCtrlDescriptorPtr descriptor, unsigned int id)
{
    Toolkit::MutexLocker lock(m_ItemLock);
    std::vector<ButtonCtrl*>::iterator old = std::find_if(
        m_vecItems.begin(), m_vecItems.end(),
        [id](ButtonCtrl* item) { return item && item->GetId() == static_cast<int>(id); });
    if (old == m_vecItems.end())
        return false;
    // Made before the old button is destroyed, so a failure leaves the row as it was.
    ButtonCtrl* button = CreateItem(descriptor);
    if (!button)
        return false;
    (*old)->Destroy();
    *old = button;
    return true;
}

ButtonCtrl* ToolBar::FindItem(unsigned int id) const
{
    // Spacers share one id, so a lookup by that id reaches only the first of them.
    for (ButtonCtrl* item : m_vecItems)
        if (item && item->GetId() == static_cast<int>(id))
            return item;
    return nullptr;
}

bool ToolBar::ShowItem(unsigned int id, bool show)
{
    ButtonCtrl* item = FindItem(id);
    if (!item)
        return false;
    item->Show(show);
    // A shown or hidden item changes the room left for the spacers and the place of those after
    // it.
    ArrangeItems();
    return true;
}

bool ToolBar::EnableItem(unsigned int id, bool enable)
{
    ButtonCtrl* item = FindItem(id);
    if (!item)
        return false;
    item->Enable(enable);
    return true;
}

void ToolBar::RemoveAllItems()
{
    Toolkit::MutexLocker lock(m_ItemLock);
    for (ButtonCtrl* item : m_vecItems)
        if (item)
            item->Destroy();
    // Emptied under the same lock, so the list keeps no pointers to destroyed buttons.
    m_vecItems.clear();
}

void ToolBar::OnSize(wxSizeEvent& event)
{
    ArrangeItems();
}

void ToolBar::OnSetFocus(wxFocusEvent& event)
{
    // Passes the focus to the first enabled item, spacers aside, that takes it from the keyboard;
    // when there is none the focus is not moved.
    for (ButtonCtrl* item : m_vecItems) {
        if (!item || item->GetId() == c_nSpacerId || !item->IsEnabled())
            continue;
        if (item->AcceptsFocusFromKeyboard()) {
            item->SetFocus();
            return;
        }
    }
}

void ToolBar::PostTo(int id, wxEventType type)
{
    if (ButtonCtrl* button = dynamic_cast<ButtonCtrl*>(FindWindow(id))) {
        wxCommandEvent event(type, 0);
        // The event is queued as a copy, so the local one may go out of scope; the button handles
        // it later, when m_nPushedId already holds the new id.
        button->GetEventHandler()->AddPendingEvent(event);
    }
}

void ToolBar::PushButton(int id, bool raisePrevious)
{
    if (id == m_nPushedId)
        return;
    // An id of 0 stands for no pushed button. Going from 3 to 5 with raisePrevious queues the
    // raise for 3, then the push for 5.
    if (raisePrevious && m_nPushedId != 0)
        PostTo(m_nPushedId, EVT_RAISE_BUTTON);
    // Stored whether or not a button with that id is found.
    m_nPushedId = id;
    PostTo(id, EVT_PUSH_BUTTON);
}

} // namespace UIKit
