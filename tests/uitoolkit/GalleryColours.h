// The colours of the sample pack's gallery graphics, as
// data/packs/make-sample-graphics.py draws them: one per skin state,
// nine-slice part and strip frame.
#pragma once

#include <wx/colour.h>

namespace gallery {

// Frame skin (nine-slice, margins 8, corners cut by 3 magenta pixels).
const wxColour FrameTopLeft(200, 40, 40), FrameTopRight(40, 200, 40), FrameBottomLeft(40, 40, 200),
    FrameBottomRight(200, 200, 40), FrameTop(90, 90, 96), FrameMiddle(30, 60, 90);
// Nine-slice panel (12 x 12, margins 4).
const wxColour NineTopLeft(250, 10, 10), NineTop(120, 20, 20), NineTopRight(10, 250, 10), NineLeft(20, 120, 20),
    NineMiddle(240, 240, 240), NineRight(20, 20, 120), NineBottomLeft(10, 10, 250), NineBottom(120, 120, 20),
    NineBottomRight(250, 250, 10);
// Panel skins.
const wxColour PanelNormal(60, 110, 60), PanelDisabled(110, 110, 110), PanelSelected(60, 60, 150),
    PanelBase(0, 0, 200), PanelDeep(150, 70, 20), PanelDeeper(170, 90, 30), PanelDeepest(190, 110, 40),
    PanelText(16, 16, 24);
// Colours written in the description itself.
const wxColour Opaque(250, 200, 0), Black(0, 0, 0);
// Progress.
const wxColour ProgressBack(24, 24, 24), ProgressFore(0, 160, 220);
const wxColour ProgressFrames[] = {{255, 128, 0}, {255, 0, 128}, {128, 255, 0}, {0, 255, 128}, {128, 0, 255}};
// The busy animation's four frames.
const wxColour BusyFrames[] = {{230, 30, 130}, {30, 130, 230}, {130, 230, 30}, {230, 130, 30}};

// Buttons, states box, toolbar, pickers and edit text.
const wxColour ButtonEnabled(70, 140, 200), ButtonDisabled(140, 140, 150), ButtonOver(100, 180, 240),
    ButtonPressed(110, 170, 220), ButtonSelected(200, 120, 60);
const wxColour CheckActive(40, 220, 90), CheckInactive(220, 60, 60), CheckUnknown(220, 220, 60), CheckBack(50, 50, 70);
const wxColour ToolBack(90, 60, 120), ToolEnabled(120, 200, 120), ToolOver(160, 230, 160), ToolPressed(60, 140, 60),
    ToolSelected(230, 200, 120), ToolSpacer(70, 40, 90);
const wxColour ArrowEnabled(240, 160, 200), ArrowDisabled(120, 80, 100), ArrowOver(255, 190, 220),
    ArrowPressed(180, 100, 140);
const wxColour MonthBack(40, 90, 110), NumberBack(110, 40, 90), EditBack(200, 220, 120);

} // namespace gallery
