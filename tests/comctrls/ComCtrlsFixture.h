// The common UI plug-in as the program runs it: the navigation runtime over
// the sample pack in a temporary HOME, the standard generators registered,
// and the built plug-in copied into the plug-ins folder and loaded through
// the real UI plug-in loader.
#pragma once

#include "uitoolkit/NavigationFixture.h"

namespace kxtest {

class ComCtrlsFixture : public NavigationFixture
{
public:
    explicit ComCtrlsFixture(const std::map<std::string, std::string>& extra = {}) : NavigationFixture(extra) {}

    // True when the plug-in loaded and activated.
    bool LoadCommonCtrls()
    {
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        InstallPlugin("CommonCtrls.plugin", "CommonCtrls.plugin");
        ListPlugins("CommonCtrls.plugin");
        Toolkit::Instance<UIKit::PluginManager>()->Load();
        return Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"comctrls");
    }
};

} // namespace kxtest
