// UIKit::DeviceEventsButtonCtrl: a skinned button that may be enabled only
// while the selected device offers what it needs. It listens to the device
// controller's GUI events; each found, lost or updated device posts a
// re-evaluation to the button itself, run after the device event's
// handlers. The feature flag decides whether Enable(true) enables: derived
// buttons set it from DCControler::GetSelectedDevice and its features in
// OnEnableWithDeviceFeatures, then call Enable. The base class never sets
// it, so a plain one stays disabled.
// GUI thread; a child window owned by its parent. The device controller
// must outlive the button (it does: the module makes it first and drops it
// after the dashboard closed).
#pragma once

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "toolkit/core/Export.h"

#include <wx/event.h>

namespace UIKit {

// Asks a device-aware button to evaluate its enabled state again.
class KX_EXPORT EnableWithDeviceFeaturesEvent : public wxCommandEvent
{
public:
    EnableWithDeviceFeaturesEvent();
    ~EnableWithDeviceFeaturesEvent() override;
    wxEvent* Clone() const override;

    static const wxEventType EVT_DEVICEFEATURES_CHANGED;
};

class KX_EXPORT DeviceEventsButtonCtrl : public ButtonCtrl
{
public:
    DeviceEventsButtonCtrl(wxWindow* parent, int id, const wxRect& rect);
    ~DeviceEventsButtonCtrl() override;

    // Enables only with the feature flag set; Enable(false) always disables.
    bool Enable(bool enable = true) override;
    // Loads the button, then posts the first evaluation; true.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;

    virtual void OnEnableWithDeviceFeatures(wxCommandEvent& event);
    virtual void OnDeviceFound(wxCommandEvent& event);
    virtual void OnDeviceLost(wxCommandEvent& event);
    virtual void OnDeviceUpdated(wxCommandEvent& event);
    virtual void OnDeviceInfo(wxCommandEvent& event);

protected:
    void PostEvaluation();

    bool m_bFeatureFlag;

private:
    void OnEnableEvent(wxCommandEvent& event) { OnEnableWithDeviceFeatures(event); }
    void OnFoundEvent(wxCommandEvent& event) { OnDeviceFound(event); }
    void OnLostEvent(wxCommandEvent& event) { OnDeviceLost(event); }
    void OnUpdatedEvent(wxCommandEvent& event) { OnDeviceUpdated(event); }
    void OnInfoEvent(wxCommandEvent& event) { OnDeviceInfo(event); }

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
