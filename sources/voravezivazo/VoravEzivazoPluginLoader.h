// The two loaders of the network choice's plug-ins, over the plug-in
// folder of the program folders: monitors ("*VoravEzivazo*.plugin", entry
// GetVoravezivazoMonitor) and strategies ("*VoravEzivazoStrategy*.plugin",
// entry GetVoravezivazoStrategy). The monitor pattern matches the strategy
// file too; it has no monitor entry, so the monitor entry is optional: such
// a file is skipped without a word.
//
// Entries:
//   extern "C" bool GetVoravezivazoMonitor(VoravEzivazo::NetworkMonitorPtr&, unsigned int&);
//   extern "C" bool GetVoravezivazoStrategy(VoravEzivazo::VoravEzivazoStrategyPtr&, unsigned int&);
// The parameter is 0 and ignored.
#pragma once

#include "voravezivazo/NetworkMonitor.h"
#include "voravezivazo/VoravEzivazoStrategy.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/IPluginLoader.h"

namespace VoravEzivazo {

class KX_EXPORT VoravEzivazoPluginLoader : public Toolkit::IPluginLoader<NetworkMonitor, unsigned int>
{
public:
    VoravEzivazoPluginLoader();

    static const TString<wchar_t> c_strFilePattern;
    static const TString<wchar_t> c_strEntryPoint;
    static unsigned int s_uUnused;
};

class KX_EXPORT VoravEzivazoStrategyPluginLoader : public Toolkit::IPluginLoader<VoravEzivazoStrategy, unsigned int>
{
public:
    VoravEzivazoStrategyPluginLoader();

    static const TString<wchar_t> c_strFilePattern;
    static const TString<wchar_t> c_strEntryPoint;
    static unsigned int s_uUnused;
};

} // namespace VoravEzivazo
