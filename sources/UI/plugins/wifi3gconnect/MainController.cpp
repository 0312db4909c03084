// The main controller's construction, navigation and Wi-Fi list. The
// requests, the key request and the after-connect actions are in
// MainControllerRequests.cpp, MainControllerProfile.cpp and
// MainControllerActions.cpp.
#include "UI/plugins/wifi3gconnect/MainController.h"

#include "UI/plugins/wifi3gconnect/ErrorController.h"
#include "UI/plugins/wifi3gconnect/NetworkListRow.h"
#include "UI/plugins/wifi3gconnect/Support.h"
#include "UI/plugins/wifi3gconnect/TestNetworkNotifier.h"

#include "UI/toolkit/controls/Control.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "toolkit/core/ILogger.h"
#include "voravezivazo/VoravEzivazoManager.h"
#include "webclient/TestNetworkOperation.h"

namespace Wifi3GConnect {

namespace {

const wchar_t* const c_szRowTemplate = L"Wifi3GConnect::WifiNetworkListItem";
const wchar_t* const c_szMainScreen = L"Wifi3GConnect::MainScreen";
const wchar_t* const c_szListScreen = L"Wifi3GConnect::WifiNetworkListScreen";
const wchar_t* const c_szProfileScreen = L"Wifi3GConnect::WifiProfileEditScreen";
const wchar_t* const c_szMonitorScreen = L"Wifi3GConnect::MonitorScreen";
const wchar_t* const c_szErrorScreen = L"UICommonCtrls::ErrorScreen";

// The network test: 30 further tries 500 ms apart, each bounded by the
// test's own connect time-out.
constexpr unsigned int c_uTestRetries = 30;
// The pauses alone can add up to 30 x 500 ms = 15 s, on top of the tries themselves.
constexpr unsigned int c_uTestRetryDelayMs = 500;

// Animations: 1 a screen opens, 2 back from a screen, 3 a modal screen
// slides in, 4 a modal screen is left.
constexpr UIKit::Animation c_OpenAnimation = 1;
constexpr UIKit::Animation c_BackAnimation = 2;
constexpr UIKit::Animation c_ModalAnimation = 3;
constexpr UIKit::Animation c_LeaveModalAnimation = 4;

// Relies on the order of Wifi3GState: the values from RoamingErrorState (6) up are the warnings
// and errors. A new state numbered above 6 becomes modal too.
bool IsModal(MainController::Wifi3GState state)
{
    return state == MainController::ProfileEditState || state >= MainController::RoamingErrorState;
}

} // namespace

// The row template is looked up when the list first shows: the controller
// is made as the plug-in starts, before the plug-ins' templates are read.
MainController::MainController()
    : UIKit::ListCtrlDataSource(TString<wchar_t>()),
      m_bVisible(false),
      m_bWifiConnectionAllowed(true),
      m_pProfileRequest(new ProfileRequest),
      m_bDurationWarningShown(false),
      m_bDurationWarningDone(false),
      m_bVolumeWarningShown(false),
      m_bVolumeWarningDone(false),
      m_bTestNetworkFirst(false),
      m_pNetworkTestNotifier(new TestNetworkNotifier(this)),
      m_pNetworkTest(new WebClient::TestNetworkOperation(c_uTestRetries, c_uTestRetryDelayMs)),
      m_bActionRunning(false),
      m_pErrorController(new Wifi3G9Connect::ErrorController)
{
    // Registered as a plain pointer, so the destructor has to take it off again.
    m_pNetworkTest->AddListener(m_pNetworkTestNotifier.get());
}

MainController::~MainController()
{
    // GetNetworkTest hands out shared pointers, so the operation can outlive this controller. It
    // is cancelled and its listener removed before the members go.
    m_pNetworkTest->Cancel();
    m_pNetworkTest->RemoveListener(m_pNetworkTestNotifier.get());
}

// Pushes `state` and shows its screen; CurrentState shows the top of the stack again without
// pushing. With {2, 3} on the stack, MonitorState makes it {2, 3, 5}, while CurrentState leaves it
// alone and opens the list. On an empty stack CurrentState does nothing.
void MainController::SetScreenForState(Wifi3GState state)
{
    {
        // The lock covers the stack only and is released before the dashboard is called.
        Toolkit::MutexLocker lock(m_stackLock);
        if (state != CurrentState)
            m_vecStates.push_back(state);
        else if (m_vecStates.empty())
            return;
        else
            state = m_vecStates.back();
    }
    // NoScreen has been pushed by now but has no screen to slide in.
    if (state > ConnectionErrorState || state == CurrentState || state == NoScreen)
        return;
    // Tried at each opening of the list until the template is found, then kept.
    if (state == WifiListState && m_pRowTemplate.IsNull()) {
        if (Toolkit::smart_ptr<UIKit::TemplateManager> templates = Toolkit::Instance<UIKit::TemplateManager>())
            m_pRowTemplate = templates->Get(c_szRowTemplate);
    }
    UIKit::IDashboard* dashboard = Dashboard();
    if (!dashboard)
        return;
    // RestoreScreen leaves the modal state again when the screen is popped.
    if (IsModal(state))
        dashboard->ModalStateEnter();
    switch (state) {
    case MainScreenState:
        dashboard->SlideToScreen(c_szMainScreen, c_OpenAnimation, this, nullptr);
        break;
    case WifiListState:
        // The list screen is the one that also gets this controller as its data source.
        dashboard->SlideToScreen(c_szListScreen, c_OpenAnimation, this, this);
        break;
    case ProfileEditState:
        dashboard->SlideToScreen(c_szProfileScreen, c_ModalAnimation, this, nullptr);
        break;
    case MonitorState:
        dashboard->SlideToScreen(c_szMonitorScreen, c_OpenAnimation, this, nullptr);
        break;
    default:
        // States 6 to 9 share the error screen. Its texts are not set here, so they must be in
        // place before the call.
        dashboard->SlideToScreen(c_szErrorScreen, c_ModalAnimation, this, nullptr);
        break;
    }
    // Warnings and errors ask for attention; the key screen, though modal, does not.
    if (state >= RoamingErrorState)
        dashboard->RequestUserAttention();
}

void MainController::doMakeScreenAndDisplay(UIKit::IDataSource*)
{
    if (!IsVisible())
        return;
    bool empty;
    {
        Toolkit::MutexLocker lock(m_stackLock);
        empty = m_vecStates.empty();
    }
    // A first opening pushes the main screen. Later ones show the top state again, so reopening
    // does not grow the stack.
    SetScreenForState(empty ? MainScreenState : CurrentState);
}

void MainController::SetVisible(bool visible)
{
    // The stack lock guards the visible flag as well.
    Toolkit::MutexLocker lock(m_stackLock);
    m_bVisible = visible;
}

bool MainController::IsVisible() const
{
    Toolkit::MutexLocker lock(m_stackLock);
    return m_bVisible;
}

void MainController::RestoreMainScreen()
{
    // Pushes a new entry instead of popping down to an older one: {2, 3} becomes {2, 3, 2}.
    SetScreenForState(MainScreenState);
}

void MainController::OnNetworkListNeeded()
{
    SetScreenForState(WifiListState);
}

// Pops the screen being left (two entries for the monitor) and sets where
// and how to go back. A short stack removes only what is there; without a
// state below, the return screen the dashboard recorded stays.
void MainController::RestoreScreen()
{
    bool popped = false;
    Wifi3GState left = NoScreen;
    bool hasBelow = false;
    Wifi3GState below = NoScreen;
    {
        Toolkit::MutexLocker lock(m_stackLock);
        if (!m_vecStates.empty()) {
            left = m_vecStates.back();
            m_vecStates.pop_back();
            popped = true;
            // The monitor takes the entry under it along: {2, 3, 5} becomes {2}, and the way back
            // leads to the main screen, not the list.
            if (left == MonitorState && !m_vecStates.empty())
                m_vecStates.pop_back();
        }
        if (!m_vecStates.empty()) {
            hasBelow = true;
            below = m_vecStates.back();
        }
    }
    if (popped && (left == MonitorState || IsModal(left))) {
        SetReturnAnimation(c_LeaveModalAnimation);
        if (UIKit::IDashboard* dashboard = Dashboard())
            dashboard->ModalStateLeave();
    } else {
        SetReturnAnimation(c_BackAnimation);
    }
    if (!hasBelow)
        return;
    // Only the main screen and the list are named as return targets. With another state below, the
    // recorded return screen stays.
    if (below == MainScreenState)
        SetReturnScreenName(c_szMainScreen);
    else if (below == WifiListState)
        SetReturnScreenName(c_szListScreen);
}

// Clears one flag per call, the duration warning first. The Done flags are left alone, as they
// record something other than what is on screen.
void MainController::ClearShownWarning()
{
    if (m_bDurationWarningShown)
        m_bDurationWarningShown = false;
    else if (m_bVolumeWarningShown)
        m_bVolumeWarningShown = false;
}

void MainController::doFlush()
{
    // Runs before the base call, so the return screen and animation are set when the base class
    // handles the OK.
    RestoreScreen();
    ClearShownWarning();
    UIKit::IDelegate::doFlush();
}

// Cancelling a warning ends it as OK does, or the other limit would stay
// silent until some OK.
void MainController::doRollback()
{
    RestoreScreen();
    ClearShownWarning();
    UIKit::IDelegate::doRollback();
}

std::vector<MainController::Wifi3GState> MainController::GetStateStack() const
{
    Toolkit::MutexLocker lock(m_stackLock);
    return m_vecStates;
}

bool MainController::shouldSortAtIndex(unsigned int&, bool&)
{
    // Leaves both arguments as the caller set them.
    return true;
}

unsigned int MainController::getRowCount()
{
    Toolkit::MutexLocker lock(m_listLock);
    return static_cast<unsigned int>(m_vecWifiNetworks.size());
}

void MainController::decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item)
{
    // A row control of another type is left undecorated.
    NetworkListRow* networkRow = dynamic_cast<NetworkListRow*>(&item);
    if (!networkRow)
        return;
    VoravEzivazo::NetworkPtr network;
    {
        Toolkit::MutexLocker lock(m_listLock);
        // The list can shrink on another thread after getRowCount was asked, so the row is checked
        // again. The pointer copied under the lock keeps the network alive for SetNetwork, which
        // runs without the lock.
        if (row >= m_vecWifiNetworks.size())
            return;
        network = m_vecWifiNetworks[row];
    }
    networkRow->SetNetwork(network);
}

void MainController::doSelectedIndex(unsigned int row)
{
    // Held through the whole request, so nothing on that path may wait for a thread that needs the
    // list. A row past the end is ignored: with 3 networks, row 3 does nothing.
    Toolkit::MutexLocker lock(m_listLock);
    if (row < m_vecWifiNetworks.size() && m_bWifiConnectionAllowed)
        RequestWIFIConnection(m_vecWifiNetworks[row]);
}

VoravEzivazo::NetworkList MainController::GetWifiNetworks() const
{
    Toolkit::MutexLocker lock(m_listLock);
    return m_vecWifiNetworks;
}

bool MainController::IsWifiConnectionAllowed() const
{
    Toolkit::MutexLocker lock(m_listLock);
    return m_bWifiConnectionAllowed;
}

void MainController::OnNetworkFound(VoravEzivazo::Network& network)
{
    const TString<wchar_t> name = network.GetName();
    KX_LOG_INFO("WIFI3G MainController network[" << name << "] found");
    // Networks without a name and those that are not Wi-Fi never enter the list.
    if (name.empty() || !VoravEzivazo::IsWifiNetwork(network.GetType()))
        return;
    Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager =
        Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>();
    // The event brings only a reference, while the list stores shared pointers, so the manager is
    // asked for its own by key. This happens before the list lock is taken. If the manager does
    // not know the key, the list stays as it was.
    VoravEzivazo::NetworkPtr known = manager ? manager->GetNetwork(network.GetKey()) : VoravEzivazo::NetworkPtr();
    if (!known)
        return;
    Toolkit::MutexLocker lock(m_listLock);
    // An entry with the same key is replaced, so a key appears once. The network moves to the end:
    // finding A again in {A, B, C} gives {B, C, A}.
    for (auto it = m_vecWifiNetworks.begin(); it != m_vecWifiNetworks.end(); ++it) {
        if ((*it)->GetKey() == network.GetKey()) {
            m_vecWifiNetworks.erase(it);
            break;
        }
    }
    KX_LOG_INFO("WIFI3G MainController adding network[" << name << "]");
    m_vecWifiNetworks.push_back(known);
}

void MainController::OnNetworkLost(VoravEzivazo::Network& network)
{
    const TString<wchar_t> name = network.GetName();
    KX_LOG_INFO("WIFI3G MainController network[" << name << "] lost");
    Toolkit::MutexLocker lock(m_listLock);
    for (auto it = m_vecWifiNetworks.begin(); it != m_vecWifiNetworks.end(); ++it) {
        // Matched by key, not by name or address. Keys are unique in the list, so the search ends
        // at the first match; a network that is not listed changes nothing.
        if ((*it)->GetKey() == network.GetKey()) {
            KX_LOG_INFO("WIFI3G MainController removing network[" << name << "]");
            m_vecWifiNetworks.erase(it);
            return;
        }
    }
}

// Leaves user and password as they came in and asks the user nothing.
void MainController::OnSmartClientParametersRequested(VoravEzivazo::Network&, TString<wchar_t>&,
                                                      TString<wchar_t>&)
{
}

} // namespace Wifi3GConnect
