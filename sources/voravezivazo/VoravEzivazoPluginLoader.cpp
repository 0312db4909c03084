#include "voravezivazo/VoravEzivazoPluginLoader.h"

#include "toolkit/system/ProgramFolders.h"

namespace VoravEzivazo {

const TString<wchar_t> VoravEzivazoPluginLoader::c_strFilePattern(L"*VoravEzivazo*.plugin");
const TString<wchar_t> VoravEzivazoPluginLoader::c_strEntryPoint(L"GetVoravezivazoMonitor");
unsigned int VoravEzivazoPluginLoader::s_uUnused = 0;

VoravEzivazoPluginLoader::VoravEzivazoPluginLoader()
    : Toolkit::IPluginLoader<NetworkMonitor, unsigned int>(c_strFilePattern, c_strEntryPoint, s_uUnused,
                                                           Toolkit::ProgramFolders::Plugins())
{
    // The strategy plug-in's file matches the monitor pattern too.
    SetEntryOptional(true);
}

const TString<wchar_t> VoravEzivazoStrategyPluginLoader::c_strFilePattern(L"*VoravEzivazoStrategy*.plugin");
const TString<wchar_t> VoravEzivazoStrategyPluginLoader::c_strEntryPoint(L"GetVoravezivazoStrategy");
unsigned int VoravEzivazoStrategyPluginLoader::s_uUnused = 0;

VoravEzivazoStrategyPluginLoader::VoravEzivazoStrategyPluginLoader()
    : Toolkit::IPluginLoader<VoravEzivazoStrategy, unsigned int>(c_strFilePattern, c_strEntryPoint, s_uUnused,
                                                                 Toolkit::ProgramFolders::Plugins())
{
}

} // namespace VoravEzivazo
