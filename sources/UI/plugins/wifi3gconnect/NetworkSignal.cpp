/*
 * Maps a link quality to a frame of the strip and updates the picture when the owner or an update
 * event supplies one. SetNetwork stores the key that OnNetworkChanged later matches, so events
 * about other networks leave the picture alone.
 */
#include "UI/plugins/wifi3gconnect/NetworkSignal.h"

#include "UI/plugins/wifi3gconnect/NetworkEvents.h"

namespace Wifi3GConnect {

wxBEGIN_EVENT_TABLE(NetworkSignal, UIKit::AnimatedCtrl)
    wx__DECLARE_EVT1(NetworkChangedEvent::EVT_NETWORK_CHANGED, wxID_ANY,
                     wxCommandEventHandler(NetworkSignal::OnNetworkChanged))
wxEND_EVENT_TABLE()

NetworkSignal::NetworkSignal(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::AnimatedCtrl(parent, id, bounds), m_uLinkQuality(0), m_registration(this)
{
}

NetworkSignal::~NetworkSignal() {}

// Quality 59 gives 295 / 100 = 2 and 80 gives 4; 100 would give 5, one past the last frame, and is
// held at 4.
unsigned int NetworkSignal::FrameFor(unsigned int linkQuality)
{
    // Widened so that a garbled quality cannot wrap round to few bars.
    const unsigned long long frame = static_cast<unsigned long long>(linkQuality) * 5u / 100u;
    return frame > 4 ? 4u : static_cast<unsigned int>(frame);
}

void NetworkSignal::SetNetwork(const TString<wchar_t>& key, unsigned int linkQuality)
{
    if (key == m_strKey && linkQuality == m_uLinkQuality)
        return;
    m_strKey = key;
    m_uLinkQuality = linkQuality;
    // Without a network the quality given is ignored.
    if (key.empty())
        Update(0);
    else
        UpdateImage(linkQuality);
}

void NetworkSignal::UpdateImage(unsigned int linkQuality)
{
    Update(FrameFor(linkQuality));
}

void NetworkSignal::OnNetworkChanged(wxCommandEvent& event)
{
    auto* changed = dynamic_cast<NetworkChangedEvent*>(&event);
    if (!changed || changed->GetChangeKind() != NetworkChangedEvent::NetworkUpdated)
        return;
    VoravEzivazo::NetworkPtr network = changed->GetNetwork();
    if (network && network->GetKey() == m_strKey)
        UpdateImage(network->GetLinkQuality());
}

} // namespace Wifi3GConnect
