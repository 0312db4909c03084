#include "UI/plugins/browser/ThumbTiny.h"

namespace UIBrowser {

ThumbTiny::ThumbTiny(wxWindow* parent, int id, const wxRect& bounds) : UIKit::ToolbarPushButton(parent, id, bounds) {}

ThumbTiny::~ThumbTiny() {}

} // namespace UIBrowser
