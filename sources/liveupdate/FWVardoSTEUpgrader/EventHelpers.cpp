#include "liveupdate/FWVardoSTEUpgrader/EventHelpers.h"

#include "liveupdate/FWVardoSTEUpgrader/FWVardoSTEPlugin.h"

#include "toolkit/core/ILogger.h"

namespace FWVardoSTEUpgrader {

void EventHelper::DoEvent(const ComCore::UnsolicitedReply& reply)
{
    KX_LOG_INFO(m_pName << "::DoEvent:" << reply.token);
    m_Plugin.DoEvent(reply);
}

} // namespace FWVardoSTEUpgrader
