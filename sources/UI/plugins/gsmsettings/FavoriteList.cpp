#include "UI/plugins/gsmsettings/FavoriteList.h"

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/Support.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

namespace UIGsmSettings {

const wchar_t* const FavoriteListSettingPanel::c_szRowTemplate = L"UIGsmSettings::FavoriteListItemCtrl";

namespace {

const int c_nAddId = 8025;
const int c_nDeleteId = 8026;
const int c_nEditId = 8027;
// Room right of the Delete button and between the two buttons.
const int c_nRightMargin = 10;
const int c_nButtonGap = 3;

template <class D>
Toolkit::smart_ptr<D> TemplateAs(const UIKit::BaseCtrlDescriptorPtr& descriptor, const wchar_t* name)
{
    return descriptor->GetTemplate(name, false).template DynamicCast<D>();
}

UIKit::FontDescriptorPtr FontOf(const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text)
{
    return text ? text->m_pFont : UIKit::FontDescriptorPtr();
}

// A direct or nested child button of that name, never the row itself.
UIKit::ButtonCtrl* ChildButton(wxWindow* row, const wchar_t* name)
{
    UIKit::ButtonCtrl* button = UIKit::Util::FindControl<UIKit::ButtonCtrl>(row, name, true);
    return button == row ? nullptr : button;
}

void DrawText(wxDC& dc, const UIKit::FontDescriptorPtr& font, bool enabled, const TString<wchar_t>& text,
              const wxPoint& at)
{
    dc.SetTextForeground(enabled ? font->m_fore : font->m_disabled);
    if (font->m_font)
        dc.SetFont(*font->m_font);
    dc.DrawText(wxString(text.c_str(), text.size()), at);
}

} // namespace

wxBEGIN_EVENT_TABLE(FavoriteListItemCtrl, UIKit::ListItemCtrl)
    wx__DECLARE_EVT1(CPSettingsControler::EVT_PROFILE_HAS_HANGED, wxID_ANY,
                     wxCommandEventHandler(FavoriteListItemCtrl::OnProfileChange))
    EVT_BUTTON(c_nDeleteId, FavoriteListItemCtrl::OnDelete)
    EVT_BUTTON(c_nEditId, FavoriteListItemCtrl::OnEdit)
wxEND_EVENT_TABLE()

FavoriteListItemCtrl::FavoriteListItemCtrl(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ListItemCtrl(parent, id, rect), m_bDefault(false), m_pDelete(nullptr), m_pEdit(nullptr)
{
    if (CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>())
        controller->AddListener(this);
}

FavoriteListItemCtrl::~FavoriteListItemCtrl()
{
    if (CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>())
        controller->RemoveListener(this);
}

bool FavoriteListItemCtrl::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::ListItemCtrl::LoadDescriptor(descriptor) || descriptor.IsNull())
        return false;
    m_pNameTemplate = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"FavoriteName");
    m_pInfoTemplate = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"FavoriteInfo");
    m_pNameFont = FontOf(m_pNameTemplate);
    m_pInfoFont = FontOf(m_pInfoTemplate);
    m_pChecked = TemplateAs<UIKit::PanelCtrlDescriptor>(descriptor, L"FavoriteStickerChecked");
    m_pUnchecked = TemplateAs<UIKit::PanelCtrlDescriptor>(descriptor, L"FavoriteStickerUnchecked");
    m_pDelete = ChildButton(this, L"Delete");
    m_pEdit = ChildButton(this, L"Edit");
    return m_pNameTemplate && m_pInfoTemplate && m_pNameFont && m_pInfoFont;
}

void FavoriteListItemCtrl::SetConnection(Connection::ConnectionProfilePtr profile)
{
    if (profile.get() != m_pProfile.get())
        m_pProfile = profile;
    ConfigureItem();
}

void FavoriteListItemCtrl::ConfigureItem()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>();
    if (!device || !controller)
        return;
    Connection::ConnectionProfilePtr current = controller->GetDefaultProfile(device->GetUid());
    if (current && m_pProfile) {
        m_bDefault = current->GetName() == m_pProfile->GetName();
        if (IsSelected() != m_bDefault) {
            Select(m_bDefault);
            Refresh();
        }
    }
    if (!m_pProfile)
        return;
    if (m_pDelete)
        m_pDelete->Enable(!m_bDefault && !m_pProfile->IsReadOnly());
    if (m_pEdit)
        m_pEdit->Enable(!m_pProfile->IsReadOnly());
}

void FavoriteListItemCtrl::OnProfileChange(wxCommandEvent&)
{
    ConfigureItem();
}

void FavoriteListItemCtrl::OnEdit(wxCommandEvent&)
{
    if (m_pSettingItem)
        m_pSettingItem->OnProfileEdit(m_pProfile);
}

void FavoriteListItemCtrl::OnDelete(wxCommandEvent&)
{
    if (m_pSettingItem)
        m_pSettingItem->OnProfileDelete(m_pProfile);
}

void FavoriteListItemCtrl::OnLeftUp(wxMouseEvent& event)
{
    // The click's handlers may replace the list's rows: what the offer
    // needs is taken first.
    Connection::ConnectionProfilePtr profile = m_pProfile;
    UIKit::ListItemCtrl::OnLeftUp(event);
    if (profile)
        OfferAsSelectedDefault(profile);
}

void FavoriteListItemCtrl::OnSize(wxSizeEvent& event)
{
    if (m_pDelete && m_pEdit) {
        const int width = GetSize().GetWidth();
        const wxRect del = m_pDelete->GetRect();
        const wxRect edit = m_pEdit->GetRect();
        const int deleteLeft = width - del.width - c_nRightMargin;
        m_pDelete->Move(deleteLeft, del.y);
        m_pEdit->Move(deleteLeft - edit.width - c_nButtonGap, edit.y);
    }
    UIKit::ListItemCtrl::OnSize(event);
}

TString<wchar_t> FavoriteListItemCtrl::InfoText() const
{
    TString<wchar_t> text = AppearanceText("LB_ICONNECT_PROFILE_EDIT_APN") + L" ";
    if (m_pProfile)
        text += m_pProfile->GetAPN();
    return text;
}

void FavoriteListItemCtrl::DrawCustom(wxDC& dc)
{
    UIKit::ListItemCtrl::DrawCustom(dc);
    if (!m_pProfile)
        return;
    Toolkit::smart_ptr<UIKit::PanelCtrlDescriptor> sticker = m_bDefault && m_pChecked ? m_pChecked : m_pUnchecked;
    if (sticker && sticker->m_pBackground && sticker->m_pBackground->m_image.IsOk())
        dc.DrawBitmap(wxBitmap(sticker->m_pBackground->m_image), sticker->m_bounds.GetTopLeft(), true);
    DrawText(dc, m_pNameFont, IsEnabled(), m_pProfile->GetName(), m_pNameTemplate->m_bounds.GetTopLeft());
    DrawText(dc, m_pInfoFont, IsEnabled(), InfoText(), m_pInfoTemplate->m_bounds.GetTopLeft());
}

wxBEGIN_EVENT_TABLE(FavoriteListSettingPanel, UIKit::SettingPanel)
    EVT_BUTTON(wxID_ANY, FavoriteListSettingPanel::OnControlClicked)
wxEND_EVENT_TABLE()

FavoriteListSettingPanel::FavoriteListSettingPanel(wxWindow* parent, int id, wxRect rect)
    : UIKit::SettingPanel(parent, id, rect), m_pNoProfileLabel(nullptr)
{
}

FavoriteListSettingPanel::~FavoriteListSettingPanel() {}

bool FavoriteListSettingPanel::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::SettingPanel::LoadDescriptor(descriptor))
        return false;
    m_pNoProfileLabel = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"NoProfileLabel", true);
    return true;
}

void FavoriteListSettingPanel::Populate()
{
    UIKit::ListCtrl* list = UIKit::Util::FindControl<UIKit::ListCtrl>(this, L"List", true);
    if (!list)
        return;
    list->RemoveAllItems();
    CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>();
    Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>();
    if (!SelectedDevice() || !controller || !factory) {
        list->ArrangeItems();
        return;
    }
    Connection::ConnectionProfileList profiles;
    controller->GetUserProfiles(profiles);
    FavoriteListSettingItemPtr item = m_pItem.DynamicCast<FavoriteListSettingItem>();
    unsigned int rows = 0;
    for (const Connection::ConnectionProfilePtr& profile : profiles) {
        if (!profile)
            continue;
        FavoriteListItemCtrl* row = factory->CreateControl<FavoriteListItemCtrl>(c_szRowTemplate, list, -1);
        if (!row)
            continue;
        // Added first: the list sets a new row's selection, the row's own
        // configuration then marks the default.
        list->AddItem(row);
        row->SetConnection(profile);
        row->SetSettingItem(item);
        ++rows;
    }
    list->Show(rows > 0);
    if (m_pNoProfileLabel)
        m_pNoProfileLabel->Show(rows == 0);
    list->ArrangeItems();
}

void FavoriteListSettingPanel::OnControlClicked(wxCommandEvent& event)
{
    if (event.GetId() != c_nAddId) {
        UIKit::SettingPanel::OnControlClicked(event);
        return;
    }
    if (FavoriteListSettingItemPtr item = m_pItem.DynamicCast<FavoriteListSettingItem>())
        item->OnProfileAdd();
}

} // namespace UIGsmSettings
