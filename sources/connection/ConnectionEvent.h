// ConnectionEvent: the progress listener of a connection. Called on the
// thread that reports the status (the connection job's channel thread, or
// the caller's thread for the start and a refused job), under the
// connection module's listener lock: a listener stops the connection by
// setting `cancel`, never by calling the module back.
#pragma once

#include "connection/ConnectionTypes.h"
#include "connection/ConnectionProfile.h"
#include "toolkit/core/Export.h"

namespace Connection {

class ConnectionModule;

class KX_EXPORT ConnectionEvent
{
public:
    virtual ~ConnectionEvent() {}
    virtual void OnConnectionProgress(ConnectionStatus status, bool& cancel) = 0;
};

// What the connection module hands to a plug-in's GetConnectionPlugin: the
// requesting module (the job keeps it) and the profile to connect with.
struct KX_EXPORT ConnectionPluginParameters
{
    ConnectionModule* m_pModule;
    ConnectionProfilePtr m_Profile;
};

} // namespace Connection
