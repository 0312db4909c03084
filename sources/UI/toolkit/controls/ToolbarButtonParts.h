// What the plug-ins' toolbar buttons share: their drawing (images: the
// disabled one alone, else pressed, over or normal, with the selected one
// laid over; the button's label goes over them) and their press (pushed in
// the dashboard's toolbar, the click posted to the parent). Stateless
// helpers; GUI thread.
#pragma once

#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "toolkit/core/Export.h"

#include <wx/dc.h>
#include <wx/window.h>

namespace UIKit {

struct ToolbarButtonState
{
    bool enabled;
    bool pushed;
    bool inside;
    bool selected;
};

// Each image at the button's origin; a missing image is not drawn, a
// missing disabled image draws the button as enabled.
KX_EXPORT void DrawToolbarButton(wxDC& dc, const ButtonCtrlDescriptor& descriptor, const wxSize& size,
                                 const ToolbarButtonState& state);
// Pushes `button` in the dashboard's toolbar of id `toolbarId` (none:
// nothing) and posts its click to its parent, which decides what follows.
KX_EXPORT void PressToolbarButton(wxWindow& button, int toolbarId);

} // namespace UIKit
