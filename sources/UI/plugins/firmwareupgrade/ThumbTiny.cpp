#include "UI/plugins/firmwareupgrade/ThumbTiny.h"

#include "UI/plugins/firmwareupgrade/FirmwareControler.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "toolkit/core/Instance.h"

namespace UIFirmwareUpgrade {

wxBEGIN_EVENT_TABLE(ThumbTiny, UIKit::ToolbarPushButton)
    wx__DECLARE_EVT1(FirmwareControler::EVT_FIRMWARE_AVAILABLE, wxID_ANY,
                     wxCommandEventHandler(ThumbTiny::FirmwareAvailable))
    wx__DECLARE_EVT1(FirmwareControler::EVT_FIRMWARE_NOAVAILABLE, wxID_ANY,
                     wxCommandEventHandler(ThumbTiny::FirmwareNoAvailable))
    EVT_TIMER(wxID_ANY, ThumbTiny::OnTimerEvent)
wxEND_EVENT_TABLE()

ThumbTiny::ThumbTiny(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ToolbarPushButton(parent, id, bounds), m_bFirmwareAvailable(false), m_timer(this, wxWindow::NewControlId())
{
    if (FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>())
        controler->AddListener(this);
    Enable(false);
    wxWindow::Show(false);
}

ThumbTiny::~ThumbTiny()
{
    if (FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>())
        controler->RemoveListener(this);
    m_timer.Stop();
}

bool ThumbTiny::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    const bool loaded = UIKit::ToolbarPushButton::LoadDescriptor(descriptor);
    Enable(m_bFirmwareAvailable);
    return loaded;
}

bool ThumbTiny::Show(bool)
{
    UIKit::ToolbarPushButton::Show(m_bFirmwareAvailable);
    return m_bFirmwareAvailable;
}

bool ThumbTiny::UseSelectImage()
{
    return true;
}

void ThumbTiny::FirmwareAvailable(wxCommandEvent&)
{
    SetFirmwareAvailable(true);
}

void ThumbTiny::FirmwareNoAvailable(wxCommandEvent&)
{
    SetFirmwareAvailable(false);
}

void ThumbTiny::SetFirmwareAvailable(bool available)
{
    m_bFirmwareAvailable = available;
    Enable(available);
    Show(available);
    RefreshUpdate(false);
    if (UseSelectImage()) {
        // A running timer keeps its phase.
        if (available && !m_timer.IsRunning())
            m_timer.Start(c_nBlinkMs, wxTIMER_CONTINUOUS);
        else if (!available && m_timer.IsRunning()) {
            m_timer.Stop();
            Select(false);
        }
    }
    if (available)
        if (auto* toolbar = dynamic_cast<UIKit::ToolBar*>(GetParent()))
            toolbar->ArrangeItems();
}

void ThumbTiny::OnTimer(wxTimerEvent&)
{
    if (m_bFirmwareAvailable)
        Select(!IsSelected());
}

} // namespace UIFirmwareUpgrade
