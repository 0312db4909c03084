// The contacts screens' scene for GUI tests and benchmarks: the navigation
// runtime over the sample pack, the contacts road in front of it (the
// pack still read from the navigation's folders), the standard controls,
// the plug-in object activated with its "icontact" description, and a
// test dashboard shown. GUI thread.
#pragma once

#include "ContactsUiRoad.h"

#include "UI/plugins/icontact/IContactPlugin.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "support/WxGui.h"
#include "toolkit/system/PathManager.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <wx/weakref.h>

#include <memory>

namespace icontacttest {

class ContactsScene
{
public:
    ContactsScene()
    {
        nav.reset(new kxtest::NavigationFixture);
        const TString<wchar_t> appearances = Toolkit::Instance<Toolkit::PathManager>()->m_strAppearancesPath;
        road.reset(new ContactsUiRoad);
        Toolkit::Instance<Toolkit::PathManager>()->m_strAppearancesPath = appearances;
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        plugin.reset(new UIIContact::IContact(L"icontact"));
        activated = plugin->Activate() && plugin->LoadItems(L"icontact");
        dashboard = new kxtest::TestDashboard(wxRect(20, 20, 420, 320));
        m_Dashboard = dashboard;
        dashboard->Show(true);
        shown = kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); });
    }
    ~ContactsScene()
    {
        if (m_Dashboard)
            m_Dashboard->Destroy();
        kxtest::PumpUntil([&] { return !m_Dashboard; });
        plugin->Deactivate();
        plugin.reset();
        road.reset();
        nav.reset();
    }

    std::unique_ptr<kxtest::NavigationFixture> nav;
    std::unique_ptr<ContactsUiRoad> road;
    std::unique_ptr<UIIContact::IContact> plugin;
    kxtest::TestDashboard* dashboard = nullptr;
    bool activated = false;
    bool shown = false;

private:
    wxWeakRef<wxWindow> m_Dashboard;
};

} // namespace icontacttest
