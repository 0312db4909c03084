#include "UI/plugins/liveupdate/UpdateListItemCtrl.h"

#include "UI/plugins/liveupdate/common/Placeholders.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "toolkit/core/Instance.h"
#include "UI/plugins/liveupdate/common/Text.h"

namespace UILiveUpdate {

const wxEventType UpdateListItemCtrl::EVT_CHECKBOX_STATUS_CHANGED = wxNewEventType();

wxBEGIN_EVENT_TABLE(UpdateListItemCtrl, UIKit::ListItemCtrl)
    EVT_BUTTON(UpdateListItemCtrl::c_nCheckBoxId, UpdateListItemCtrl::OnSetState)
wxEND_EVENT_TABLE()

namespace {

TString<wchar_t> Volume(unsigned long long bytes)
{
    TString<wchar_t> text;
    UIKit::Util::FormatDataVolume(text, bytes);
    return text;
}

} // namespace

UpdateListItemCtrl::UpdateListItemCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ListItemCtrl(parent, id, bounds), m_nUpdateId(0), m_u64FileSize(0), m_u64Downloaded(0),
      m_eUpgradeState(LiveUpdateLib::NONE), m_pCheckBox(nullptr), m_bTicked(true)
{
}

UpdateListItemCtrl::~UpdateListItemCtrl() {}

bool UpdateListItemCtrl::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ListItemCtrl::LoadDescriptor(descriptor);
    if (descriptor) {
        m_pNameTemplate = descriptor->GetTemplate(L"Update name", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
        m_pVersionTemplate =
            descriptor->GetTemplate(L"Update version", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
        m_pFileSizeTemplate =
            descriptor->GetTemplate(L"Update filesize", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
        m_pStatusTemplate =
            descriptor->GetTemplate(L"Update Status", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
    }
    m_pCheckBox = dynamic_cast<UIKit::StatesBoxCtrl*>(wxWindow::FindWindowByName(L"StatesBox", this));
    if (!m_pNameTemplate || !m_pVersionTemplate || !m_pFileSizeTemplate || !m_pStatusTemplate || !m_pCheckBox)
        return false;
    m_pCheckBox->m_state = m_bTicked ? 0 : 1;
    return true;
}

void UpdateListItemCtrl::SetTicked(bool ticked)
{
    m_bTicked = ticked;
    if (m_pCheckBox) {
        m_pCheckBox->m_state = ticked ? 0 : 1;
        m_pCheckBox->RefreshUpdate(true);
    }
}

TString<wchar_t> UpdateListItemCtrl::StatusText() const
{
    if (!m_pStatusTemplate || m_u64Downloaded == 0)
        return TString<wchar_t>();
    const bool ready = m_eUpgradeState == LiveUpdateLib::SW_UPGRADE_READY ||
                       m_eUpgradeState == LiveUpdateLib::FW_UPGRADE_READY;
    if (m_u64Downloaded == m_u64FileSize && ready)
        return Text("LB_LIVEUPDATE_READY_FOR_UPDATE");
    return ReplaceEvery(Text("LB_LIVEUPDATE_ALREADY_DOWNLOAD"), L"{size}", Volume(m_u64Downloaded));
}

void UpdateListItemCtrl::DrawText(wxDC& dc, const TextTemplate& text, const TString<wchar_t>& label)
{
    if (!text)
        return;
    if (text->m_pFont) {
        dc.SetTextForeground(IsEnabled() ? text->m_pFont->m_fore : text->m_pFont->m_disabled);
        if (text->m_pFont->m_font)
            dc.SetFont(*text->m_pFont->m_font);
    }
    dc.DrawLabel(wxString(label.c_str()), wxNullBitmap, text->m_bounds, text->m_placement, -1, nullptr);
}

void UpdateListItemCtrl::DrawCustom(wxDC& dc)
{
    UIKit::ListItemCtrl::DrawCustom(dc);
    DrawText(dc, m_pNameTemplate, m_strDescription);
    DrawText(dc, m_pVersionTemplate, m_strVersion);
    DrawText(dc, m_pFileSizeTemplate, Volume(m_u64FileSize));
    const TString<wchar_t> status = StatusText();
    const bool drawn = m_pStatusTemplate && m_u64Downloaded != 0;
    UIKit::Util::ShowWindow(this, L"Label Status", drawn, false);
    if (drawn)
        DrawText(dc, m_pStatusTemplate, status);
}

void UpdateListItemCtrl::UpdateLayout()
{
    UIKit::ListItemCtrl::UpdateLayout();
}

void UpdateListItemCtrl::OnSetState(wxCommandEvent&)
{
    const bool old = m_bTicked;
    m_bTicked = !old;
    if (m_pCheckBox) {
        m_pCheckBox->m_state = old ? 1 : 0;
        m_pCheckBox->RefreshUpdate(true);
    }
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent changed(EVT_CHECKBOX_STATUS_CHANGED, GetId());
        changed.SetInt(m_bTicked ? 1 : 0);
        parent->GetEventHandler()->AddPendingEvent(changed);
    }
    wxMouseEvent up(wxEVT_LEFT_UP);
    UIKit::ButtonCtrl::OnLeftUp(up);
}

} // namespace UILiveUpdate
