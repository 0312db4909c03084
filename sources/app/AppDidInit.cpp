// Final initialisation: the user interface assembled. Generators, the
// appearance pack, the "dashboard" description's templates and events, the
// common description file, the UI plug-ins with their settings tree, and
// the dashboard itself, shown unless the start is reduced, with the
// agreement or home screen; last, the device controller, which starts
// looking for modems. GUI thread, before the main loop.
#include "app/App.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/navigation/EventManager.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/popups/PopupState.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "app/Dashboard.h"
#include "app/TermSignal.h"
#include "detection/DiscoveryControl.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

#include <wx/filename.h>

namespace UITandle {

// Problems fall into two kinds. Without the control factory, the appearance, the dashboard
// definitions, a common description file or the frame node there is nothing to show, so each of
// these logs an error and returns false. The other managers are fetched in the condition that uses
// them, and if one is missing its step is left out and the start goes on.
bool App::ApplicationDidInit()
{
    Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>();
    if (!factory) {
        KX_LOG_ERROR(" => Initialisation fail to init commons factories!");
        return false;
    }
    UIKit::RegisterStandardGenerators(*factory);
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Add(L"popup::popupstate", UIKit::ITransitionPtr(new UIKit::TActivatePopupState));
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    if (!appearance || !appearance->Init()) {
        KX_LOG_ERROR(" => Initialisation fail to init appearances!");
        return false;
    }
    UIKit::XMLLoader loader;
    if (!LoadDashboardDefinitions(loader)) {
        KX_LOG_ERROR(" => Initialisation fail to load the Dashboard definitions!");
        return false;
    }
    TString<wchar_t> commonDescription;
    if (!FindCommonDescriptionFile(commonDescription)) {
        KX_LOG_ERROR(" ERROR: Unable to find the Common Description File '" << commonDescription << "'!");
        return false;
    }
    if (Toolkit::smart_ptr<UIKit::ConfDataFile> conf = Toolkit::Instance<UIKit::ConfDataFile>())
        conf->LoadFromFile(commonDescription);
    if (Toolkit::smart_ptr<UIKit::PluginManager> plugins = Toolkit::Instance<UIKit::PluginManager>())
        plugins->Load();
    // Must follow the plug-ins' Load, because the setting items are taken from the plug-ins.
    if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>())
        settings->LoadSettingItemFromPlugins();
    // The loader still holds the "dashboard" description read above; the frame is its Control node
    // whose class attribute is exactly UIKit::FrameCtrl.
    Toolkit::smart_ptr<UIKit::XMLNode> frameNode = loader.GetNode("Control", "class", "UIKit::FrameCtrl");
    if (frameNode.IsNull()) {
        KX_LOG_ERROR(" => Initialisation fail to init the Dashboard frame!");
        return false;
    }
    // The last way out before a window exists: up to here a return leaves no dashboard behind, and
    // from here on the method ends in true.
    if (StopRequestedDuringStart("ApplicationDidInit"))
        return false;
    UIKit::BaseCtrlDescriptorPtr frame(new UIKit::FrameCtrlDescriptor(frameNode));
    Dashboard* dashboard = new Dashboard(wxRect(1, 1, 1, 1));
    m_pDashboard = dashboard;
    CheckAutomaticRun();
    // Passed on after CheckAutomaticRun, so the dashboard gets the value that ShowDashboard will
    // test, and before LoadDescriptor, so it is known while the controls are built.
    dashboard->SetStartReduced(m_bReduced);
    dashboard->LoadDescriptor(frame);
    ShowDashboard(dashboard);
    StartDeviceController(dashboard);
    return true;
}

// Device events reach the dashboard from here on, and port discovery runs.
void App::StartDeviceController(wxEvtHandler* dashboard)
{
    // A missing controller or a discovery that did not start is logged and nothing more: the
    // program then runs without modems, and the start still counts as successful.
    Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>();
    if (!controller) {
        KX_LOG_ERROR("No device controller: modems are not looked for.");
        return;
    }
    // The listener goes in before Start, or a modem found at once could be announced to nobody.
    // Dashboard::StopDeviceEvents is the counterpart that takes it out again.
    controller->AddListener(dashboard);
    controller->Start();
    Toolkit::smart_ptr<Detection::DiscoveryControl> discovery = Toolkit::Instance<Detection::DiscoveryControl>();
    if (discovery && discovery->IsStarted())
        KX_LOG_INFO("Device discovery started.");
    else
        KX_LOG_ERROR("Device discovery did not start: modems are not looked for.");
}

bool App::LoadDashboardDefinitions(UIKit::XMLLoader& loader)
{
    // Only a description that cannot be loaded makes the method fail. A missing template or event
    // manager merely leaves its nodes unused.
    if (!loader.LoadFromAppearance(L"dashboard"))
        return false;
    std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> nodes;
    loader.GetNodes(nodes, "Template");
    if (Toolkit::smart_ptr<UIKit::TemplateManager> templates = Toolkit::Instance<UIKit::TemplateManager>())
        for (const Toolkit::smart_ptr<UIKit::XMLNode>& node : nodes)
            templates->Load(node);
    // The vector serves both passes; emptied here, it cannot carry a Template node into the event
    // manager.
    nodes.clear();
    loader.GetNodes(nodes, "Events");
    if (Toolkit::smart_ptr<UIKit::EventManager> events = Toolkit::Instance<UIKit::EventManager>())
        for (const Toolkit::smart_ptr<UIKit::XMLNode>& node : nodes)
            events->Load(node);
    return true;
}

// The first existing candidate wins, and path is written even on failure, since the caller prints
// it. With the configuration path /etc/q and the executable name app, the order is app.ini,
// app.cdf, then quorrel.cdf, and a failure leaves the quorrel.cdf path in the message. Without a
// path manager path stays as it came.
bool App::FindCommonDescriptionFile(TString<wchar_t>& path)
{
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    if (!paths)
        return false;
    const TString<wchar_t> candidates[] = {paths->m_strExecutableName + L".ini", paths->m_strExecutableName + L".cdf",
                                           L"quorrel.cdf"};
    for (const TString<wchar_t>& name : candidates) {
        // AppendPath changes its argument in place, so each round starts again from the bare
        // directory.
        path = paths->m_strConfigurationPath;
        Toolkit::PathManager::AppendPath(path, name);
        if (wxFileName::FileExists(wxString(path.c_str())))
            return true;
    }
    return false;
}

void App::ShowDashboard(UIKit::IDashboard* dashboard)
{
    // A reduced start skips every Show here, yet still goes on to the agreement or home sequence
    // below, so a screen is chosen even while the window stays hidden.
    if (!m_bReduced) {
        if (IsShowMinimized()) {
            dashboard->MinimizeAtStartup();
            dashboard->Show(true);
        } else {
            dashboard->Show(true);
            dashboard->SetFocus();
            dashboard->Raise();
        }
    }
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    // The agreement is asked for first; true means its sequence has started, and going home would
    // replace it.
    if (!dashboard->RequestEulaIfNeed() && sequences)
        sequences->DoHome();
}

} // namespace UITandle
