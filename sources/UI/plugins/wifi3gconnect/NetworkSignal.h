// Wifi3GConnect::NetworkSignal: one network's signal as one frame of a
// five-frame strip (0 weakest, also without a network, 4 strongest). The
// owner gives it a network key and a link quality; afterwards it follows
// that network's quality from the VoravEzivazo controller's updates.
// GUI thread; a child window owned by its parent, registered with the
// controller's dispatcher for its whole life.
#pragma once

#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"
#include "UI/plugins/wifi3gconnect/ViewRegistration.h"
#include "toolkit/core/TString.h"

namespace Wifi3GConnect {

class NetworkSignal : public UIKit::AnimatedCtrl
{
public:
    NetworkSignal(wxWindow* parent, int id, const wxRect& bounds);
    ~NetworkSignal() override;

    // Nothing when both equal what was given last (no redraw).
    void SetNetwork(const TString<wchar_t>& key, unsigned int linkQuality);
    void UpdateImage(unsigned int linkQuality);
    virtual void OnNetworkChanged(wxCommandEvent& event);

    const TString<wchar_t>& GetKey() const { return m_strKey; }

    // q * 5 / 100, at most 4.
    static unsigned int FrameFor(unsigned int linkQuality);

private:
    TString<wchar_t> m_strKey;
    unsigned int m_uLinkQuality;
    ViewRegistration m_registration;

    wxDECLARE_EVENT_TABLE();
};

class NetworkSignalGenerator : public UIKit::ControlGenerator<UIKit::AnimatedCtrlDescriptor, NetworkSignal>
{
};

} // namespace Wifi3GConnect
