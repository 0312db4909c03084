#include "connection/ConnectionPluginLoader.h"

#include "device/Device.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/ProgramFolders.h"

#include <vector>

namespace Connection {

namespace {

Detection::Features DeviceFeatures(const Devices::Device& device)
{
    return device.GetFeatures();
}

// The one entry a connection plug-in exports. The name comes from the
// device database; any other would be looked up in the plug-in file and
// called as an entry (a libc function such as abort or system resolves
// there too).
const wchar_t* const c_szPluginEntry = L"GetConnectionPlugin";

bool IsAcceptedEntry(const TString<wchar_t>& entry)
{
    return entry == c_szPluginEntry;
}

TString<wchar_t> PluginEntry(const Devices::Device& device)
{
    return device.GetParameters()->GetConnectionSettings().GetPluginEntry(DeviceFeatures(device));
}

// No name when the entry is refused: the loader then loads nothing.
std::vector<TString<wchar_t>> PluginNames(const Devices::Device& device)
{
    std::vector<TString<wchar_t>> names;
    const TString<wchar_t>& name =
        device.GetParameters()->GetConnectionSettings().GetPluginLib(DeviceFeatures(device));
    const TString<wchar_t> entry = PluginEntry(device);
    if (!IsAcceptedEntry(entry)) {
        KX_LOG_ERROR("Refused connection plug-in entry [" << entry << "] of " << name);
        return names;
    }
    if (!name.empty())
        names.push_back(name);
    return names;
}

} // namespace

// A missing name or a refused entry leaves the list empty: Load then logs
// and finds nothing.
ConnectionPluginLoader::ConnectionPluginLoader(const Devices::Device& device, ConnectionPluginParameters& parameters)
    : Toolkit::IPluginLoader<ConnectionJob, ConnectionPluginParameters>(PluginNames(device), PluginEntry(device),
                                                                       parameters, Toolkit::ProgramFolders::Plugins())
{
}

} // namespace Connection
