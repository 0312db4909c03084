#include "voravezivazo/VoravEzivazoModule.h"

#include "voravezivazo/NetworkStatisticsManager.h"
#include "voravezivazo/VoravEzivazoManager.h"
#include "toolkit/core/Instance.h"

namespace VoravEzivazo {

void VoravEzivazoModule::Initialize()
{
    Toolkit::CreateInstance<NetworkStatisticsManager>();
    Toolkit::CreateInstance<VoravEzivazoManager>();
}

void VoravEzivazoModule::Release()
{
    Toolkit::DropInstance<VoravEzivazoManager>();
    Toolkit::DropInstance<NetworkStatisticsManager>();
}

} // namespace VoravEzivazo
