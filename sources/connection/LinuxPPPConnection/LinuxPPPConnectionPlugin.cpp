// The PPP plug-in's entry: every connect gets a PPP job, with the programs
// where the module's program paths say (their fixed places unless a test
// set them).
#include "connection/LinuxPPPConnection/ConnectOperationPPP.h"
#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool
GetConnectionPlugin(Connection::ConnectionJobPtr& job, Connection::ConnectionPluginParameters& parameters)
{
    job = Connection::ConnectionJobPtr(new Connection::ConnectOperationPPP(
        *parameters.m_pModule, parameters.m_Profile, Connection::DialupPrograms::From(parameters.m_ProgramPaths)));
    return true;
}
