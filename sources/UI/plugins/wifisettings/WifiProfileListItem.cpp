#include "UI/plugins/wifisettings/WifiProfileListItem.h"

#include "UI/plugins/wifisettings/FavoriteListSettingItem.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/FontDescriptor.h"

namespace WifiSettings {

namespace {

const int c_nDeleteId = 8026;
const int c_nEditId = 8027;

} // namespace

wxBEGIN_EVENT_TABLE(WifiProfileListItem, UIKit::ListItemCtrl)
    EVT_BUTTON(c_nEditId, WifiProfileListItem::OnEdit)
    EVT_BUTTON(c_nDeleteId, WifiProfileListItem::OnDelete)
wxEND_EVENT_TABLE()

WifiProfileListItem::WifiProfileListItem(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ListItemCtrl(parent, id, bounds), m_pDelete(nullptr), m_pEdit(nullptr)
{
}

WifiProfileListItem::~WifiProfileListItem() {}

bool WifiProfileListItem::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::ListItemCtrl::LoadDescriptor(descriptor))
        return false;
    m_pNameTemplate = descriptor->GetTemplate(L"Name", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
    m_pDelete = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"Delete", true);
    m_pEdit = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"Edit", true);
    return !m_pNameTemplate.IsNull();
}

void WifiProfileListItem::SetProfile(Wifi::ConnectionProfilePtr profile)
{
    m_pProfile = profile;
    if (profile && m_pDelete)
        m_pDelete->Enable(!profile->IsBuiltIn());
    if (profile)
        SetSortString(Lowered(profile->GetSSID()));
    RefreshUpdate(true);
}

void WifiProfileListItem::SetSettingItem(Toolkit::smart_ptr<FavoriteListSettingItem> item)
{
    m_pSettingItem = item;
}

void WifiProfileListItem::OnEdit(wxCommandEvent&)
{
    if (m_pSettingItem)
        m_pSettingItem->OnProfileEdit(m_pProfile);
}

void WifiProfileListItem::OnDelete(wxCommandEvent&)
{
    if (m_pSettingItem)
        m_pSettingItem->OnProfileDelete(m_pProfile);
}

void WifiProfileListItem::OnSize(wxSizeEvent& event)
{
    if (m_pDelete && m_pEdit) {
        const int width = event.GetSize().x;
        const int deleteX = width - m_pDelete->GetSize().x - c_nRightMargin;
        m_pDelete->Move(deleteX, m_pDelete->GetPosition().y);
        m_pEdit->Move(deleteX - m_pEdit->GetSize().x - c_nButtonGap, m_pEdit->GetPosition().y);
    }
    UIKit::ButtonCtrl::OnSize(event);
}

void WifiProfileListItem::DrawCustom(wxDC& dc)
{
    UIKit::ListItemCtrl::DrawCustom(dc);
    if (!m_pProfile || !m_pNameTemplate || !m_pNameTemplate->m_pFont || !m_pNameTemplate->m_pFont->m_font)
        return;
    const UIKit::FontDescriptor& font = *m_pNameTemplate->m_pFont;
    dc.SetTextForeground(IsEnabled() ? font.m_fore : font.m_disabled);
    dc.SetFont(*font.m_font);
    dc.DrawLabel(wxString(m_pProfile->GetSSID().c_str()), wxNullBitmap, m_pNameTemplate->m_bounds,
                 m_pNameTemplate->m_placement, -1, nullptr);
}

} // namespace WifiSettings
