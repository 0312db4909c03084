// The manager's connection side: the walks through the candidate lists,
// disconnection, automatic connection and its two switches, the drop of
// the active network, the questions a network passes up, the allowed
// technologies and the counting of background operations.
#include "voravezivazo/VoravEzivazoManager.h"

#include "voravezivazo/ManagerOperations.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/ThreadPool.h"
#include "toolkit/core/Instance.h"

#include <algorithm>

namespace VoravEzivazo {

// Takes an operation out of the live set before its object goes.
class VoravEzivazoManager::LiveOperationEntry : public Toolkit::smart_ptr_custom_action
{
public:
    LiveOperationEntry(VoravEzivazoManager& manager, Toolkit::BackgroundOperation* operation)
        : m_manager(manager), m_operation(operation)
    {
    }
    void BeforeRelease() override
    {
        Toolkit::MutexLocker lock(m_manager.m_operationsMutex);
        m_manager.m_liveOperations.erase(m_operation);
    }

private:
    VoravEzivazoManager& m_manager;
    Toolkit::BackgroundOperation* m_operation;
};

namespace {

// A network's own procedure is plug-in code: what it throws ends that
// attempt, not the caller's thread.
template <class F>
ConnectionError GuardedResult(const char* what, F f)
{
    ConnectionError result = GeneralFailure;
    Toolkit::Guarded(what, [&] { result = f(); });
    return result;
}

} // namespace

bool VoravEzivazoManager::IsStopping()
{
    return m_stopEvent.Wait(0);
}

bool VoravEzivazoManager::WaitForStop(unsigned int ms)
{
    return m_stopEvent.Wait(ms);
}

ConnectionError VoravEzivazoManager::Connect(const NetworkList& networks, bool automatic)
{
    if (IsStopping()) {
        KX_LOG_WARNING("Cancelling connection during stop");
        return Cancelled;
    }
    Toolkit::MutexLocker connect(m_connectMutex);
    // Again once the lock is ours: an automatic attempt may have waited for
    // it through a whole stop, whose disconnection it must not undo.
    if (IsStopping()) {
        KX_LOG_WARNING("Cancelling connection during stop");
        return Cancelled;
    }
    // Set only by the walk that holds the connect lock: a walk waiting for
    // it neither hides a drop of the active network nor clears the flag of
    // the walk that runs.
    detail::PendingFlag::Scope connecting(m_connectingEvent);
    {
        Toolkit::MutexLocker active(m_activeNetworkMutex);
        if (m_activeNetwork)
            return Busy;
        if (networks.empty())
            return NoNetwork;
        m_activeNetworkAuto = automatic;
    }
    ConnectionError result = NoNetwork;
    for (const NetworkPtr& network : networks) {
        {
            Toolkit::MutexLocker active(m_activeNetworkMutex);
            m_activeNetwork = network;
        }
        result = GuardedResult("Connect", [&] { return network->Connect(); });
        KX_LOG_INFO("Connection on " << network->GetName() << " : " << result);
        if (result == NoError || result == Interrupted)
            return result;
    }
    Toolkit::MutexLocker active(m_activeNetworkMutex);
    m_activeNetwork = NetworkPtr();
    return result;
}

ConnectionError VoravEzivazoManager::Connect(NetworkPtr network)
{
    if (!network)
        return NoNetwork;
    {
        Toolkit::MutexLocker strategy(m_strategyMutex);
        if (!m_strategy || !m_strategy->AllowForcedNetwork(*network))
            return Refused;
        EnableAutoConnectionFromStrategy(*network, VoravEzivazoStrategy::EventForcedConnect);
    }
    const NetworkList chosen(1, network);
    Toolkit::MutexLocker connect(m_connectMutex);
    Disconnect(false);
    return Connect(chosen, true);
}

ConnectionError VoravEzivazoManager::Connect()
{
    NetworkList first, second;
    GetConnectionNetworks(first, second);
    Toolkit::MutexLocker connect(m_connectMutex);
    bool automaticActive = false;
    {
        Toolkit::MutexLocker active(m_activeNetworkMutex);
        automaticActive = m_activeNetwork && m_activeNetworkAuto;
    }
    if (automaticActive) {
        if (first.empty())
            return NoNetwork;
        Disconnect(false);
    }
    if (!first.empty())
        EnableAutoConnectionFromStrategy(*first.front(), VoravEzivazoStrategy::EventConnect);
    const ConnectionError result = Connect(first, false);
    if (result != NoError)
        RequestAutoConnect();
    return result;
}

ConnectionError VoravEzivazoManager::AutoConnect()
{
    if (!IsAutoConnectionEnabled())
        return NoNetwork;
    NetworkList first, second;
    GetAutoConnectionNetworks(first, second);
    return Connect(first, true);
}

void VoravEzivazoManager::RequestAutoConnect()
{
    // A stop gives every attempt up: none is queued meanwhile.
    if (!IsAutoConnectionEnabled() || IsStopping())
        return;
    if (GetOperationCount() > c_uMaxOperation)
        return;
    StartOperation(Toolkit::BackgroundOperationPtr(new AutoNetworkConnectionOperation(*this)), false);
}

ConnectionError VoravEzivazoManager::Disconnect()
{
    return Disconnect(true);
}

ConnectionError VoravEzivazoManager::Disconnect(bool user)
{
    // Counted before the wait for the connect lock, so that a walk held in
    // a roaming question about the active network is refused and lets go;
    // counted, so that the first of two disconnections to end does not
    // make the other's reports look like a drop.
    detail::PendingFlag::Scope disconnecting(m_disconnectingEvent);
    Toolkit::MutexLocker connect(m_connectMutex);
    NetworkPtr network;
    {
        Toolkit::MutexLocker active(m_activeNetworkMutex);
        network = m_activeNetwork;
    }
    if (!network)
        return NotConnected;
    return DisconnectActive(network, user);
}

void VoravEzivazoManager::DisconnectIfActive(const TString<wchar_t>& key)
{
    detail::PendingFlag::Scope disconnecting(m_disconnectingEvent);
    Toolkit::MutexLocker connect(m_connectMutex);
    NetworkPtr network;
    {
        Toolkit::MutexLocker active(m_activeNetworkMutex);
        if (m_activeNetwork && m_activeNetwork->GetKey() == key)
            network = m_activeNetwork;
    }
    if (network)
        DisconnectActive(network, false);
}

ConnectionError VoravEzivazoManager::DisconnectActive(NetworkPtr network, bool user)
{
    if (user)
        EnableAutoConnectionFromStrategy(*network, VoravEzivazoStrategy::EventUserDisconnect);
    const ConnectionError result = GuardedResult("Disconnect", [&] { return network->Disconnect(); });
    {
        Toolkit::MutexLocker active(m_activeNetworkMutex);
        m_activeNetwork = NetworkPtr();
    }
    RequestAutoConnect();
    return result;
}

void VoravEzivazoManager::OnConnectionProgress(Network& network, ConnectionStatus status, bool& cancel)
{
    ForEachListener([&](ListenerPtr& l) { l->OnConnectionProgress(network, status, cancel); });
    // A stop gives every attempt up: the one in progress ends at its next
    // report instead of holding the stop until it has run its course.
    if (IsStopping())
        cancel = true;
    NetworkPtr dropped;
    {
        Toolkit::MutexLocker active(m_activeNetworkMutex);
        // So does a disconnection of the network a walk is connecting: it
        // waits for the connect lock, which the walk keeps until the
        // attempt is over (a dial the modem leaves unanswered: chat's 45 s).
        // Once up, the walk ends soon and the disconnection takes it down:
        // a stop then would tell a cancelled attempt and leave nothing to
        // disconnect.
        if (m_activeNetwork && m_connectingEvent.IsSet() && m_disconnectingEvent.IsSet() &&
            m_activeNetwork->GetKey() == network.GetKey() && status < Connected)
            cancel = true;
        if (!m_activeNetwork || m_connectingEvent.IsSet() || m_disconnectingEvent.IsSet() ||
            m_activeNetwork->GetKey() != network.GetKey() || !IsEndStatus(status))
            return;
        dropped = m_activeNetwork;
        m_activeNetwork = NetworkPtr();
    }
    OnConnectionDropped(dropped);
}

void VoravEzivazoManager::OnConnectionDropped(NetworkPtr network)
{
    EnableAutoConnectionFromStrategy(*network, VoravEzivazoStrategy::EventConnectionDropped);
    if (!IsStopping())
        StartOperation(
            Toolkit::BackgroundOperationPtr(new DisconnectionTypeIdentificationOperation(*this, network)), true);
    RequestAutoConnect();
}

void VoravEzivazoManager::OnRoamingConnectionRequested(Network& network, RoamingConnectionState& state)
{
    const ManagerDelays delays = GetDelays();
    const unsigned int start = Toolkit::GetTickCount();
    while (state == RoamingUnanswered) {
        ForEachListener([&](ListenerPtr& l) { l->OnRoamingConnectionRequested(network, state); });
        if (state != RoamingUnanswered)
            return;
        if (m_disconnectingEvent.IsSet()) {
            Toolkit::MutexLocker active(m_activeNetworkMutex);
            if (m_activeNetwork && m_activeNetwork->GetKey() == network.GetKey())
                state = RoamingRefused;
        }
        if (state == RoamingUnanswered && IsStopping())
            state = RoamingRefused;
        if (state != RoamingUnanswered)
            return;
        // Nobody may keep a connection attempt (and the connect lock) for
        // ever: without an answer the roaming connection is not made.
        const unsigned int waited = Toolkit::GetTickCount() - start;
        if (waited >= delays.roamingLimit) {
            KX_LOG_WARNING("Roaming question on " << network.GetName() << " unanswered after " << waited
                                                  << " ms : refused");
            state = RoamingRefused;
            return;
        }
        WaitForStop(std::min(delays.roamingPoll, delays.roamingLimit - waited));
    }
}

void VoravEzivazoManager::OnConnectionProfileRequested(Network& network, TString<wchar_t>& profileName)
{
    ForEachListener([&](ListenerPtr& l) { l->OnConnectionProfileRequested(network, profileName); });
}

void VoravEzivazoManager::OnSmartClientParametersRequested(Network& network, TString<wchar_t>& user,
                                                           TString<wchar_t>& password)
{
    ForEachListener([&](ListenerPtr& l) { l->OnSmartClientParametersRequested(network, user, password); });
}

bool VoravEzivazoManager::IsAutoConnectionEnabled()
{
    return m_userAutoConnectionEvent.Wait(0) && m_strategyAutoConnectionEvent.Wait(0);
}

void VoravEzivazoManager::SendOnAutoConnectionEnabled(bool enabled)
{
    ForEachListener([&](ListenerPtr& l) { l->OnAutoConnectionEnabled(enabled); });
}

void VoravEzivazoManager::EnableAutoConnection(bool enabled)
{
    if (m_userAutoConnectionEvent.Wait(0) == enabled)
        return;
    KX_LOG_INFO("User auto status changed : " << (enabled ? 1 : 0));
    if (enabled) {
        m_userAutoConnectionEvent.Signal();
        RequestAutoConnect();
    } else {
        m_userAutoConnectionEvent.Reset();
    }
    if (Preferences::DictionaryPtr config = GetPreferences(c_strConfig))
        config->Set(c_strUserAutoConnect, enabled);
    SendOnAutoConnectionEnabled(IsAutoConnectionEnabled());
}

void VoravEzivazoManager::EnableAutoConnectionFromStrategy(bool enabled)
{
    if (m_strategyAutoConnectionEvent.Wait(0) == enabled)
        return;
    KX_LOG_INFO("Auto status changed : " << (enabled ? 1 : 0));
    if (enabled) {
        m_strategyAutoConnectionEvent.Signal();
        RequestAutoConnect();
    } else {
        m_strategyAutoConnectionEvent.Reset();
    }
    SendOnAutoConnectionEnabled(IsAutoConnectionEnabled());
}

void VoravEzivazoManager::EnableAutoConnectionFromStrategy(const Network& network,
                                                           VoravEzivazoStrategy::AutoConnectionEvent event)
{
    Toolkit::MutexLocker lock(m_strategyMutex);
    const bool enabled = m_strategy && m_strategy->EnableAutoConnectionOnEvent(network, event);
    EnableAutoConnectionFromStrategy(enabled);
}

void VoravEzivazoManager::SetAllowedNetworks(NetworkTechnology technologies)
{
    {
        Toolkit::MutexLocker lock(m_allowedNetworksMutex);
        m_allowedNetworks = technologies;
    }
    RebuildNetworksList();
    TString<wchar_t> unmanaged;
    {
        Toolkit::MutexLocker active(m_activeNetworkMutex);
        if (m_activeNetwork && (technologies & m_activeNetwork->GetType()) == 0) {
            KX_LOG_INFO("Network " << m_activeNetwork->GetName() << " no longer managed");
            unmanaged = m_activeNetwork->GetKey();
        }
    }
    if (!unmanaged.empty())
        DisconnectIfActive(unmanaged);
    RequestAutoConnect();
    if (Preferences::DictionaryPtr config = GetPreferences(c_strConfig))
        config->Set(c_strAllowedNetworks, static_cast<int>(technologies));
}

void VoravEzivazoManager::GetConnectionNetworks(NetworkList& first, NetworkList& second) const
{
    first.clear();
    second.clear();
    Toolkit::MutexLocker lock(m_networksMutex);
    first = m_connectionNetworks;
    second = m_connectionNetworksRest;
}

void VoravEzivazoManager::GetAutoConnectionNetworks(NetworkList& first, NetworkList& second) const
{
    first.clear();
    second.clear();
    Toolkit::MutexLocker lock(m_networksMutex);
    first = m_autoConnectionNetworks;
    second = m_autoConnectionNetworksRest;
}

void VoravEzivazoManager::OperationCreated(Toolkit::BackgroundOperationPtr operation)
{
    if (!operation)
        return;
    Toolkit::MutexLocker lock(m_operationsMutex);
    m_operations.OperationCreated(operation);
    m_liveOperations.insert(operation.get());
    operation.AddCustomAction(new LiveOperationEntry(*this, operation.get()));
}

unsigned int VoravEzivazoManager::GetOperationCount()
{
    return m_operations.GetOperationCount();
}

void VoravEzivazoManager::StartOperation(Toolkit::BackgroundOperationPtr operation, bool preferred)
{
    Toolkit::smart_ptr<Toolkit::ThreadPool, Toolkit::smart_ptr_policy> pool = Toolkit::Instance<Toolkit::ThreadPool>();
    if (!pool) {
        KX_LOG_ERROR("No thread pool: background operation dropped");
        return;
    }
    OperationCreated(operation);
    pool->AddOperation(operation, preferred);
}

void VoravEzivazoManager::CancelOperations()
{
    Toolkit::MutexLocker lock(m_operationsMutex);
    for (Toolkit::BackgroundOperation* operation : m_liveOperations)
        operation->CancelOperation();
}

} // namespace VoravEzivazo
