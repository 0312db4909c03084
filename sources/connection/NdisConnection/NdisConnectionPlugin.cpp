// The NDIS plug-in's entry: every connect gets an NDIS job.
#include "connection/NdisConnection/ConnectOperation.h"
#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool
GetConnectionPlugin(Connection::ConnectionJobPtr& job, Connection::ConnectionPluginParameters& parameters)
{
    job = Connection::ConnectionJobPtr(new NdisConnection::ConnectOperation(*parameters.m_pModule, parameters.m_Profile));
    return true;
}
