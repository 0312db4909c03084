// The modem the dashboard shows, as every indicator reads it on each
// device event: asked of the device controller afresh and never kept
// between events. Empty without a controller or a selected device.
// Any thread (the controller guards its selection).
#pragma once

#include "UI/toolkit/device/DCControler.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {
namespace detail {

inline UIKit::DCControler::DevicePtr SelectedDevice()
{
    if (UIKit::DCControlerPtr controller = Toolkit::Instance<UIKit::DCControler>())
        return controller->GetSelectedDevice();
    return UIKit::DCControler::DevicePtr();
}

// Registers a window with the controller's dispatcher for the window's
// life; the dispatcher must not post to it once it is gone.
inline void ListenToDevices(wxEvtHandler* window, bool listen)
{
    UIKit::DCControlerPtr controller = Toolkit::Instance<UIKit::DCControler>();
    if (!controller)
        return;
    if (listen)
        controller->AddListener(window);
    else
        controller->RemoveListener(window);
}

} // namespace detail
} // namespace UICommonCtrls
