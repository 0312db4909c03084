/*
 * Paints a toolbar button's state images and turns a press into a toolbar push and a click.
 * Drawing asks the Appearance instance for each image at the button's size and treats an empty
 * result as a missing image, which drives the fallbacks. A press first pushes the button in the
 * toolbar, then queues the click, so the parent handles it after the calling mouse handler has
 * returned.
 */
#include "UI/toolkit/controls/ToolbarButtonParts.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

namespace {

ImageCtrlPtr Rendered(const ImageDescriptorPtr& image, const wxSize& size)
{
    if (Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>())
        return appearance->ImageCtrlWithIdentifier(image, size);
    return ImageCtrlPtr();
}

} // namespace

void DrawToolbarButton(wxDC& dc, const ButtonCtrlDescriptor& d, const wxSize& size, const ToolbarButtonState& state)
{
    if (!state.enabled) {
        if (ImageCtrlPtr disabled = Rendered(d.m_pImageDisabled, size)) {
            disabled->Draw(dc, wxPoint(0, 0));
            return;
        }
    }
    ImageCtrlPtr base;
    if (state.pushed)
        base = Rendered(d.m_pImagePressed, size);
    // Also reached when the button is pushed but has no pressed image: under the mouse it then
    // shows the over image, elsewhere the normal one.
    if (!base && state.inside)
        base = Rendered(d.m_pImageOver, size);
    if (!base)
        base = Rendered(d.m_pImageEnabled, size);
    if (base)
        base->Draw(dc, wxPoint(0, 0));
    if (state.selected) {
        if (ImageCtrlPtr selected = Rendered(d.m_pImageSelected, size))
            selected->Draw(dc, wxPoint(0, 0));
    }
}

void PressToolbarButton(wxWindow& button, int toolbarId)
{
    if (App::m_pDashboard) {
        if (auto* toolbar = dynamic_cast<ToolBar*>(App::m_pDashboard->FindWindow(toolbarId)))
            toolbar->PushButton(button.GetId(), true);
    }
    if (wxWindow* parent = button.GetParent()) {
        // AddPendingEvent queues a copy, so this local event may go out of scope before the parent
        // sees it.
        wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, button.GetId());
        click.SetEventObject(&button);
        parent->GetEventHandler()->AddPendingEvent(click);
    }
}

} // namespace UIKit
