#include "detection/LinuxDeviceDiscovery/DeviceDiscoverer.h"

#include "detection/LinuxDeviceDiscovery/ATChecker.h"

namespace Detection {

void DiscoveryGenericPlugin::GetDiscoverers(std::vector<IDiscovererPtr>& discoverers) const
{
    discoverers.push_back(IDiscovererPtr(new ModemDiscoverer()));
    discoverers.push_back(IDiscovererPtr(new ComPortDiscoverer()));
    discoverers.push_back(IDiscovererPtr(new HsoPortDiscoverer()));
}

void DiscoveryGenericPlugin::GetCheckers(std::vector<ICheckerPtr>& checkers) const
{
    checkers.push_back(ICheckerPtr(new ATChecker()));
    checkers.push_back(ICheckerPtr(new LazyATChecker()));
}

} // namespace Detection
