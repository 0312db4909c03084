// UIIContact::MainScreen: the contacts area's waiting screen. Slid in, it
// reads the selected device's contacts on its worker (the controller's
// SynchroContacts) and tells in "LabelInfo" what happens, "LoadingAnim"
// turning meanwhile; once read it slides on to the list, or first opens the
// editor for a number another plug-in left (the memory-full error when the
// phonebook is full). It follows devices coming and going while shown.
// GUI thread but OnDoWork (its worker); owned by the screen placeholder.
#pragma once

#include "UI/plugins/icontact/ContactEditDelegate.h"
#include "UI/plugins/icontact/ContactErrorDelegate.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UIIContact {

class MainScreen : public UIKit::ScreenCtrl
{
public:
    MainScreen(wxWindow* parent, int id, const wxRect& bounds);
    ~MainScreen() override;

    bool Show(bool show = true) override;
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;
    void OnDoWork() override;

    virtual void ContactEventEnd(wxCommandEvent& event);
    virtual void ContactNoAdapter(wxCommandEvent& event);
    virtual void ContactError(wxCommandEvent& event);
    virtual void OnDeviceFound(wxCommandEvent& event);
    virtual void OnDeviceLost(wxCommandEvent& event);

private:
    void ShowState(bool loading, const char* key);
    void StartReading();
    void OnEndEvent(wxCommandEvent& event) { ContactEventEnd(event); }
    void OnNoAdapterEvent(wxCommandEvent& event) { ContactNoAdapter(event); }
    void OnErrorEvent(wxCommandEvent& event) { ContactError(event); }
    void OnFoundEvent(wxCommandEvent& event) { OnDeviceFound(event); }
    void OnLostEvent(wxCommandEvent& event) { OnDeviceLost(event); }

    ContactEditDelegatePtr m_addDelegate;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIIContact
