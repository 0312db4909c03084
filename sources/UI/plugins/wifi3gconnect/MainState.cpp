/*
 * Brings the connect plug-in up and down and hands its two controllers to the rest of the plug-in.
 * Start creates them, publishes them under the lock, registers them as listeners and only then
 * starts the network choice; Stop withdraws them first and then undoes the rest. Activate and
 * Deactivate change only what is shown, and Activate may also start a connection from its
 * parameter. Other code gets at the controllers through the two free functions at the end, which
 * return an empty pointer when there is no state or it isn't started.
 */
#include "UI/plugins/wifi3gconnect/MainState.h"

#include "UI/plugins/wifi3gconnect/MainController.h"
#include "UI/plugins/wifi3gconnect/VoravEzivazoController.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "toolkit/core/Instance.h"
#include "voravezivazo/VoravEzivazoManager.h"
#include "wifi/NetworkManager.h"

#include <wx/socket.h>

namespace Wifi3GConnect {

Toolkit::smart_ptr<MainState, Toolkit::smart_ptr_policy>* MainState::s_pInstance = nullptr;

namespace {

// The window id the dashboard gives its toolbar, and the connect
// plug-in's button on it.
constexpr int c_nToolBarId = 8001;
// The button is pushed by Activate, so the toolbar also follows when the state was entered some
// other way than by a click.
constexpr int c_nToolBarButton = 3;

// Looks the main controller up at the moment of stopping instead of holding it. Once Stop has
// emptied the state's pointers, a late call finds none and does nothing. Closing is never refused
// here.
class StoppingSink : public UIKit::AppEvent
{
public:
    bool OnAppRequestClose() override { return true; }
    void OnAppStopping() override
    {
        if (MainControllerPtr controller = CurrentMainController())
            controller->CancelProfileRequest();
    }
};

// Does nothing when there is no dashboard yet, or when the window with that id is missing or no
// toolbar.
void PushToolBarButton()
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (!dashboard)
        return;
    if (UIKit::ToolBar* toolbar = dynamic_cast<UIKit::ToolBar*>(dashboard->FindWindow(c_nToolBarId)))
        toolbar->PushButton(c_nToolBarButton, true);
}

} // namespace

MainState::MainState() : UIKit::IState(L"IConnect", L"Wifi3GConnect::MainState") {}

MainState::~MainState() {}

// The order matters: Wi-Fi runs before the network choice, and the network choice starts last,
// when both controllers are published and registered, so its first events aren't lost.
void MainState::Start()
{
    // wxWidgets sets its sockets up on the GUI thread only; the network
    // test's blocking socket on the pool needs them.
    if (!wxSocketBase::IsInitialized())
        wxSocketBase::Initialize();
    if (Toolkit::smart_ptr<Wifi::NetworkManager> wifi = Toolkit::Instance<Wifi::NetworkManager>())
        wifi->Start();
    MainControllerPtr main(new MainController);
    VoravEzivazoControllerPtr vorav(new VoravEzivazoController);
    {
        // Held for the two assignments only. The controllers are built outside it, so their
        // constructors may call the accessors, which take the same lock.
        Toolkit::MutexLocker lock(m_lock);
        m_pMainController = main;
        m_pVoravEzivazoController = vorav;
    }
    Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager =
        Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>();
    if (manager) {
        // The main controller first: its list is up to date when the views
        // hear of the same event from the other one.
        manager->AddListener(VoravEzivazo::VoravEzivazoManager::ListenerPtr(main));
        manager->AddListener(VoravEzivazo::VoravEzivazoManager::ListenerPtr(vorav));
    }
    if (Toolkit::smart_ptr<UIKit::AppController> app = Toolkit::Instance<UIKit::AppController>()) {
        m_pStoppingSink = UIKit::AppEventPtr(new StoppingSink);
        app->AddListener(m_pStoppingSink);
    }
    if (manager)
        manager->Start();
}

// The locals keep both controllers alive to the end of the function, while new callers already get
// empty pointers. A second Stop finds no controllers to shut down or unregister.
void MainState::Stop()
{
    MainControllerPtr main;
    VoravEzivazoControllerPtr vorav;
    {
        Toolkit::MutexLocker lock(m_lock);
        main = m_pMainController;
        vorav = m_pVoravEzivazoController;
        m_pMainController = MainControllerPtr();
        m_pVoravEzivazoController = VoravEzivazoControllerPtr();
    }
    // The listener is removed before its pointer is emptied, as the pointer is what identifies it
    // to the application controller.
    if (!m_pStoppingSink.IsNull()) {
        if (Toolkit::smart_ptr<UIKit::AppController> app = Toolkit::Instance<UIKit::AppController>())
            app->RemoveListener(m_pStoppingSink);
        m_pStoppingSink = UIKit::AppEventPtr();
    }
    // A worker waiting for a key holds the manager's listener list: it is
    // answered first, or removing the listeners would wait for it.
    if (main)
        main->Shutdown();
    Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager =
        Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>();
    if (manager) {
        if (vorav)
            manager->RemoveListener(VoravEzivazo::VoravEzivazoManager::ListenerPtr(vorav));
        if (main)
            manager->RemoveListener(VoravEzivazo::VoravEzivazoManager::ListenerPtr(main));
        // Stopped after its listeners are gone, and before the Wi-Fi library that Start had
        // started ahead of it.
        manager->Stop();
    }
    if (Toolkit::smart_ptr<Wifi::NetworkManager> wifi = Toolkit::Instance<Wifi::NetworkManager>())
        wifi->Stop();
}

// An invisible activation, or one outside Start and Stop, gets the base class's handling and
// nothing more.
bool MainState::Activate(bool visible, UIKit::IStateParameterPtr parameter)
{
    UIKit::IState::Activate(visible, parameter);
    MainControllerPtr controller = GetMainController();
    if (!visible || !controller)
        return true;
    PushToolBarButton();
    controller->SetVisible(true);
    controller->doMakeScreenAndDisplay(nullptr);
    // The two parameter types exclude each other; any other parameter just shows the screens. The
    // main screen is restored before the connection is asked for, so the request's own screens,
    // such as the roaming error, come after it and stay.
    if (Toolkit::smart_ptr<UIKit::ConnectUrlParameter> url = parameter.DynamicCast<UIKit::ConnectUrlParameter>()) {
        controller->RestoreMainScreen();
        controller->ConnectWithURL(url->m_strUrl, url->m_bFlag);
    } else if (Toolkit::smart_ptr<UIKit::ConnectProcessParameter> process =
                   parameter.DynamicCast<UIKit::ConnectProcessParameter>()) {
        controller->RestoreMainScreen();
        controller->ConnectWithProcess(process->m_strText, process->m_bFlag);
    }
    return true;
}

// Only visibility changes. The controllers and their listeners live on until Stop, so a connection
// is still followed while another state shows.
bool MainState::Deactivate()
{
    UIKit::IState::Deactivate();
    if (MainControllerPtr controller = GetMainController())
        controller->SetVisible(false);
    return true;
}

VoravEzivazoControllerPtr MainState::GetVoravEzivazoController() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_pVoravEzivazoController;
}

// The copy is made under the lock, since Stop may empty the member on another thread. Callers must
// test it and use that one copy throughout, not ask again between test and use.
MainControllerPtr MainState::GetMainController() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_pMainController;
}

MainControllerPtr CurrentMainController()
{
    MainStatePtr state = Toolkit::Instance<MainState>();
    return state ? state->GetMainController() : MainControllerPtr();
}

VoravEzivazoControllerPtr CurrentVoravEzivazoController()
{
    MainStatePtr state = Toolkit::Instance<MainState>();
    return state ? state->GetVoravEzivazoController() : VoravEzivazoControllerPtr();
}

} // namespace Wifi3GConnect
