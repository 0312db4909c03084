// The SMS plug-in's screens for the benchmarks, on the tests' private
// display: the navigation, the standard generators, the plug-in with the
// sample pack's "sms" items and a dashboard to show them in. Not ready
// without a display or when the pack lacks the items.
#pragma once

#include "UI/plugins/uisms/SMSPlugin.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <memory>

namespace uismstest {

struct SmsScreensShell
{
    SmsScreensShell()
    {
        if (!kxtest::GuiSession::Get().Ok())
            return;
        fixture.reset(new kxtest::NavigationFixture);
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        plugin.reset(new UISMS::SMS(L"sms"));
        if (!plugin->Activate() || !plugin->LoadItems(L"sms"))
            return;
        dashboard = new kxtest::TestDashboard(wxRect(20, 20, 420, 320));
        dashboard->Show(true);
        kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); });
        ready = true;
    }

    std::unique_ptr<kxtest::NavigationFixture> fixture;
    std::unique_ptr<UISMS::SMS> plugin;
    kxtest::TestDashboard* dashboard = nullptr;
    bool ready = false;
};

} // namespace uismstest
