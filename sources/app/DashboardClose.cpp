// The dashboard's close and help. A close request from anywhere becomes an
// event on the dashboard's queue; the close itself runs from the event
// loop after the handler that asked for it has returned, so that deleting
// the windows (the toolbar holding the close button among them) never
// happens under a handler of theirs. A request made while one is under
// way does nothing.
#include "app/Dashboard.h"

#include "app/UserInterfaceRelease.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/AppController.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "detection/DiscoveryControl.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/Directory.h"
#include "toolkit/system/PathManager.h"

namespace UITandle {

void Dashboard::CloseApplication()
{
    AddPendingEvent(wxCommandEvent(EVT_CLOSE_APP, -1));
}

// The restart hand-over is not released here but at the end of the exit
// path (App::ApplicationIsAboutToExit), once the ports are free, and not
// at all when a plug-in refuses the close.
void Dashboard::OnCloseApplication(wxCommandEvent&)
{
    KX_LOG_INFO("OnCloseApplication()");
    Close(true);
}

void Dashboard::OnClose(wxCloseEvent&)
{
    if (m_bCloseUnderWay || IsClosing())
        return;
    m_bCloseUnderWay = true;
    CallAfter(&Dashboard::CarryOutClose);
}

void Dashboard::CarryOutClose()
{
    Toolkit::smart_ptr<UIKit::AppController> controller = Toolkit::Instance<UIKit::AppController>();
    if (controller && !controller->DispatchAppRequestClose()) {
        // Refused: everything stays, a later request asks again.
        m_bCloseUnderWay = false;
        return;
    }
    m_pClosingEvent->Signal();
    SetWaitCursor();
    Hide();
    m_pCurrentScreen = nullptr;
    if (controller)
        controller->DispatchAppStopping();
    StopAndEmpty();
    RestorePreviousCursor();
    // The last top-level window goes: the main loop ends and OnExit
    // follows.
    Destroy();
}

// The device controller stops before the screens go, so a pending PIN,
// PUK or flight-mode question gets its stop answer first.
void Dashboard::StopAndEmpty()
{
    StopDeviceEvents();
    if (Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>()) {
        controller->Stop();
        Toolkit::smart_ptr<Detection::DiscoveryControl> discovery = Toolkit::Instance<Detection::DiscoveryControl>();
        if (!discovery || !discovery->IsStarted())
            KX_LOG_INFO("Device discovery stopped.");
    }
    m_timerCellBroadcast.Stop();
    m_timerMinimize.Stop();
    // Buttons placed on the frame go with the frame.
    const wxWindowList children = GetChildren();
    for (wxWindow* child : children)
        if (!dynamic_cast<UIKit::ButtonCtrl*>(child))
            delete child;
    m_pControlPlaceholder = nullptr;
    m_pToolBar = nullptr;
    if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->OnApplicationExit();
    ReleaseUserInterfacePlugins();
}

TString<wchar_t> Dashboard::ChooseHelpFile(const std::vector<TString<wchar_t>>& names, const TString<wchar_t>& culture)
{
    for (const TString<wchar_t>& wanted : {L"_" + culture + L".", TString<wchar_t>(L"_en.")})
        for (const TString<wchar_t>& name : names)
            if (name.find(wanted) != TString<wchar_t>::npos)
                return name;
    return TString<wchar_t>();
}

void Dashboard::OnHelp(wxCommandEvent&)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    if (!paths)
        return;
    TString<wchar_t> culture;
    if (appearance)
        appearance->GetCurrentCultureName(culture);
    const TString<wchar_t> folder = paths->m_strApplicationRessourcesPath + paths->m_strPathSeparator + L"help" +
                                    paths->m_strPathSeparator;
    std::vector<TString<wchar_t>> names;
    Toolkit::Directory(folder).GetFiles(L"*.*", names);
    const TString<wchar_t> name = ChooseHelpFile(names, culture);
    if (!name.empty())
        UIKit::Util::OpenBrowserUrl(folder + name);
}

} // namespace UITandle
