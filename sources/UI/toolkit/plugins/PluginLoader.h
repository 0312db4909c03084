// UIKit::PluginLoader: the plug-in loader in its list form for UI plug-ins:
// each name of the common description file's list is the end of one
// library's file name in the program's plug-ins folder, whose "GetPlugin"
// makes the plug-in object. See Toolkit::IPluginLoader.
#pragma once

#include "UI/toolkit/plugins/Plugin.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace UIKit {

class KX_EXPORT PluginLoader : public Toolkit::IPluginLoader<Plugin, PluginParameters>
{
public:
    // The plug-ins folder of the program's folders (none without them).
    PluginLoader(PluginParameters& parameters, const std::vector<TString<wchar_t>>& names);
    // The same over another folder.
    PluginLoader(PluginParameters& parameters, const std::vector<TString<wchar_t>>& names,
                 const TString<wchar_t>& folder);

    // The entry every UI plug-in exports.
    static const TString<wchar_t> c_strEntry;
};

} // namespace UIKit
