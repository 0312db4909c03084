// The live update screen as its tests and benchmarks drive it: the probes
// of a shown screen (button presses posted as the buttons post them, its
// children's visibility and texts), and the screen in a frame of its own,
// built from the sample pack's description by the plug-in's generators
// over the real live update library and the local HTTPS update server.
#pragma once

#include "liveupdate/LiveUpdateWorld.h"

#include "UI/plugins/liveupdate/LibModule.h"
#include "UI/plugins/liveupdate/LiveUpdateScreen.h"
#include "UI/plugins/liveupdate/LiveUpdateScreenController.h"
#include "UI/plugins/liveupdate/UILiveUpdateController.h"
#include "UI/plugins/liveupdate/common/LiveUpdatePlugin.h"
#include "UI/plugins/liveupdate/common/ScreenDelays.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"

#include <wx/frame.h>

#include <memory>

namespace uilutest {

inline void Press(wxWindow* screen, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(screen);
    screen->GetEventHandler()->ProcessEvent(click);
}

inline bool Visible(wxWindow* screen, const wchar_t* name)
{
    wxWindow* w = wxWindow::FindWindowByName(name, screen);
    return w && w->IsShown();
}

// The text as set (the control breaks long lines to fit its box).
inline TString<wchar_t> Label(wxWindow* screen, const wchar_t* name)
{
    auto* text = dynamic_cast<UIKit::StaticTextCtrl*>(wxWindow::FindWindowByName(name, screen));
    return text ? text->GetControlLabel() : TString<wchar_t>();
}

inline TString<wchar_t> Str(const char* key)
{
    return Toolkit::Instance<UIKit::Appearance>()->GetStr(TString<char>(key));
}

// The screen shown in a frame, its list controller as delegate and data
// source, the program's executable placed in `bin`; `autoCheck`: the
// library's automatic check runs (the list waits for its first answer).
// Needs the display.
class ScreenScene
{
public:
    ScreenScene(const kxtest::TempDir& bin, bool autoCheck)
    {
        world.devices.m_Paths->m_strAppearancesPath = nav.Folders().Paths().m_strAppearancesPath;
        world.devices.m_Paths->m_strExecutablePath = bin.WPath();
        world.devices.m_Paths->m_strExecutableName = L"ArdentoneQuorrel";
        world.Prefs()->Set("UpdateChecking", autoCheck);
        UILiveUpdate::ScreenDelays delays;
        delays.checkWatchdog = 100;
        screenDelays.reset(new kxtest::SettingScope<UILiveUpdate::ScreenDelays>(delays));
        module.Initialize();
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        plugin.reset(new UILiveUpdate::LiveUpdate(L"liveupdaterefresh"));
        if (!plugin->Activate() || !plugin->LoadItems(L"liveupdaterefresh")) {
            m_strError = "no plug-in description";
            return;
        }
        frame = new wxFrame(nullptr, wxID_ANY, "live update", wxPoint(0, 0), wxSize(400, 280));
        screen = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<UILiveUpdate::LiveUpdateScreen>(
            L"UILiveUpdate::LiveUpdateScreen", frame, -1);
        if (!screen) {
            m_strError = "no screen";
            return;
        }
        list = Toolkit::Instance<UILiveUpdate::UILiveUpdateController>()->GetScreenController();
        screen->SetDelegate(list.get());
        screen->SetDataSource(list.get());
        frame->Show();
        screen->Show(true);
        screen->ScreenSlideEnter();
    }
    ~ScreenScene()
    {
        if (frame) {
            frame->Destroy();
            kxtest::PumpUntil([] { return wxTopLevelWindows.empty(); });
        }
        if (plugin)
            plugin->Deactivate();
        plugin.reset();
        list = UILiveUpdate::LiveUpdateScreenControllerPtr();
        module.Release();
        screenDelays.reset();
    }

    // Empty when the screen is shown.
    const std::string& Error() const { return m_strError; }

    kxtest::NavigationFixture nav;
    lutest::LiveUpdateWorld world;
    std::unique_ptr<kxtest::SettingScope<UILiveUpdate::ScreenDelays>> screenDelays;
    UILiveUpdate::LibModule module;
    std::unique_ptr<UILiveUpdate::LiveUpdate> plugin;
    UILiveUpdate::LiveUpdateScreenControllerPtr list;
    wxFrame* frame = nullptr;
    UILiveUpdate::LiveUpdateScreen* screen = nullptr;

private:
    std::string m_strError;
};

} // namespace uilutest
