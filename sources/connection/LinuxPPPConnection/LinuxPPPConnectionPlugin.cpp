// The PPP plug-in's entry: every connect gets a PPP job.
#include "connection/LinuxPPPConnection/ConnectOperationPPP.h"

extern "C" __attribute__((visibility("default"))) bool
GetConnectionPlugin(Connection::ConnectionJobPtr& job, Connection::ConnectionPluginParameters& parameters)
{
    job = Connection::ConnectionJobPtr(new Connection::ConnectOperationPPP(*parameters.m_pModule, parameters.m_Profile));
    return true;
}
