// UISMS::SMSListScreen: the conversations of the selected modem. On its
// first showing it loads them in the background behind "ProgressPanel";
// once they are loaded it refreshes the contact names and carries out one
// waiting hand-over (a number to write to, else a message whose
// conversation to open). A failed load goes to the common error screen.
//
// GUI thread, but OnDoWork on the screen's worker, which writes only
// m_bSyncSucceeded (read after the worker's finished event). Made and
// owned like every screen; it owns the error delegate it shows.
#pragma once

#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UISMS {

// The load failure on the common error screen: no OK button; leaving it
// goes back with the leaving animation.
class SMSListScreenErrorDelegate : public UIKit::IDelegate
{
public:
    SMSListScreenErrorDelegate(const TString<wchar_t>& title, const TString<wchar_t>& message);
};

typedef Toolkit::smart_ptr<SMSListScreenErrorDelegate, Toolkit::smart_ptr_policy> SMSListScreenErrorDelegatePtr;

class SMSListScreen : public UIKit::ScreenCtrl
{
public:
    SMSListScreen(wxWindow* parent, int id, const wxRect& rect);
    ~SMSListScreen() override;

    void ScreenSlideEnter() override;
    void OnDoWork() override;
    void OnWorkerThreadFinished(wxCommandEvent& event) override;
    // One hand-over at most: the newest pending number, else the pending
    // message.
    void CheckPendingAdd();

private:
    SMSListScreenErrorDelegatePtr m_pSyncErrorDelegate;
    bool m_bSyncSucceeded;
};

} // namespace UISMS
