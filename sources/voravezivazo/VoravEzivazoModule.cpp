#include "voravezivazo/VoravEzivazoModule.h"

#include "voravezivazo/NetworkStatisticsManager.h"
#include "voravezivazo/VoravEzivazoManager.h"

namespace VoravEzivazo {

namespace {

template <class T>
void Drop(Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy>*& holder)
{
    Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy>* old = holder;
    holder = nullptr;
    delete old;
}

} // namespace

void VoravEzivazoModule::Initialize()
{
    if (!NetworkStatisticsManager::s_pInstance)
        NetworkStatisticsManager::s_pInstance = new NetworkStatisticsManagerPtr(new NetworkStatisticsManager());
    if (!VoravEzivazoManager::s_pInstance)
        VoravEzivazoManager::s_pInstance = new VoravEzivazoManagerPtr(new VoravEzivazoManager());
}

void VoravEzivazoModule::Release()
{
    Drop(VoravEzivazoManager::s_pInstance);
    Drop(NetworkStatisticsManager::s_pInstance);
}

} // namespace VoravEzivazo
