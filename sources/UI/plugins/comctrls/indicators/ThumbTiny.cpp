#include "UI/plugins/comctrls/indicators/ThumbTiny.h"

namespace UICommonCtrls {

ThumbTiny::ThumbTiny(wxWindow* parent, int id, const wxRect& bounds) : UIKit::ToolbarPushButton(parent, id, bounds) {}

ThumbTiny::~ThumbTiny() {}

} // namespace UICommonCtrls
