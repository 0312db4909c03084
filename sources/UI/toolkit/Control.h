// UIKit::Control: the base of every control a generator creates. A child
// window owned by its wxWidgets parent; the skinned behaviour comes with
// the control classes built on it.
#pragma once

#include "toolkit/core/Export.h"

#include <wx/window.h>

namespace UIKit {

class KX_EXPORT Control : public wxWindow
{
public:
    Control() {}
    Control(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0)
        : wxWindow(parent, id, pos, size, style)
    {
    }
    virtual ~Control() {}
};

} // namespace UIKit
