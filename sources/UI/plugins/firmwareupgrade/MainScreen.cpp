#include "UI/plugins/firmwareupgrade/MainScreen.h"

#include "UI/plugins/firmwareupgrade/FirmwareControler.h"
#include "UI/plugins/firmwareupgrade/FirmwareEvents.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/Instance.h"

namespace UIFirmwareUpgrade {

namespace {

TString<wchar_t> Text(const char* key)
{
    auto appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance && key ? appearance->GetStr(TString<char>(key)) : TString<wchar_t>();
}

Devices::DevicePtr SelectedDevice()
{
    auto devices = Toolkit::Instance<UIKit::DCControler>();
    return devices ? devices->GetSelectedDevice() : Devices::DevicePtr();
}

} // namespace

wxBEGIN_EVENT_TABLE(MainScreen, UIKit::ScreenCtrl)
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_FOUND, wxID_ANY, wxCommandEventHandler(MainScreen::OnDeviceFound))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_LOST, wxID_ANY, wxCommandEventHandler(MainScreen::OnDeviceLost))
    wx__DECLARE_EVT1(FirmwareControler::EVT_FIRMWARE_AVAILABLE, wxID_ANY,
                     wxCommandEventHandler(MainScreen::FirmwareAvailable))
    wx__DECLARE_EVT1(FirmwareControler::EVT_FIRMWARE_NOAVAILABLE, wxID_ANY,
                     wxCommandEventHandler(MainScreen::FirmwareNoAvailable))
    wx__DECLARE_EVT1(FirmwareControler::EVT_FIRMWARE_PROGRESS_END, wxID_ANY,
                     wxCommandEventHandler(MainScreen::FirmwareEventEnd))
    wx__DECLARE_EVT1(FirmwareControler::EVT_FIRMWARE_PROGRESS_ERROR, wxID_ANY,
                     wxCommandEventHandler(MainScreen::FirmwareEventError))
    EVT_TIMER(wxID_ANY, MainScreen::OnTimerEvent)
    EVT_BUTTON(MainScreen::c_nStartId, MainScreen::OnStartEvent)
wxEND_EVENT_TABLE()

MainScreen::MainScreen(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ScreenCtrl(parent, id, bounds, false), m_timer(this, wxWindow::NewControlId()), m_Lock(false),
      m_bStartRequested(false)
{
}

MainScreen::~MainScreen()
{
    // The worker reads this screen's fields: it ends first. A flash's
    // outcome shown till now is left unacknowledged: its port goes, or
    // the worker would wait for an OK this screen can no longer give.
    if (FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>())
        controler->ReleaseUpdatePort();
    Stop();
    m_timer.Stop();
    // A screen destroyed while shown (the program closes) gets no slide-out.
    Listen(false);
}

bool MainScreen::Show(bool show)
{
    return UIKit::ScreenCtrl::Show(show);
}

void MainScreen::Listen(bool listen)
{
    wxEvtHandler* self = this;
    FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>();
    auto devices = Toolkit::Instance<UIKit::DCControler>();
    if (listen) {
        if (controler)
            controler->AddListener(self);
        if (devices)
            devices->AddListener(self);
    } else {
        if (controler)
            controler->RemoveListener(self);
        if (devices)
            devices->RemoveListener(self);
    }
}

void MainScreen::ScreenSlideEnter()
{
    Listen(true);
    UIKit::ScreenCtrl::ScreenSlideEnter();
    // Back during a flash: the worker still waits for it, its outcome comes.
    if (!IsWorkerBusy())
        CheckDevicePlug();
}

void MainScreen::ScreenSlideLeave()
{
    Listen(false);
    if (FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>())
        controler->ReleaseUpdatePort();
    UIKit::ScreenCtrl::ScreenSlideLeave();
}

void MainScreen::OnOK(wxCommandEvent&)
{
    if (auto sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->DoHome();
}

TString<char> MainScreen::FirmwareFile()
{
    Toolkit::MutexLocker lock(m_Lock);
    return m_strFirmwareFile;
}

void MainScreen::Forget()
{
    Toolkit::MutexLocker lock(m_Lock);
    m_strFirmwareFile.clear();
    m_bStartRequested = false;
}

void MainScreen::ShowLoading(const TString<wchar_t>& text)
{
    UIKit::Util::ShowWindow(this, L"ButtonStart", false, false);
    UIKit::Util::ShowWindow(this, L"ButtonOk", false, false);
    UIKit::Util::ShowWindow(this, L"progressBar", false, false);
    UIKit::Util::ShowWindow(this, L"InfoText", false, false);
    UIKit::Util::ShowWindow(this, L"ProgressInfo", false, false);
    UIKit::Util::ShowWindow(this, L"LoadingAnim", true, false);
    UIKit::Util::ShowWindow(this, L"LabelInfo", true, false);
    UIKit::Util::SetWindowLabel(this, L"LabelInfo", text);
}

void MainScreen::SetProgress(int percent)
{
    if (auto* bar = dynamic_cast<UIKit::ProgressBarCtrl*>(wxWindow::FindWindowByName(L"progressBar", this)))
        bar->SetValue(percent);
}

void MainScreen::ShowProgress(const TString<wchar_t>& line1, const TString<wchar_t>& line2, int percent)
{
    UIKit::Util::ShowWindow(this, L"LoadingAnim", false, false);
    UIKit::Util::ShowWindow(this, L"InfoText", false, false);
    UIKit::Util::ShowWindow(this, L"ButtonStart", false, false);
    UIKit::Util::ShowWindow(this, L"ButtonOk", false, false);
    SetProgress(percent);
    UIKit::Util::ShowWindow(this, L"progressBar", true, false);
    UIKit::Util::ShowWindow(this, L"LabelInfo", true, false);
    UIKit::Util::ShowWindow(this, L"ProgressInfo", true, false);
    UIKit::Util::SetWindowLabel(this, L"LabelInfo", line1);
    UIKit::Util::SetWindowLabel(this, L"ProgressInfo", line2);
}

void MainScreen::ShowText(const TString<wchar_t>& text, bool showStart, bool showOk)
{
    UIKit::Util::ShowWindow(this, L"progressBar", false, false);
    UIKit::Util::ShowWindow(this, L"ProgressInfo", false, false);
    UIKit::Util::ShowWindow(this, L"LoadingAnim", false, false);
    UIKit::Util::ShowWindow(this, L"LabelInfo", false, false);
    UIKit::Util::ShowWindow(this, L"InfoText", true, false);
    UIKit::Util::ShowWindow(this, L"ButtonStart", showStart, false);
    UIKit::Util::ShowWindow(this, L"ButtonOk", showOk, false);
    UIKit::Util::SetWindowLabel(this, L"InfoText", text);
}

bool MainScreen::IsConnectionRunning()
{
    Devices::DevicePtr device = SelectedDevice();
    if (!device || (device->GetUsedFeatures() & Detection::FeatureConnection) == 0)
        return false;
    ShowText(Text("LB_FIRMWARE_CONNECTION_RUNNING"), false, true);
    Toolkit::MutexLocker lock(m_Lock);
    m_strFirmwareFile.clear();
    return true;
}

void MainScreen::CheckDevicePlug()
{
    if (!SelectedDevice()) {
        ShowLoading(Text("LB_SEARCH_DEVICE"));
        return;
    }
    if (!IsConnectionRunning() && FirmwareFile().empty()) {
        ShowLoading(Text("LB_FIRMWARE_SEARCH"));
        RequestDoWork();
    }
}

void MainScreen::OnDoWork()
{
    Devices::DevicePtr device = SelectedDevice();
    TString<char> file;
    bool start = false;
    {
        Toolkit::MutexLocker lock(m_Lock);
        file = m_strFirmwareFile;
        start = m_bStartRequested;
    }
    FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>();
    if (!controler)
        return;
    if (!file.empty()) {
        if (!start)
            return;
        UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
        if (dashboard)
            dashboard->ModalStateEnter();
        controler->UpdateFirmware(device, file);
        if (dashboard)
            dashboard->ModalStateLeave();
    } else if (device) {
        controler->CheckFirmware(device);
    }
}

void MainScreen::OnStart(wxCommandEvent&)
{
    if (IsConnectionRunning())
        return;
    ShowProgress(Text("LB_FIRMWARE_NOUNPLUG"), Text("LB_FIRMWARE_RUNNING"), 0);
    {
        Toolkit::MutexLocker lock(m_Lock);
        m_bStartRequested = true;
    }
    m_timer.Start(c_nProgressMs, wxTIMER_CONTINUOUS);
    RequestDoWork();
}

const char* MainScreen::StepKey(int step)
{
    switch (step) {
    case 1:
        return "LB_FIRMWARE_PROGRESS_INIT";
    case 2:
        return "LB_FIRMWARE_PROGRESS_DOWNLOAD";
    case 3:
        return "LB_FIRMWARE_PROGRESS_FLASH";
    case 4:
        return "LB_FIRMWARE_PROGRESS_FINALIZE";
    default:
        return nullptr;
    }
}

const char* MainScreen::ErrorKey(int code)
{
    switch (code) {
    case 2:
        return "LB_FIRMWARE_ERROR_FILENOTFOUND";
    case 3:
        return "LB_FIRMWARE_ERROR_DEVICENOTFOUND";
    case 4:
        return "LB_FIRMWARE_ERROR_AT";
    case 5:
        return "LB_FIRMWARE_ERROR_DOWNLOAD";
    case 6:
        return "LB_FIRMWARE_ERROR_CONNECTION";
    default:
        return "LB_FIRMWARE_ERROR";
    }
}

void MainScreen::OnTimer(wxTimerEvent&)
{
    int step = 0;
    int percent = 0;
    if (FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>())
        controler->GetProgress(step, percent);
    const TString<wchar_t> line = Text(StepKey(step));
    SetProgress(percent);
    if (!line.empty())
        ShowProgress(Text("LB_FIRMWARE_NOUNPLUG"), line, percent);
}

void MainScreen::OnDeviceFound(wxCommandEvent&)
{
    CheckDevicePlug();
}

void MainScreen::OnDeviceLost(wxCommandEvent&) {}

void MainScreen::FirmwareAvailable(wxCommandEvent& event)
{
    {
        Toolkit::MutexLocker lock(m_Lock);
        // A check's late answer during a flash would offer Start again,
        // and a second press would flash twice.
        if (m_bStartRequested)
            return;
        if (auto* available = dynamic_cast<FirmwareEvent*>(&event))
            m_strFirmwareFile = available->m_strFirmwareFile;
    }
    ShowText(Text("LB_FIRMWARE_NEWFIRM"), true, false);
}

void MainScreen::FirmwareNoAvailable(wxCommandEvent&)
{
    ShowText(Text("LB_FIRMWARE_NOFIRM"), false, true);
}

void MainScreen::FirmwareEventEnd(wxCommandEvent&)
{
    Forget();
    m_timer.Stop();
    ShowText(Text("LB_FIRMWARE_FINISH"), false, true);
}

void MainScreen::FirmwareEventError(wxCommandEvent& event)
{
    Forget();
    m_timer.Stop();
    auto* error = dynamic_cast<FirmwareErrorEvent*>(&event);
    ShowText(Text(ErrorKey(error ? error->m_nError : 0)), false, true);
}

} // namespace UIFirmwareUpgrade
