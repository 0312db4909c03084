/*
 * Translates the manager's network callbacks into events for the registered listeners, and keeps
 * one mobile and one Wi-Fi network plus two counts for the views to read. A found or lost network
 * or a changed list first goes through ManageNetworks, which refreshes that choice, and then
 * through PostNetworkChanged, which sends it along. The kept values and the last progress seen are
 * guarded by m_lock, which is released before an event is dispatched.
 */
#include "UI/plugins/wifi3gconnect/VoravEzivazoController.h"

#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/plugins/wifi3gconnect/Support.h"

#include "connection/UserSettings.h"
#include "toolkit/core/ILogger.h"
#include "voravezivazo/VoravEzivazoManager.h"

namespace Wifi3GConnect {

namespace {

// The callbacks receive a plain reference; looking the key up in the manager gives a shared
// pointer that an event can hold. It is empty without a manager.
VoravEzivazo::NetworkPtr ManagerNetwork(const TString<wchar_t>& key)
{
    Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager =
        Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>();
    return manager ? manager->GetNetwork(key) : VoravEzivazo::NetworkPtr();
}

} // namespace

VoravEzivazoController::VoravEzivazoController()
    : m_uAutoNetworkCount(0), m_uOtherWifiCount(0), m_nLastProgressStatus(VoravEzivazo::Error)
{
}

VoravEzivazoController::~VoravEzivazoController() {}

// Both networks are copied under one lock, so the event carries a matching pair. Dispatching
// happens after the release because the getters take the same lock, and a listener may call them.
void VoravEzivazoController::PostNetworkChanged(int kind, VoravEzivazo::NetworkPtr network)
{
    VoravEzivazo::NetworkPtr mobile;
    VoravEzivazo::NetworkPtr wifi;
    {
        Toolkit::MutexLocker lock(m_lock);
        mobile = m_pMobileNetwork;
        wifi = m_pWifiNetwork;
    }
    NetworkChangedEvent event(kind, network, mobile, wifi);
    DispatchEvent(event);
}

void VoravEzivazoController::OnNetworkFound(VoravEzivazo::Network& network)
{
    if (IsClosing())
        return;
    VoravEzivazo::NetworkPtr found = ManagerNetwork(network.GetKey());
    // Runs before the event is posted, so the event already carries the refreshed choice.
    ManageNetworks();
    PostNetworkChanged(NetworkChangedEvent::NetworkFound, found);
}

void VoravEzivazoController::OnNetworkUpdated(VoravEzivazo::Network& network)
{
    if (IsClosing())
        return;
    KX_LOG_INFO("WIFI3G VoravEzivazoController: network[" << network.GetName() << "] updated");
    // An update changes neither the kept networks nor the counts, so ManageNetworks is not run
    // here.
    PostNetworkChanged(NetworkChangedEvent::NetworkUpdated, ManagerNetwork(network.GetKey()));
}

void VoravEzivazoController::OnNetworkLost(VoravEzivazo::Network& network)
{
    KX_LOG_INFO("WIFI3G VoravEzivazoController network[" << network.GetName() << "] lost");
    {
        Toolkit::MutexLocker lock(m_lock);
        // The lost network must be dropped before ManageNetworks, which fills the mobile slot only
        // when it is empty and would otherwise keep the lost one.
        if (m_pMobileNetwork && m_pMobileNetwork->GetKey() == network.GetKey())
            m_pMobileNetwork = VoravEzivazo::NetworkPtr();
        else if (m_pWifiNetwork && m_pWifiNetwork->GetKey() == network.GetKey())
            m_pWifiNetwork = VoravEzivazo::NetworkPtr();
    }
    ManageNetworks();
    PostNetworkChanged(NetworkChangedEvent::NetworkLost, VoravEzivazo::NetworkPtr());
}

// The event has the kind NetworkUpdated but no network, as the change concerns the list and not
// one entry.
void VoravEzivazoController::OnNetworksListChanged()
{
    ManageNetworks();
    PostNetworkChanged(NetworkChangedEvent::NetworkUpdated, VoravEzivazo::NetworkPtr());
}

void VoravEzivazoController::OnConnectionProgress(VoravEzivazo::Network& network,
                                                  VoravEzivazo::ConnectionStatus status, bool&)
{
    if (IsClosing())
        return;
    const TString<wchar_t> key = network.GetKey();
    const VoravEzivazo::NetworkType type = network.GetType();
    VoravEzivazo::NetworkPtr known;
    {
        Toolkit::MutexLocker lock(m_lock);
        // A repeat of the last key and status is dropped, except Connected, which goes through
        // each time. Init twice in a row for one network gives one event; Init for A, then B, then
        // A again gives three, since only the last pair is remembered.
        if (key == m_strLastProgressKey && static_cast<int>(status) == m_nLastProgressStatus &&
            status != VoravEzivazo::Connected)
            return;
        m_strLastProgressKey = key;
        m_nLastProgressStatus = static_cast<int>(status);
    }
    known = ManagerNetwork(key);
    // A network that starts connecting takes the slot of its type, whatever ManageNetworks had
    // picked before. Types that are neither Wi-Fi nor modem change no slot.
    if (status == VoravEzivazo::Init) {
        Toolkit::MutexLocker lock(m_lock);
        if (VoravEzivazo::IsWifiNetwork(type))
            m_pWifiNetwork = known;
        else if (VoravEzivazo::IsModemNetwork(type))
            m_pMobileNetwork = known;
    }
    ConnectionProgressEvent event(key, static_cast<int>(type), known, static_cast<int>(status));
    DispatchEvent(event);
    // Listeners get the Disconnected progress first, then the list change with the slots chosen
    // anew.
    if (status == VoravEzivazo::Disconnected)
        OnNetworksListChanged();
}

// Answers through `state`: networks other than modems are accepted outright, while a modem needs
// the user's roaming setting. Missing settings count as a refusal.
void VoravEzivazoController::OnRoamingConnectionRequested(VoravEzivazo::Network& network,
                                                          VoravEzivazo::RoamingConnectionState& state)
{
    if (!VoravEzivazo::IsModemNetwork(network.GetType())) {
        state = VoravEzivazo::RoamingAccepted;
        return;
    }
    Connection::UserSettingsPtr settings = Toolkit::Instance<Connection::UserSettings>();
    const bool allowed = settings && settings->IsConnectionInRoamingEnabled();
    state = allowed ? VoravEzivazo::RoamingAccepted : VoravEzivazo::RoamingRefused;
}

// Recomputes the counts from zero under the lock, so no reader sees them half done. Without a
// manager the counts stay 0 and the kept networks are left alone.
void VoravEzivazoController::ManageNetworks()
{
    Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager =
        Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>();
    Toolkit::MutexLocker lock(m_lock);
    m_uAutoNetworkCount = 0;
    m_uOtherWifiCount = 0;
    if (!manager)
        return;
    if (!m_pMobileNetwork) {
        VoravEzivazo::NetworkList first;
        VoravEzivazo::NetworkList second;
        manager->GetConnectionNetworks(first, second);
        if (!first.empty())
            m_pMobileNetwork = first.front();
    }
    VoravEzivazo::NetworkList automatic;
    VoravEzivazo::NetworkList others;
    manager->GetAutoConnectionNetworks(automatic, others);
    m_uAutoNetworkCount = static_cast<unsigned int>(automatic.size());
    // Null entries and other types are skipped: two automatic networks, with one Wi-Fi, one modem
    // and one null entry among the others, give the counts 2 and 1.
    for (const VoravEzivazo::NetworkPtr& n : others)
        if (n && VoravEzivazo::IsWifiNetwork(n->GetType()))
            ++m_uOtherWifiCount;
    // A Wi-Fi network is kept while its status is at most Disconnecting, which relies on the order
    // of the status values. Otherwise an empty automatic list clears the slot and a Wi-Fi network
    // at its head fills it; a head that is null or of another type leaves the slot as it was.
    if (!m_pWifiNetwork || m_pWifiNetwork->GetCurrentConnectionStatus() > VoravEzivazo::Disconnecting) {
        if (automatic.empty())
            m_pWifiNetwork = VoravEzivazo::NetworkPtr();
        else if (automatic.front() && VoravEzivazo::IsWifiNetwork(automatic.front()->GetType()))
            m_pWifiNetwork = automatic.front();
    }
}

VoravEzivazo::NetworkPtr VoravEzivazoController::GetMobileNetwork() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_pMobileNetwork;
}

VoravEzivazo::NetworkPtr VoravEzivazoController::GetWifiNetwork() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_pWifiNetwork;
}

// Each getter locks on its own, so two calls in a row may see values from different refreshes.
unsigned int VoravEzivazoController::GetAutoNetworkCount() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_uAutoNetworkCount;
}

unsigned int VoravEzivazoController::GetOtherWifiNetworkCount() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_uOtherWifiCount;
}

} // namespace Wifi3GConnect
