/*
 * Keeps a button's enabled state in step with the devices the controller reports. The button
 * registers itself as a listener for its whole lifetime; found, lost and updated events make it
 * queue an event to itself, and handling that event calls Enable, where the feature flag has the
 * last word.
 */
#include "UI/toolkit/device/DeviceEventsButtonCtrl.h"

#include "UI/toolkit/device/DCControler.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

const wxEventType EnableWithDeviceFeaturesEvent::EVT_DEVICEFEATURES_CHANGED = wxNewEventType();

EnableWithDeviceFeaturesEvent::EnableWithDeviceFeaturesEvent() : wxCommandEvent(EVT_DEVICEFEATURES_CHANGED, 0) {}

EnableWithDeviceFeaturesEvent::~EnableWithDeviceFeaturesEvent() {}

wxEvent* EnableWithDeviceFeaturesEvent::Clone() const
{
    // The event carries no data, so a new one is a full copy; handlers must look up the device
    // state themselves when they run.
    return new EnableWithDeviceFeaturesEvent();
}

// The handlers go through private forwarders so that derived classes
// change the reaction by overriding the virtual ones.
wxBEGIN_EVENT_TABLE(DeviceEventsButtonCtrl, ButtonCtrl)
    wx__DECLARE_EVT1(DCControler::EVT_DEVICE_FOUND, wxID_ANY, wxCommandEventHandler(DeviceEventsButtonCtrl::OnFoundEvent))
    wx__DECLARE_EVT1(DCControler::EVT_DEVICE_LOST, wxID_ANY, wxCommandEventHandler(DeviceEventsButtonCtrl::OnLostEvent))
    wx__DECLARE_EVT1(DCControler::EVT_DEVICE_UPDATED, wxID_ANY,
                     wxCommandEventHandler(DeviceEventsButtonCtrl::OnUpdatedEvent))
    wx__DECLARE_EVT1(DCControler::EVT_DEVICE_INFO, wxID_ANY, wxCommandEventHandler(DeviceEventsButtonCtrl::OnInfoEvent))
    wx__DECLARE_EVT1(EnableWithDeviceFeaturesEvent::EVT_DEVICEFEATURES_CHANGED, wxID_ANY,
                     wxCommandEventHandler(DeviceEventsButtonCtrl::OnEnableEvent))
wxEND_EVENT_TABLE()

DeviceEventsButtonCtrl::DeviceEventsButtonCtrl(wxWindow* parent, int id, const wxRect& rect)
    : ButtonCtrl(parent, id, rect), m_bFeatureFlag(false)
{
    if (DCControlerPtr controller = Toolkit::Instance<DCControler>())
        controller->AddListener(this);
}

DeviceEventsButtonCtrl::~DeviceEventsButtonCtrl()
{
    // Undoes the constructor's registration, so that the controller does not go on posting to a
    // destroyed window.
    if (DCControlerPtr controller = Toolkit::Instance<DCControler>())
        controller->RemoveListener(this);
}

bool DeviceEventsButtonCtrl::Enable(bool enable)
{
    // With the flag false, Enable(true) reaches the base class as Enable(false).
    return ButtonCtrl::Enable(m_bFeatureFlag ? enable : false);
}

bool DeviceEventsButtonCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    ButtonCtrl::LoadDescriptor(descriptor);
    PostEvaluation();
    return true;
}

void DeviceEventsButtonCtrl::PostEvaluation()
{
    EnableWithDeviceFeaturesEvent event;
    // AddPendingEvent queues a clone, so the local event may go out of scope. Requests are not
    // merged: three device events cause three evaluations.
    AddPendingEvent(event);
}

void DeviceEventsButtonCtrl::OnEnableWithDeviceFeatures(wxCommandEvent&)
{
    // This is a request, not a result: with the flag false it disables the button. Overrides must
    // set the flag before they call Enable.
    Enable(true);
}

void DeviceEventsButtonCtrl::OnDeviceFound(wxCommandEvent&)
{
    PostEvaluation();
}

void DeviceEventsButtonCtrl::OnDeviceLost(wxCommandEvent&)
{
    PostEvaluation();
}

void DeviceEventsButtonCtrl::OnDeviceUpdated(wxCommandEvent&)
{
    PostEvaluation();
}

// Device info alone starts no evaluation; a derived button whose flag depends on it must override
// this.
void DeviceEventsButtonCtrl::OnDeviceInfo(wxCommandEvent&) {}

} // namespace UIKit
