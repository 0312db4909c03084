// Wifi3GConnect::FeaturedButtonCtrl: a skinned button enabled only while
// the connect plug-in has something to offer: the selected modem has a
// data-connection port, or the network choice knows a network. Base of the
// thumbnail and the toolbar button. Re-evaluated on loading, on every
// device found, lost or updated and on every network change.
// GUI thread; a child window owned by its parent, registered with the
// VoravEzivazo controller's dispatcher for its whole life.
#pragma once

#include "UI/plugins/wifi3gconnect/ViewRegistration.h"
#include "UI/toolkit/device/DeviceEventsButtonCtrl.h"

namespace Wifi3GConnect {

class FeaturedButtonCtrl : public UIKit::DeviceEventsButtonCtrl
{
public:
    FeaturedButtonCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~FeaturedButtonCtrl() override;

    void OnEnableWithDeviceFeatures(wxCommandEvent& event) override;
    virtual void OnNetworkChanged(wxCommandEvent& event);
    // Nothing here.
    virtual void OnConnectionProgressEvent(wxCommandEvent& event);
    virtual void UpdateNetworkAvailable();
    // Enabled exactly when the device or a network offers a connection.
    void ManageFeatures();

    bool HasDeviceFeature() const { return m_bDeviceFeature; }
    bool IsNetworkAvailable() const { return m_bNetworkAvailable; }

    // The data-connection port feature.
    static constexpr unsigned int c_uDataFeature = 0x1;

protected:
    bool m_bDeviceFeature;
    bool m_bNetworkAvailable;

private:
    void OnNetworkChangedEvent(wxCommandEvent& event) { OnNetworkChanged(event); }
    void OnProgressEvent(wxCommandEvent& event) { OnConnectionProgressEvent(event); }

    ViewRegistration m_registration;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Wifi3GConnect
