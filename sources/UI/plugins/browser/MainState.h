// UIBrowser::MainState and its transition: the home screen's state in the
// sequence "Browser". Each transition makes a fresh state with a fresh
// controller, so the home lists the thumbnails of the plug-ins loaded at
// that moment. Activated visible, it pushes the toolbar's home button and
// slides to "UIBrowser::MainScreen". GUI thread.
#pragma once

#include "UI/toolkit/navigation/State.h"

namespace UIBrowser {

class MainStateController;

class MainState : public UIKit::IState
{
public:
    MainState();
    ~MainState() override;

    // True; the parameter is not used.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;

    const Toolkit::smart_ptr<MainStateController>& GetController() const { return m_pController; }

private:
    Toolkit::smart_ptr<MainStateController> m_pController;
};

class TActivateMainState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UIBrowser
