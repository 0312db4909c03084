// UIKit::PopupState: a navigation state without a screen, in a sequence of
// its own ("popup"). A pop-up whose action targets the current sequence
// passes through it first, so that the action's transition enters that
// sequence afresh. UIKit::TActivatePopupState makes a new one per run; the
// application shell registers it as "popup::popupstate".
#pragma once

#include "UI/toolkit/navigation/State.h"
#include "toolkit/core/Export.h"

namespace UIKit {

class KX_EXPORT PopupState : public IState
{
public:
    PopupState();
    ~PopupState() override;
    bool Activate(bool visible, IStateParameterPtr parameter) override;
    bool Deactivate() override;

    static const wchar_t* const c_szSequence;
    static const wchar_t* const c_szName;
};

class KX_EXPORT TActivatePopupState : public ITransition
{
public:
    ~TActivatePopupState() override;
    IStatePtr DoTransition() override;
};

} // namespace UIKit
