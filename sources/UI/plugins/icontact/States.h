// The contacts plug-in's two states of the sequence "IContact" and their
// transitions, reached by the names "UIIContact::TActivateMainState" and
// "UIIContact::TActivateContactListState":
// - MainState: entry into the contacts area; takes a number handed over
//   (AddContactParameter) as pending and slides to the list when the
//   selected device's contacts are read, else to the main screen, which
//   reads them. It is one of the controller's progression listeners while
//   active, and also leaves that list when it goes (the navigation drops a
//   popped sequence's state without deactivating it).
// - ContactListState: straight to the list.
// GUI thread (the navigation runtime).
#pragma once

#include "UI/toolkit/navigation/State.h"
#include "contacts/Contact.h"
#include "data/DataAdapterEvents.h"

namespace UIIContact {

class MainState : public UIKit::IState, public Data::IDataProgression<Contacts::Contact>
{
public:
    MainState();
    ~MainState() override;
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;
    bool Deactivate() override;
};

class ContactListState : public UIKit::IState
{
public:
    ContactListState();
    // True; slides to the list when visible. The base is not activated.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;
};

class TActivateMainState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

class TActivateContactListState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UIIContact
