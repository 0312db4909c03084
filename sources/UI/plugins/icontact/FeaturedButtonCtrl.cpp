/*
 * Draws a toolbar button from its enabled, selected, pushed and mouse-over states, and acts on the
 * mouse press. A press sets m_pushed, repaints, pushes the toolbar's button and posts a click to
 * the parent. The toolbar's push and raise events set and clear the same flag, so the pushed look
 * lasts until a raise arrives.
 */
#include "UI/plugins/icontact/FeaturedButtonCtrl.h"

#include "UI/plugins/icontact/ContactTexts.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "contacts/PersistentContactAdapters.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

namespace {

const Detection::Features c_DevicePhonebook = 0x4;
const Detection::Features c_SimPhonebook = 0x2;

// Covers both a missing descriptor and an image that did not load; either sends DrawCustom on to
// the next state.
bool Usable(const UIKit::ImageDescriptorPtr& image)
{
    return image && image->m_image.IsOk();
}

} // namespace

wxBEGIN_EVENT_TABLE(FeaturedButtonCtrl, UIKit::DeviceEventsButtonCtrl)
    wx__DECLARE_EVT1(UIKit::ToolBar::EVT_PUSH_BUTTON, wxID_ANY, wxCommandEventHandler(FeaturedButtonCtrl::OnPushButton))
    wx__DECLARE_EVT1(UIKit::ToolBar::EVT_RAISE_BUTTON, wxID_ANY,
                     wxCommandEventHandler(FeaturedButtonCtrl::OnRaiseButton))
wxEND_EVENT_TABLE()

FeaturedButtonCtrl::FeaturedButtonCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::DeviceEventsButtonCtrl(parent, id, bounds), m_pushed(false)
{
}

FeaturedButtonCtrl::~FeaturedButtonCtrl() {}

void FeaturedButtonCtrl::OnEnableWithDeviceFeatures(wxCommandEvent&)
{
    bool flag = false;
    if (Devices::DevicePtr device = SelectedDevice()) {
        // Read under the device's own lock.
        const Detection::Features features = device->GetFeatures();
        // Either bit is enough: features 0x5 masked with 0x6 leave 0x4 and pass, while 0x1 leaves
        // 0 and the button is disabled without asking the registry.
        if (features & (c_DevicePhonebook | c_SimPhonebook)) {
            auto registry = Toolkit::Instance<Contacts::PersistentContactAdapters>();
            flag = registry && registry->HasAdapter(device);
        }
    }
    m_bFeatureFlag = flag;
    Enable(flag);
}

void FeaturedButtonCtrl::DrawCustom(wxDC& dc)
{
    const Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor>& d = ButtonDescriptor();
    if (!d)
        return;
    // The first state that applies and has its image.
    const UIKit::ImageDescriptorPtr* chosen = nullptr;
    // The order is the priority. A disabled button without a usable disabled image falls through
    // to the later tests, ending at the enabled image; when no image is usable nothing is drawn.
    if (!IsEnabled() && Usable(d->m_pImageDisabled))
        chosen = &d->m_pImageDisabled;
    else if (IsSelected() && Usable(d->m_pImageSelected))
        chosen = &d->m_pImageSelected;
    else if (m_pushed && Usable(d->m_pImagePressed))
        chosen = &d->m_pImagePressed;
    else if (IsInside() && Usable(d->m_pImageOver))
        chosen = &d->m_pImageOver;
    else if (Usable(d->m_pImageEnabled))
        chosen = &d->m_pImageEnabled;
    if (chosen)
        dc.DrawBitmap(wxBitmap((*chosen)->m_image), 0, 0, true);
}

void FeaturedButtonCtrl::Repaint()
{
    // The cached rendering holds the old state image.
    RefreshUpdate(true);
    // Paints at once instead of at the next paint event, so the pushed look shows before Click
    // goes on.
    wxWindow::Update();
}

void FeaturedButtonCtrl::Click()
{
    m_pushed = true;
    Repaint();
    if (UIKit::App::m_pDashboard)
        if (auto* toolbar = dynamic_cast<UIKit::ToolBar*>(UIKit::App::m_pDashboard->FindWindow(c_nMainToolbarId)))
            toolbar->PushButton(GetId(), true);
    // The parent opens the plug-in; -1 tells it the click came from here.
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
        click.SetInt(-1);
        click.SetEventObject(this);
        // Queued, not handled here: the parent acts after this mouse handler has returned, and the
        // queue holds its own copy of the local event.
        parent->GetEventHandler()->AddPendingEvent(click);
    }
}

void FeaturedButtonCtrl::OnLeftDown(wxMouseEvent&)
{
    Click();
}

// The click was already sent on the press; the empty override keeps the base class's release
// handling from running.
void FeaturedButtonCtrl::OnLeftUp(wxMouseEvent&) {}

void FeaturedButtonCtrl::OnPushButton(wxCommandEvent&)
{
    m_pushed = true;
    Repaint();
}

void FeaturedButtonCtrl::OnRaiseButton(wxCommandEvent&)
{
    m_pushed = false;
    Repaint();
}

} // namespace UIIContact
