/*
 * Activate and Deactivate run the base class version, disregard anything it returns and report
 * true, so neither ever reports failure to its caller; the state adds no data of its own.
 */
#include "UI/toolkit/popups/PopupState.h"

namespace UIKit {

const wchar_t* const PopupState::c_szSequence = L"popup";
const wchar_t* const PopupState::c_szName = L"popup::popupstate";

PopupState::PopupState() : IState(c_szSequence, c_szName) {}

PopupState::~PopupState() {}

bool PopupState::Activate(bool visible, IStateParameterPtr parameter)
{
    IState::Activate(visible, parameter);
    return true;
}

bool PopupState::Deactivate()
{
    IState::Deactivate();
    return true;
}

TActivatePopupState::~TActivatePopupState() {}

IStatePtr TActivatePopupState::DoTransition()
{
    return IStatePtr(new PopupState);
}

} // namespace UIKit
