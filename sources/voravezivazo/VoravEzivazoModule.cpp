#include "voravezivazo/VoravEzivazoModule.h"

#include "voravezivazo/NetworkStatisticsManager.h"
#include "voravezivazo/VoravEzivazoManager.h"
#include "toolkit/core/SingletonHolder.h"

namespace VoravEzivazo {

void VoravEzivazoModule::Initialize()
{
    Toolkit::CreateSingleton(NetworkStatisticsManager::s_pInstance,
                             [] { return NetworkStatisticsManagerPtr(new NetworkStatisticsManager()); });
    Toolkit::CreateSingleton(VoravEzivazoManager::s_pInstance,
                             [] { return VoravEzivazoManagerPtr(new VoravEzivazoManager()); });
}

void VoravEzivazoModule::Release()
{
    Toolkit::DropSingleton(VoravEzivazoManager::s_pInstance);
    Toolkit::DropSingleton(NetworkStatisticsManager::s_pInstance);
}

} // namespace VoravEzivazo
