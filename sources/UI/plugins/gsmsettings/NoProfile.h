// The no-profile sequence ("NoProfile"): its transition makes a new state
// each time; the state shows "UIGsmSettings::NoProfileScreen" with a fresh
// controller at every activation; the controller's OK starts the add road
// inside the sequence, Cancel goes back to the previous sequence. A pack
// binds the transition to "ID_NO_PROFILE_STATE", which the connect plug-in
// fires when a mobile connection finds no profile for the SIM.
// GUI thread.
#pragma once

#include "UI/plugins/gsmsettings/AddNewProfileController.h"
#include "UI/plugins/gsmsettings/EditProfileController.h"
#include "UI/toolkit/navigation/State.h"

namespace UIGsmSettings {

class NoProfileController : public EditProfileController
{
public:
    NoProfileController();
    ~NoProfileController() override;

    void doFlush() override;
    void doRollback() override;
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    bool AllowCancel() const override { return true; }

    AddNewProfileControllerPtr m_pAddNewController;

    static const wchar_t* const c_szScreenName;
};

typedef Toolkit::smart_ptr<NoProfileController, Toolkit::smart_ptr_policy> NoProfileControllerPtr;

class NoProfileState : public UIKit::IState
{
public:
    NoProfileState();
    ~NoProfileState() override;

    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;
    bool Deactivate() override;

    NoProfileControllerPtr m_pController;

    static const wchar_t* const c_szSequence;
};

class TActivateNoProfileState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;

    static const wchar_t* const c_szName;
};

} // namespace UIGsmSettings
