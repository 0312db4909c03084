#include "UI/plugins/uisms/Thumb.h"

#include "UI/plugins/uisms/RowSupport.h"
#include "UI/plugins/uisms/SMSThreadAdapterController.h"
#include "UI/toolkit/controls/ToolbarButtonParts.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/lists/DataAdapterEvent.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "toolkit/core/Instance.h"

namespace UISMS {

wxBEGIN_EVENT_TABLE(ThumbTiny, UIKit::DeviceEventsButtonCtrl)
    wx__DECLARE_EVT1(UIKit::DataAdapterEvent::EVT_STATUS_CHANGED, wxID_ANY,
                     wxCommandEventHandler(ThumbTiny::OnStatusEvent))
    wx__DECLARE_EVT1(UIKit::DataAdapterEvent::EVT_CONTROLER_CHANGED, wxID_ANY,
                     wxCommandEventHandler(ThumbTiny::OnControlerEvent))
    wx__DECLARE_EVT1(UIKit::ToolBar::EVT_PUSH_BUTTON, wxID_ANY, wxCommandEventHandler(ThumbTiny::OnPushButton))
    wx__DECLARE_EVT1(UIKit::ToolBar::EVT_RAISE_BUTTON, wxID_ANY, wxCommandEventHandler(ThumbTiny::OnRaiseButton))
    EVT_TIMER(wxID_ANY, ThumbTiny::OnTimerEvent)
wxEND_EVENT_TABLE()

ThumbTiny::ThumbTiny(wxWindow* parent, int id, const wxRect& bounds, ThumbType type)
    : UIKit::DeviceEventsButtonCtrl(parent, id, bounds), m_type(type), m_unreadCount(0),
      m_blinkTimer(this, wxWindow::NewControlId()), m_pushed(false)
{
    if (MainStateControllerPtr main = Toolkit::Instance<MainStateController>())
        main->AddListener(this);
}

ThumbTiny::~ThumbTiny()
{
    if (MainStateControllerPtr main = Toolkit::Instance<MainStateController>())
        main->RemoveListener(this);
    m_blinkTimer.Stop();
    if (m_controller)
        m_controller->RemoveListener(this);
    m_controller = SmsControllerPtr();
}

void ThumbTiny::GetSelectedController()
{
    if (m_controller)
        m_controller->RemoveListener(this);
    Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>();
    UIKit::DCControler::DevicePtr device = devices ? devices->GetSelectedDevice() : UIKit::DCControler::DevicePtr();
    MainStateControllerPtr main = Toolkit::Instance<MainStateController>();
    m_controller = device && main ? main->GetController(device) : SmsControllerPtr();
    if (m_controller)
        m_controller->AddListener(this);
    m_bFeatureFlag = !m_controller.IsNull();
    Enable(m_bFeatureFlag);
}

void ThumbTiny::OnEnableWithDeviceFeatures(wxCommandEvent&)
{
    GetSelectedController();
}

void ThumbTiny::OnControlerChanged(wxCommandEvent&)
{
    GetSelectedController();
}

void ThumbTiny::OnDataStatusChanged(wxCommandEvent&)
{
    // The conversations' counts, kept under the controller's lock as the
    // cache changes: the same messages, without reaching into the cache.
    if (SMSThreadAdapterControllerPtr controller = m_controller.DynamicCast<SMSThreadAdapterController>()) {
        m_unreadCount = controller->UnreadCount();
        RefreshUpdate(false);
    }
    if (m_type != ThumbToolbar)
        return;
    if (m_unreadCount == 0 && m_blinkTimer.IsRunning()) {
        m_blinkTimer.Stop();
        Select(false);
    } else if (m_unreadCount > 0 && !m_blinkTimer.IsRunning()) {
        m_blinkTimer.Start(c_nBlinkMs, wxTIMER_CONTINUOUS);
    }
}

void ThumbTiny::OnTimer(wxTimerEvent&)
{
    // Only this button's look changes: drawn once, at once.
    m_bSelected = !m_bSelected;
    PaintNow();
}

void ThumbTiny::Repaint()
{
    // The cached rendering holds the old state image.
    RefreshUpdate(true);
    wxWindow::Update();
}

void ThumbTiny::Click()
{
    m_pushed = true;
    Repaint();
    UIKit::PressToolbarButton(*this, c_nMainToolbarId);
}

void ThumbTiny::OnLeftDown(wxMouseEvent&)
{
    Click();
}

void ThumbTiny::OnLeftUp(wxMouseEvent&) {}

void ThumbTiny::OnPushButton(wxCommandEvent&)
{
    m_pushed = true;
    Repaint();
}

void ThumbTiny::OnRaiseButton(wxCommandEvent&)
{
    m_pushed = false;
    Repaint();
}

void ThumbTiny::DrawCustom(wxDC& dc)
{
    DrawToolbarFace(dc, m_pushed);
}

Thumb::Thumb(wxWindow* parent, int id, const wxRect& bounds) : ThumbTiny(parent, id, bounds, ThumbHome) {}

Thumb::~Thumb() {}

bool Thumb::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    ThumbTiny::LoadDescriptor(descriptor);
    if (!descriptor.IsNull()) {
        m_icon = TemplateAs<UIKit::ButtonCtrlDescriptor>(descriptor, L"Icon");
        m_title = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"Title");
        m_description = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"Description");
    }
    m_sticker = StickerPtr(new Sticker(
        descriptor.IsNull() ? Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor>()
                            : TemplateAs<UIKit::ButtonCtrlDescriptor>(descriptor, L"NewSMSPanel")));
    return true;
}

void Thumb::DrawText(wxDC& dc, const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text)
{
    if (!text)
        return;
    wxRect rect = text->m_bounds;
    if (text->m_hasPadding) {
        const wxRect& p = text->m_padding;  // top, left, right, bottom
        rect = wxRect(rect.x + p.y, rect.y + p.x, rect.width - p.y - p.width, rect.height - p.x - p.height);
    }
    TString<wchar_t> lines;
    if (HasFont(text)) {
        UIKit::Util::FormatLabelMultiline(dc, rect.GetSize(), text->m_pFont, text->m_label, lines);
        dc.SetTextForeground(IsEnabled() ? text->m_pFont->m_fore : text->m_pFont->m_disabled);
    }
    dc.DrawLabel(Wx(lines), wxNullBitmap, rect, text->m_placement, -1, nullptr);
}

void Thumb::DrawCustom(wxDC& dc)
{
    ThumbTiny::DrawCustom(dc);
    if (m_icon) {
        UIKit::ImageDescriptorPtr image = m_icon->m_pImageEnabled;
        if (!IsEnabled() && m_icon->m_pImageDisabled && m_icon->m_pImageDisabled->m_image.IsOk())
            image = m_icon->m_pImageDisabled;
        if (image && image->m_image.IsOk())
            dc.DrawBitmap(wxBitmap(image->m_image), m_icon->m_bounds.x, m_icon->m_bounds.y, true);
    }
    DrawText(dc, m_title);
    DrawText(dc, m_description);
    if (GetUnreadCount() != 0 && IsEnabled() && m_sticker)
        m_sticker->Draw(dc, GetSize());
}

void Thumb::OnLeftDown(wxMouseEvent&) {}

void Thumb::OnLeftUp(wxMouseEvent&)
{
    Click();
}

void Thumb::OnDataStatusChanged(wxCommandEvent& event)
{
    ThumbTiny::OnDataStatusChanged(event);
    if (m_sticker)
        m_sticker->SetCount(GetUnreadCount());
}

} // namespace UISMS
