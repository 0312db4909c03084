// UIBrowser::ThumbTiny: the browser's button in the dashboard's toolbar,
// the home button. It acts on the press (the release does nothing):
// pushes itself in the toolbar and posts its click to its parent, which
// goes home; it stays drawn pressed while the toolbar has it pushed. Only
// its images are drawn, no caption. GUI thread; a child window owned by
// the toolbar.
#pragma once

#include "UI/toolkit/controls/ToolbarPushButton.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace UIBrowser {

class ThumbTiny : public UIKit::ToolbarPushButton
{
public:
    ThumbTiny(wxWindow* parent, int id, const wxRect& bounds);
    ~ThumbTiny() override;
};

class ThumbTinyGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, ThumbTiny>
{
};

} // namespace UIBrowser
