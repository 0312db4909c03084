#include "connection/ConnectionPluginLoader.h"

#include "device/Device.h"
#include "toolkit/system/ProgramFolders.h"

#include <vector>

namespace Connection {

namespace {

Detection::Features DeviceFeatures(const Devices::Device& device)
{
    return device.GetFeatures();
}

std::vector<TString<wchar_t>> PluginNames(const Devices::Device& device)
{
    std::vector<TString<wchar_t>> names;
    const TString<wchar_t>& name =
        device.GetParameters()->GetConnectionSettings().GetPluginLib(DeviceFeatures(device));
    if (!name.empty())
        names.push_back(name);
    return names;
}

TString<wchar_t> PluginEntry(const Devices::Device& device)
{
    return device.GetParameters()->GetConnectionSettings().GetPluginEntry(DeviceFeatures(device));
}

} // namespace

// A missing name leaves the list empty: Load then logs and finds nothing.
ConnectionPluginLoader::ConnectionPluginLoader(const Devices::Device& device, ConnectionPluginParameters& parameters)
    : Toolkit::IPluginLoader<ConnectionJob, ConnectionPluginParameters>(PluginNames(device), PluginEntry(device),
                                                                       parameters, Toolkit::ProgramFolders::Plugins())
{
}

} // namespace Connection
