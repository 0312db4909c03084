// Wifi3GConnect::MainState: the connect plug-in's state singleton. It owns
// the plug-in's two controllers from Start to Stop (the plug-in's
// activation to its deactivation) and starts and stops the Wi-Fi library
// and the network choice. The main controller is a listener of the network
// choice before the VoravEzivazo controller, so its Wi-Fi list is up to
// date when the views react to the event the other one posts.
//
// Threads: Start, Stop, Activate and Deactivate on the GUI thread (or the
// thread of a navigation request); the accessors from any thread, under
// the state's lock. Every user copies a controller first and works on the
// copy, which stays alive for the call even when Stop runs meanwhile.
#pragma once

#include "UI/toolkit/controls/AppController.h"
#include "UI/toolkit/navigation/State.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

namespace Wifi3GConnect {

class MainController;
class VoravEzivazoController;
typedef Toolkit::smart_ptr<MainController, Toolkit::smart_ptr_policy> MainControllerPtr;
typedef Toolkit::smart_ptr<VoravEzivazoController, Toolkit::smart_ptr_policy> VoravEzivazoControllerPtr;

class MainState : public UIKit::IState
{
public:
    MainState();
    ~MainState() override;

    // Makes both controllers, registers them with the network choice (the
    // main controller first) and starts Wi-Fi and the network choice.
    void Start();
    // Answers a pending key request as cancelled, unregisters both
    // controllers and stops the network choice, then Wi-Fi.
    void Stop();

    // Shows the connect screens when visible; a handed-over web address or
    // program starts a mobile connection. True.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;
    bool Deactivate() override;

    // Copies; empty outside Start..Stop.
    VoravEzivazoControllerPtr GetVoravEzivazoController() const;
    MainControllerPtr GetMainController() const;

    static Toolkit::smart_ptr<MainState, Toolkit::smart_ptr_policy>* s_pInstance;

private:
    mutable Toolkit::Mutex m_lock;
    VoravEzivazoControllerPtr m_pVoravEzivazoController;
    MainControllerPtr m_pMainController;
    // Answers a pending key request when the application stops, before
    // the device controller and the plug-ins are stopped.
    UIKit::AppEventPtr m_pStoppingSink;
};

typedef Toolkit::smart_ptr<MainState, Toolkit::smart_ptr_policy> MainStatePtr;

// The main controller of the state singleton; empty without one. Any thread.
MainControllerPtr CurrentMainController();
VoravEzivazoControllerPtr CurrentVoravEzivazoController();

} // namespace Wifi3GConnect
