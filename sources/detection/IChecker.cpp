#include "detection/IChecker.h"

#include "detection/DiscoveryPluginManager.h"

namespace Detection {

bool IChecker::Check(TransportPtr transport, bool quick)
{
    if (!transport || !transport->Open())
        return false;
    const bool result = quick ? DoQuickCheck(transport) : DoCheck(transport);
    transport->Close();
    return result;
}

ICheckerPtr IChecker::CreateInstance(PortProtocol protocol)
{
    if (!DiscoveryPluginManager::s_pInstance || !*DiscoveryPluginManager::s_pInstance)
        return ICheckerPtr();
    DiscoveryControl::Configuration configuration = 0;
    if (DiscoveryControl::s_pInstance && *DiscoveryControl::s_pInstance)
        configuration = (*DiscoveryControl::s_pInstance)->GetConfiguration();
    Toolkit::smart_ptr<DiscoveryPluginManager> plugins(*DiscoveryPluginManager::s_pInstance);
    for (const ICheckerPtr& checker : plugins->m_Checkers) {
        if (checker->m_Protocol == protocol && (configuration & checker->m_Configuration) == checker->m_Configuration)
            return checker->Create();
    }
    return ICheckerPtr();
}

} // namespace Detection
