#include "UI/plugins/icontact/MainScreen.h"

#include "UI/plugins/icontact/ContactControler.h"
#include "UI/plugins/icontact/ContactEvents.h"
#include "UI/plugins/icontact/ContactTexts.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

namespace {

const UIKit::Animation c_MainListAnimation = 0;

} // namespace

wxBEGIN_EVENT_TABLE(MainScreen, UIKit::ScreenCtrl)
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_FOUND, wxID_ANY, wxCommandEventHandler(MainScreen::OnFoundEvent))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_LOST, wxID_ANY, wxCommandEventHandler(MainScreen::OnLostEvent))
    wx__DECLARE_EVT1(ContactControler::EVT_CONTACT_PROGRESS_END, wxID_ANY,
                     wxCommandEventHandler(MainScreen::OnEndEvent))
    wx__DECLARE_EVT1(ContactControler::EVT_CONTACT_NO_ADAPTER, wxID_ANY,
                     wxCommandEventHandler(MainScreen::OnNoAdapterEvent))
    wx__DECLARE_EVT1(ContactControler::EVT_CONTACT_PROGRESS_ERROR, wxID_ANY,
                     wxCommandEventHandler(MainScreen::OnErrorEvent))
wxEND_EVENT_TABLE()

MainScreen::MainScreen(wxWindow* parent, int id, const wxRect& bounds) : UIKit::ScreenCtrl(parent, id, bounds, false)
{
    if (ContactControlerPtr controler = Toolkit::Instance<ContactControler>())
        controler->AddListener(this);
    if (auto devices = Toolkit::Instance<UIKit::DCControler>())
        devices->AddListener(this);
}

MainScreen::~MainScreen()
{
    // The worker reads the controller, not this screen; it still ends first.
    Stop();
    if (ContactControlerPtr controler = Toolkit::Instance<ContactControler>())
        controler->RemoveListener(this);
    if (auto devices = Toolkit::Instance<UIKit::DCControler>())
        devices->RemoveListener(this);
}

bool MainScreen::Show(bool show)
{
    return UIKit::ScreenCtrl::Show(show);
}

void MainScreen::ShowState(bool loading, const char* key)
{
    UIKit::Util::ShowWindow(this, L"LoadingAnim", loading, false);
    UIKit::Util::SetWindowLabel(this, L"LabelInfo", Text(key));
}

void MainScreen::StartReading()
{
    ShowState(true, "LB_ICONTACT_GETCONTACT");
    RequestDoWork();
}

void MainScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    if (!SelectedDevice()) {
        ShowState(false, "LB_ICONNECT_NOMOBILE");
        return;
    }
    StartReading();
}

void MainScreen::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
    UIKit::Util::ShowWindow(this, L"LoadingAnim", false, false);
}

void MainScreen::OnDoWork()
{
    Devices::DevicePtr device = SelectedDevice();
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    if (device && controler)
        controler->SynchroContacts(device->GetUid());
}

void MainScreen::ContactEventEnd(wxCommandEvent&)
{
    Devices::DevicePtr device = SelectedDevice();
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    if (!IsShown() || !device || !controler || !controler->IsContactsOK(device->GetUid()))
        return;
    TString<wchar_t> number;
    if (controler->GetAndRemoveLastPendingNumber(number)) {
        if (controler->CanAddContact()) {
            m_addDelegate = ContactEditDelegatePtr(new ContactEditDelegate(
                controler->GetCaps(device->GetUid()), Contacts::ContactPtr(), number, nullptr));
            m_addDelegate->SetHandedOver(true);
            m_addDelegate->doMakeScreenAndDisplay(nullptr);
        } else {
            ShowContactError(Data::DataMemoryFull, true);
        }
        return;
    }
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(L"UIIContact::ContactListScreen", c_MainListAnimation, nullptr, nullptr);
}

void MainScreen::ContactNoAdapter(wxCommandEvent&)
{
    ShowState(false, "LB_ICONTACT_NOADAPTER");
}

void MainScreen::ContactError(wxCommandEvent& event)
{
    // A failed save is no reading's failure; told with its form, also when
    // the list screen was never made (a number handed over).
    ContactErrorEvent* error = dynamic_cast<ContactErrorEvent*>(&event);
    if (error && ShowSaveError(*error))
        return;
    ShowState(false, "LB_ICONTACT_ERROR");
}

void MainScreen::OnDeviceFound(wxCommandEvent&)
{
    if (!IsShown() || IsWorkerBusy())
        return;
    StartReading();
}

void MainScreen::OnDeviceLost(wxCommandEvent&)
{
    ShowState(false, "LB_ICONNECT_NOMOBILE");
}

} // namespace UIIContact
