#include "detection/IChecker.h"

#include "detection/DiscoveryPluginManager.h"
#include "toolkit/core/Instance.h"

namespace Detection {

bool IChecker::Check(TransportPtr transport, bool quick)
{
    m_LastError = ComCore::CommunicationError();
    if (!transport)
        return false;
    if (!transport->Open()) {
        m_LastError = transport->error;
        return false;
    }
    const bool result = quick ? DoQuickCheck(transport) : DoCheck(transport);
    m_LastError = transport->error;
    transport->Close();
    return result;
}

ICheckerPtr IChecker::CreateInstance(PortProtocol protocol)
{
    Toolkit::smart_ptr<DiscoveryPluginManager> plugins = Toolkit::Instance<DiscoveryPluginManager>();
    if (!plugins)
        return ICheckerPtr();
    DiscoveryControl::Configuration configuration = 0;
    if (Toolkit::smart_ptr<DiscoveryControl> control = Toolkit::Instance<DiscoveryControl>())
        configuration = control->GetConfiguration();
    for (const ICheckerPtr& checker : plugins->m_Checkers) {
        if (checker->m_Protocol == protocol && (configuration & checker->m_Configuration) == checker->m_Configuration)
            return checker->Create();
    }
    return ICheckerPtr();
}

} // namespace Detection
