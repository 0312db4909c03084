/*
 * Keeps a button's enabled state in step with two flags, one for the selected device and one for
 * the known networks. Device events refresh both flags, network changes only the second, and
 * ManageFeatures then combines them. Both start true, until the first event evaluates them.
 */
#include "UI/plugins/wifi3gconnect/FeaturedButtonCtrl.h"

#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/plugins/wifi3gconnect/VoravEzivazoController.h"
#include "UI/toolkit/device/DCControler.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"

namespace Wifi3GConnect {

// The entries name private forwarders that call the virtual handlers, so a derived class changes
// the reaction by overriding, without a table of its own.
wxBEGIN_EVENT_TABLE(FeaturedButtonCtrl, UIKit::DeviceEventsButtonCtrl)
    wx__DECLARE_EVT1(NetworkChangedEvent::EVT_NETWORK_CHANGED, wxID_ANY,
                     wxCommandEventHandler(FeaturedButtonCtrl::OnNetworkChangedEvent))
    wx__DECLARE_EVT1(ConnectionProgressEvent::EVENT, wxID_ANY, wxCommandEventHandler(FeaturedButtonCtrl::OnProgressEvent))
wxEND_EVENT_TABLE()

FeaturedButtonCtrl::FeaturedButtonCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::DeviceEventsButtonCtrl(parent, id, bounds),
      m_bDeviceFeature(true),
      m_bNetworkAvailable(true),
      m_registration(this)
{
}

FeaturedButtonCtrl::~FeaturedButtonCtrl() {}

void FeaturedButtonCtrl::OnEnableWithDeviceFeatures(wxCommandEvent&)
{
    Devices::DevicePtr device;
    if (Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>())
        device = controller->GetSelectedDevice();
    // No selected device counts as no feature. Only the c_uDataFeature bit matters: features 0x5
    // pass, 0x4 do not.
    m_bDeviceFeature = device && (static_cast<unsigned int>(device->GetFeatures()) & c_uDataFeature) != 0;
    UpdateNetworkAvailable();
    ManageFeatures();
}

void FeaturedButtonCtrl::OnNetworkChanged(wxCommandEvent&)
{
    UpdateNetworkAvailable();
    ManageFeatures();
}

void FeaturedButtonCtrl::OnConnectionProgressEvent(wxCommandEvent&) {}

void FeaturedButtonCtrl::UpdateNetworkAvailable()
{
    VoravEzivazoControllerPtr controller = CurrentVoravEzivazoController();
    // Without a controller no network counts as available; otherwise one automatic, other Wi-Fi or
    // mobile network is enough.
    m_bNetworkAvailable = controller && (controller->GetAutoNetworkCount() != 0 ||
                                         controller->GetOtherWifiNetworkCount() != 0 ||
                                         controller->GetMobileNetwork());
}

void FeaturedButtonCtrl::ManageFeatures()
{
    m_bFeatureFlag = m_bDeviceFeature || m_bNetworkAvailable;
    Enable(m_bFeatureFlag);
}

} // namespace Wifi3GConnect
