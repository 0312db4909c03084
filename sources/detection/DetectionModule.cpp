#include "detection/DetectionModule.h"

#include "detection/Checking.h"
#include "detection/Discovery.h"
#include "detection/DiscoveryControl.h"
#include "detection/DiscoveryPluginManager.h"
#include "detection/PortManager.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Detection::DetectionModule, DlldetectionModuleLoad, DlldetectionModuleUnload, DetectionModuleInstance)

namespace Detection {

namespace {

template <class T>
void Create(Toolkit::smart_ptr<T>*& holder)
{
    if (!holder)
        holder = new Toolkit::smart_ptr<T>(new T());
}

template <class T>
void Drop(Toolkit::smart_ptr<T>*& holder)
{
    Toolkit::smart_ptr<T>* h = holder;
    holder = nullptr;
    delete h;
}

} // namespace

void DetectionModule::Initialize()
{
    Create(PortManager::s_pInstance);
    Create(DiscoveryPluginManager::s_pInstance);
    Create(Discovery::s_pInstance);
    Create(Checking::s_pInstance);
    Create(DiscoveryControl::s_pInstance);
}

void DetectionModule::Release()
{
    if (DiscoveryControl::s_pInstance && *DiscoveryControl::s_pInstance) {
        // Stopped here, while the other singletons still exist, even when
        // another user still holds a suspension.
        (*DiscoveryControl::s_pInstance)->ForceStop();
    }
    Drop(DiscoveryControl::s_pInstance);
    Drop(Checking::s_pInstance);
    Drop(Discovery::s_pInstance);
    Drop(DiscoveryPluginManager::s_pInstance);
    Drop(PortManager::s_pInstance);
}

} // namespace Detection
