// The dashboard's frame: construction, event table, descriptor loading and
// the simple handlers (toolbar buttons, wheel, toolbar status, timers).
// Navigation is in DashboardNavigation.cpp, closing and help in
// DashboardClose.cpp.
#include "app/Dashboard.h"

#include "UI/toolkit/controls/Control.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/popups/NotifPopupManager.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

#include <cstdio>

namespace UITandle {

// Preference group and key that IsHideWindowReductButton reads; renaming either one loses the
// user's stored choice.
const char* const Dashboard::c_strAppConfig = "App";
const char* const Dashboard::c_strHideReductButton = "HideReductButtonLinux";

// Allocated in this order when the program's static objects are built,
// before the event table below that names them.
const wxEventType Dashboard::EVT_CHANGE_MODAL_STATE = wxNewEventType();
// wxNewEventType hands out the next free number at run time, so these values may differ between
// builds and must not be stored or written as literals.
const wxEventType Dashboard::EVT_SLIDE_TO_SCREEN = wxNewEventType();
const wxEventType Dashboard::EVT_DISMISS_TO_SCREEN = wxNewEventType();
const wxEventType Dashboard::EVT_EXECUTE_ASYNC_MAINTHREAD = wxNewEventType();
const wxEventType Dashboard::EVT_CLOSE_APP = wxNewEventType();
const wxEventType Dashboard::EVT_REQUEST_USER_ATTENTION = wxNewEventType();

// Searched before the frame's table; the first entry that does not skip
// the event handles it.
wxBEGIN_EVENT_TABLE(Dashboard, UIKit::IDashboard)
    EVT_COMMAND(wxID_ANY, Dashboard::EVT_CHANGE_MODAL_STATE, Dashboard::OnChangeModalState)
    EVT_COMMAND(wxID_ANY, Dashboard::EVT_SLIDE_TO_SCREEN, Dashboard::OnSlideToScreen)
    EVT_COMMAND(wxID_ANY, Dashboard::EVT_DISMISS_TO_SCREEN, Dashboard::OnDismissToScreen)
    EVT_COMMAND(wxID_ANY, Dashboard::EVT_EXECUTE_ASYNC_MAINTHREAD, Dashboard::OnExecuteMainThread)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_FOUND, Dashboard::OnDeviceFound)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_LOST, Dashboard::OnDeviceLost)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_INFO, Dashboard::OnDeviceInformation)
    EVT_MOUSEWHEEL(Dashboard::OnMouseWheel)
    EVT_COMMAND(wxID_ANY, Dashboard::EVT_CLOSE_APP, Dashboard::OnCloseApplication)
    EVT_COMMAND(wxID_ANY, Dashboard::EVT_REQUEST_USER_ATTENTION, Dashboard::OnRequestUserAttention)
    EVT_BUTTON(Dashboard::c_nHomeId, Dashboard::OnHome)
    EVT_BUTTON(Dashboard::c_nSettingsId, Dashboard::OnSettings)
    EVT_BUTTON(Dashboard::c_nLiveUpdateId, Dashboard::OnLiveUpdate)
    EVT_BUTTON(Dashboard::c_nHelpId, Dashboard::OnHelp)
    EVT_BUTTON(wxID_ANY, Dashboard::OnButtonClick)
    EVT_COMMAND(wxID_ANY, UIKit::PanelCtrl::EVT_SHORTKEY_HELP, Dashboard::OnHelp)
    EVT_TIMER(wxID_ANY, Dashboard::OnTimer)
wxEND_EVENT_TABLE()

Dashboard::Dashboard(const wxRect& rect)
    : UIKit::IDashboard(rect), m_pToolBar(nullptr), m_bInTransition(false),
      m_timerCellBroadcast(this, c_nCellBroadcastTimerId), m_timerMinimize(this, c_nMinimizeTimerId),
      m_bCloseUnderWay(false)
{
}

Dashboard::~Dashboard()
{
    // Also when the frame goes without the close (the close removes it
    // first): a device event must not reach a destroyed window.
    StopDeviceEvents();
    // Both timers have this frame as their owner, so they end before it does.
    m_timerCellBroadcast.Stop();
    m_timerMinimize.Stop();
}

bool Dashboard::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    // The base class builds the child windows from the descriptor, so every lookup by id or name
    // below has to come after it.
    UIKit::FrameCtrl::LoadDescriptor(descriptor);
    m_pControlPlaceholder = FindWindowById(c_nPlaceholderId, this);
    // Null when the description has no such window or it is of another class; the plug-ins'
    // buttons are then left out.
    m_pToolBar = dynamic_cast<UIKit::ToolBar*>(FindWindowById(c_nToolBarId, this));
    if (m_pToolBar)
        AddPluginToolbarButtons();
    // The alternating display is needed only where the description contains a broadcast control;
    // otherwise the timer never starts.
    if (UIKit::Util::FindControl<UIKit::Control>(this, L"CellBroadcastCtrl", true))
        m_timerCellBroadcast.Start(c_nCellBroadcastPeriodMs);
    if (Toolkit::smart_ptr<UIKit::NotifPopupManager> popups = Toolkit::Instance<UIKit::NotifPopupManager>())
        popups->Start();
    if (IsHideWindowReductButton())
        UIKit::Util::ShowWindow(this, c_nMinimizeId, false, false);
    return true;
}

// Each plug-in button first tries to replace an item with the same id. If there is none, it is
// inserted at the spacer for a leading plug-in, or with ~0u, the largest unsigned value, as its
// position for the others. Needs m_pToolBar, which LoadDescriptor checks before the call.
void Dashboard::AddPluginToolbarButtons()
{
    Toolkit::smart_ptr<UIKit::PluginManager> plugins = Toolkit::Instance<UIKit::PluginManager>();
    if (plugins) {
        for (const UIKit::PluginManager::Plugins::value_type& entry : plugins->m_plugins) {
            if (!entry.second)
                continue;
            Toolkit::smart_ptr<UIKit::PluginDescriptor, Toolkit::smart_ptr_policy> info =
                entry.second->GetDescriptor();
            // No id, or one the reader did not know (-1), counts as leading.
            const bool leading = !info || info->m_id <= c_nLastLeadingPluginId;
            // A button with the id of one of the dashboard's own takes its place.
            for (const UIKit::BaseCtrlDescriptorPtr& button : entry.second->GetToolbarButtonDescriptor())
                if (button && !m_pToolBar->ReplaceItem(button, static_cast<unsigned int>(button->m_id)))
                    m_pToolBar->InsertItem(button, leading ? c_nSpacerId : ~0u);
        }
    }
    // Arranged once after all insertions, and also when there is no plug-in manager, so the
    // toolbar's own items are laid out in either case.
    m_pToolBar->ArrangeItems();
}

bool Dashboard::IsHideWindowReductButton() const
{
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open(c_strAppConfig);
    // The default counts whenever the group or the key is missing: the minimize button then stays
    // visible.
    bool hide = false;
    if (preferences)
        preferences->Get(c_strHideReductButton, hide);
    return hide;
}

// Ignores the requested size and reports success, so the frame is not resized here.
bool Dashboard::AdjustSizeToFitSize(wxSize)
{
    return true;
}

void Dashboard::UpdateToolbarStatus()
{
    // A wait of zero only polls the event and never blocks the GUI thread. A signalled event means
    // a modal state, during which the device control and the toolbar are disabled.
    const bool enabled = !m_pModalEvent->Wait(0);
    UIKit::Util::EnableWindow(this, c_nDeviceCtrlId, enabled);
    // Only direct children are looked at, and the search ends at the first one with the toolbar's
    // id.
    for (wxWindow* child : GetChildren()) {
        if (child->GetId() != c_nToolBarId)
            continue;
        if (UIKit::Control* control = dynamic_cast<UIKit::Control*>(child))
            control->Enable(enabled);
        break;
    }
}

void Dashboard::OnHome(wxCommandEvent&)
{
    if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->DoHome();
}

void Dashboard::OnSettings(wxCommandEvent&)
{
    if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->DoSettings();
}

void Dashboard::OnLiveUpdate(wxCommandEvent&)
{
    if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->DoLiveUpdate();
}

// Receives the buttons that the four fixed ids ahead of it in the event table did not take. An id
// that no sequence knows is skipped, so that handlers further along can still have it.
void Dashboard::OnButtonClick(wxCommandEvent& event)
{
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    if (!sequences || !sequences->DoEvent(event.GetId()))
        event.Skip();
}

void Dashboard::OnChangeModalState(wxCommandEvent&)
{
    UpdateToolbarStatus();
}

void Dashboard::OnMouseWheel(wxMouseEvent& event)
{
    // The wheel event arrives at the frame, but the screen is what scrolls. It is not skipped, so
    // it ends here even if the screen has no use for it.
    if (m_pCurrentScreen)
        m_pCurrentScreen->GetEventHandler()->ProcessEvent(event);
}

void Dashboard::OnTimer(wxTimerEvent& event)
{
    switch (event.GetId()) {
    case c_nCellBroadcastTimerId:
        SwapCellBroadcastDisplay();
        break;
    case c_nMinimizeTimerId:
        // The timer was started as a repeating one; without the stop the window would be minimized
        // again at every period, even after the user had restored it.
        m_timerMinimize.Stop();
        Show(true);
        Iconize(true);
        break;
    default:
        break;
    }
}

// While a cell-broadcast text exists the profile and the broadcast take
// turns; without one the profile stays.
void Dashboard::SwapCellBroadcastDisplay()
{
    UIKit::Control* profile = UIKit::Util::FindControl<UIKit::Control>(this, L"ProfileCtrl", true);
    UIKit::Control* broadcast = UIKit::Util::FindControl<UIKit::Control>(this, L"CellBroadcastCtrl", true);
    if (!profile || !broadcast)
        return;
    // With a text present, a tick that finds the profile shown swaps to the broadcast, and the
    // next finds it hidden and swaps back. If the text empties while the broadcast is on display,
    // the following tick brings the profile back, so an empty broadcast can stay for up to one
    // period.
    const bool showBroadcast = profile->IsShown() && !broadcast->GetControlLabel().empty();
    profile->Show(!showBroadcast);
    broadcast->Show(showBroadcast);
}

void Dashboard::OnDeviceFound(wxCommandEvent& event)
{
    // Passing true logs the device even if its values equal the last ones logged.
    LogDevice(event, true);
    UpdateToolbarStatus();
}

void Dashboard::OnDeviceInformation(wxCommandEvent& event)
{
    LogDevice(event, false);
    // Skipped so that other handlers of the same event still get it; here it is only logged.
    event.Skip();
}

// The log tells what was found and shown even where no UI plug-in draws
// the modem; the information cycle repeats, so only changes are logged.
void Dashboard::LogDevice(wxCommandEvent& event, bool found)
{
    // The event table delivers the base type, so the device id is reachable only through this
    // cast; an event of another type is not logged.
    const UIKit::DeviceEvent* deviceEvent = dynamic_cast<const UIKit::DeviceEvent*>(&event);
    Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>();
    if (!deviceEvent || !controller)
        return;
    // The event carries just an id. The device is looked up afresh and may be unknown to the
    // controller by now.
    UIKit::DCControler::DevicePtr device = controller->GetDevice(deviceEvent->GetDeviceId());
    if (!device)
        return;
    const std::pair<unsigned int, unsigned int> shown(device->GetSignalStrength(),
                                                      static_cast<unsigned int>(device->GetNetworkType()));
    // Signal and network type are compared as a pair: after signal 17 with type 0x8, the same pair
    // logs nothing, while signal 18 with type 0x8 writes a new line.
    if (!found && shown == m_LoggedDevice)
        return;
    m_LoggedDevice = shown;
    // Large enough for every value: "0x", at most eight digits for a 32-bit number and the closing
    // zero make 11 characters.
    char type[16];
    snprintf(type, sizeof(type), "0x%X", shown.second);
    KX_LOG_AS(Toolkit::LogInfo, found ? "OnDeviceFound" : "OnDeviceInformation",
              (found ? "Device found: " : "Device updated: ")
                  << device->GetManufacturer() << " " << device->GetModel() << ", signal " << shown.first
                  << ", network type " << type);
}

// Losing the modem leaves any modal state for the home screen, except
// during the agreement, whose prompt stays.
void Dashboard::OnDeviceLost(wxCommandEvent&)
{
    // Comes before the agreement check, so the toolbar is brought up to date even when the method
    // stops there.
    UpdateToolbarStatus();
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    if (!sequences)
        return;
    UIKit::SequencePtr current = sequences->GetCurrentSequence();
    if (current && current->GetName() == L"Eula")
        return;
    // The modal state is left first, so that the home sequence does not start inside it.
    ModalStateLeave();
    sequences->DoHome();
}

// Called from the destructor and possibly earlier by the close, so removing a listener that is
// already gone must stay harmless.
void Dashboard::StopDeviceEvents()
{
    if (Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>())
        controller->RemoveListener(this);
}

void Dashboard::MinimizeAtStartup()
{
    // Returns at once; the minimizing itself happens in OnTimer, after the main loop has begun to
    // deliver timer events.
    m_timerMinimize.Start(c_nMinimizePeriodMs);
}

void Dashboard::ShowOnTop()
{
    // Restored first, because raising a window that is still minimized would not make it visible.
    Iconize(false);
    Show(true);
    Raise();
}

bool Dashboard::RequestEulaIfNeed()
{
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    // Without a sequence manager the answer is false, the same as when no agreement is due; the
    // caller then tests the manager itself before going home.
    return sequences && sequences->DoEula();
}

} // namespace UITandle
