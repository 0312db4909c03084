#include "UI/plugins/comctrls/indicators/DeviceCtrl.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/security/SecurityTexts.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(DeviceCtrl, UIKit::PanelCtrl)
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_FOUND, wxID_ANY, wxCommandEventHandler(DeviceCtrl::OnDeviceEvent))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_LOST, wxID_ANY, wxCommandEventHandler(DeviceCtrl::OnDeviceEvent))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_PIN_REQUESTED, wxID_ANY,
                     wxCommandEventHandler(DeviceCtrl::OnCodeRequest))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_PUK_REQUESTED, wxID_ANY,
                     wxCommandEventHandler(DeviceCtrl::OnCodeRequest))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_PIN_PUK_CANCELLED, wxID_ANY,
                     wxCommandEventHandler(DeviceCtrl::OnCodeRequest))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_GHOST_FOUND, wxID_ANY,
                     wxCommandEventHandler(DeviceCtrl::OnCodeRequest))
wxEND_EVENT_TABLE()

DeviceCtrl::DeviceCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::PanelCtrl(parent, id, bounds, c_lStyle)
{
    detail::ListenToDevices(this, true);
}

DeviceCtrl::~DeviceCtrl()
{
    detail::ListenToDevices(this, false);
}

bool DeviceCtrl::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::PanelCtrl::LoadDescriptor(descriptor))
        return false;
    if (UIKit::StaticTextCtrl* status = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"Status", true))
        m_strNoDeviceText = status->GetControlLabel();
    SetNoDeviceState(true);
    return true;
}

void DeviceCtrl::OnDeviceEvent(wxCommandEvent&)
{
    SetNoDeviceState(!detail::SelectedDevice());
    ShowAskingDevice();
}

// A modem asks for its code during its initialisation, before it is found
// and selected: the band would say that there is no modem while the code
// screen names one. The question is asked again about once a second, so
// the same request comes repeatedly.
void DeviceCtrl::OnCodeRequest(wxCommandEvent& event)
{
    const UIKit::DeviceEvent* request = dynamic_cast<const UIKit::DeviceEvent*>(&event);
    if (!request)
        return;
    const unsigned long long id = request->GetDeviceId();
    const wxEventType type = event.GetEventType();
    if (type == UIKit::DCControler::EVT_DEVICE_PIN_REQUESTED || type == UIKit::DCControler::EVT_DEVICE_PUK_REQUESTED)
        m_uAskingDevice = id;
    else if (id == m_uAskingDevice)
        m_uAskingDevice = 0; // withdrawn, or the modem failed its initialisation
    ShowAskingDevice();
}

void DeviceCtrl::ShowAskingDevice()
{
    UIKit::StaticTextCtrl* status = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"Status", true);
    if (!status)
        return;
    UIKit::DCControler::DevicePtr asking;
    if (m_uAskingDevice != 0 && !detail::SelectedDevice()) {
        if (UIKit::DCControlerPtr controller = Toolkit::Instance<UIKit::DCControler>())
            asking = controller->GetDevice(m_uAskingDevice);
    }
    if (!asking)
        m_uAskingDevice = 0;
    TString<wchar_t> text = asking ? DeviceDisplayName(*asking) : TString<wchar_t>();
    if (text.empty())
        text = m_strNoDeviceText;
    if (text != status->GetControlLabel())
        status->SetControlLabel(text);
}

void DeviceCtrl::SetNoDeviceState(bool noDevice)
{
    static const struct
    {
        const wchar_t* name;
        bool shownWithoutDevice;
    } c_layout[] = {
        {L"Busy", true},          {L"Status", true},         {L"SignalCtrl", false},
        {L"BatteryCtrl", false},  {L"DeviceNameCtrl", false}, {L"ProfileCtrl", false},
    };
    for (const auto& entry : c_layout)
        UIKit::Util::ShowWindow(this, entry.name, entry.shownWithoutDevice == noDevice, false);
    Enable(!noDevice);
}

} // namespace UICommonCtrls
