// ConnectionPluginLoader: loads the connection plug-in that the device's
// connection settings name for its port features (MBN, else NDIS, else
// dial-up). The name comes from the device parameters database, so it is
// taken as one file name of the plug-ins folder: a name with a wildcard or a
// path separator selects nothing; and the entry must be the plug-ins' own,
// "GetConnectionPlugin": any other symbol is refused (logged), not called.
#pragma once

#include "connection/ConnectionEvent.h"
#include "connection/ConnectionJob.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/TString.h"

namespace Devices {
class Device;
}

namespace Connection {

class KX_EXPORT ConnectionPluginLoader : public Toolkit::IPluginLoader<ConnectionJob, ConnectionPluginParameters>
{
public:
    ConnectionPluginLoader(const Devices::Device& device, ConnectionPluginParameters& parameters);
    virtual ~ConnectionPluginLoader() {}
};

} // namespace Connection
