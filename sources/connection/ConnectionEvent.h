// ConnectionEvent: the progress listener of a connection. Called on the
// thread that reports the status (the connection job's channel thread, or
// the caller's thread for the start and a refused job), under the
// connection module's listener lock: a listener stops the connection by
// setting `cancel`, never by calling the module back.
#pragma once

#include "connection/ConnectionTypes.h"
#include "connection/ConnectionProfile.h"
#include "toolkit/core/Export.h"

#include <map>
#include <string>

namespace Connection {

class ConnectionModule;

class KX_EXPORT ConnectionEvent
{
public:
    virtual ~ConnectionEvent() {}
    virtual void OnConnectionProgress(ConnectionStatus status, bool& cancel) = 0;
};

// Where a plug-in finds the outside programs it runs, by program name
// ("pppd", "wvdial", "sudo"). Empty: every program at its fixed place. Only
// code sets it (tests, pointing at fakes): nothing outside the process, no
// environment variable, can make a plug-in run another program.
typedef std::map<std::string, std::string> ProgramPaths;

// What the connection module hands to a plug-in's GetConnectionPlugin: the
// requesting module (the job keeps it), the profile to connect with and
// the module's program paths.
struct KX_EXPORT ConnectionPluginParameters
{
    ConnectionModule* m_pModule;
    ConnectionProfilePtr m_Profile;
    ProgramPaths m_ProgramPaths;
};

} // namespace Connection
