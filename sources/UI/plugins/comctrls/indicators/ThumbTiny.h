// UICommonCtrls::ThumbTiny: the plug-in's button in the dashboard's main
// toolbar. It acts on the press (the release does nothing): pushes itself
// in the toolbar and sends its click to its parent; it stays drawn pressed
// while the toolbar has it pushed. Its images are drawn, then its label.
// GUI thread; a child window owned by the toolbar.
#pragma once

#include "UI/toolkit/controls/ToolbarPushButton.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace UICommonCtrls {

class ThumbTiny : public UIKit::ToolbarPushButton
{
public:
    ThumbTiny(wxWindow* parent, int id, const wxRect& bounds);
    ~ThumbTiny() override;
};

class ThumbTinyGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, ThumbTiny>
{
};

} // namespace UICommonCtrls
