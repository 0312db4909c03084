// One list row: its template parts, the fitted main label, the indicator,
// the check mark of edit mode, the context bar and the sort and filter
// strings. GUI thread.
#include "UI/toolkit/lists/ListItemCtrl.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "toolkit/core/Instance.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

namespace UIKit {

wxBEGIN_EVENT_TABLE(ListItemCtrl, ButtonCtrl)
    EVT_MOUSEWHEEL(ListItemCtrl::OnMouseWheel)
wxEND_EVENT_TABLE()

namespace {

ImageCtrlPtr CachedImage(const ImageDescriptorPtr& image, const wxSize& size)
{
    // Without an Appearance the result is empty, which is why DrawCustom tests the images before
    // drawing them.
    if (Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>())
        return appearance->ImageCtrlWithIdentifier(image, size);
    return ImageCtrlPtr();
}

// Half of a difference taken as unsigned, as the row's parts are centred.
int UnsignedHalf(int whole, int part)
{
    // 40 and 16 give 12. A part larger than the whole wraps around: 10 and 20 give 2147483643,
    // where a signed half would be -5.
    return static_cast<int>(static_cast<unsigned int>(whole - part) / 2);
}

bool Any(Drawing::ContentAlignment alignment, unsigned int mask)
{
    return (static_cast<unsigned int>(alignment) & mask) != 0;
}

// Each hex digit is a row and each bit within it a column, so a mask picks out one whole column or
// row: the bit 0x020 meets 0x222 and 0x0F0, the centre column and the middle row.
const unsigned int c_uLeftColumn = 0x111;
const unsigned int c_uCentreColumn = 0x222;
const unsigned int c_uRightColumn = 0x444;
const unsigned int c_uTopRow = 0x00F;
const unsigned int c_uMiddleRow = 0x0F0;
const unsigned int c_uBottomRow = 0xF00;
// The check mark keeps this far from the edges it is placed against.
const int c_nCheckMarkMargin = 6;

} // namespace

// The stamp starts as "none cached", so the row's first test against a filter goes through
// FilterMatch.
ListItemCtrl::ListItemCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : ButtonCtrl(parent, id, wxRect(bounds.x, bounds.y, 0, bounds.height)), m_uFilterStamp(c_uNoStamp),
      m_bFilterMatch(false), m_bEditMode(false), m_pContextBar(nullptr)
{
}

ListItemCtrl::~ListItemCtrl() {}

bool ListItemCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    // The parts are looked up before UpdateLayout, which places those that were found.
    // SetControlLabel chooses its way by m_pMainLabel, so a label set before the descriptor is
    // loaded goes to the button instead.
    ButtonCtrl::LoadDescriptor(descriptor);
    if (!descriptor)
        return true;
    m_pContextBar = Util::FindControl<ToolBar>(this, L"ContextBar", true);
    LoadCheckMark(*descriptor);
    m_pMainLabel = descriptor->GetTemplate(L"MainLabel", false).DynamicCast<StaticTextCtrlDescriptor>();
    if (m_pMainLabel)
        m_LabelRect = LabelRectangle(*m_pMainLabel);
    UpdateLayout();
    return true;
}

void ListItemCtrl::EnsureChildren()
{
    // The list calls this for rows in view at each layout, so the search and the placing are
    // repeated only when MakeChildren returns true. The search in LoadDescriptor cannot find a bar
    // whose creation was deferred.
    if (!MakeChildren())
        return;
    m_pContextBar = Util::FindControl<ToolBar>(this, L"ContextBar", true);
    UpdateLayout();
}

void ListItemCtrl::LoadCheckMark(const BaseCtrlDescriptor& descriptor)
{
    m_pCheckMark = descriptor.GetTemplate(L"CheckMark", false).DynamicCast<ButtonCtrlDescriptor>();
    if (!m_pCheckMark)
        return;
    // UpdateLayout places the mark by these same template bounds, so the images and their place
    // agree in size.
    const wxSize size = m_pCheckMark->m_bounds.GetSize();
    m_pCheckSelected = CachedImage(m_pCheckMark->m_pImageSelected, size);
    m_pCheckUnselected = CachedImage(m_pCheckMark->m_pImageEnabled, size);
}

// Padding is written top, left, right, bottom.
wxRect ListItemCtrl::LabelRectangle(const StaticTextCtrlDescriptor& label)
{
    wxRect rect = label.m_bounds;
    if (label.m_hasPadding) {
        // The padding sits in a wxRect whose fields are read by that order, so x is the top and y
        // the left. Bounds of 200 by 40 at 0, 0 with padding 4, 10, 6, 4 give a rectangle at 10, 4
        // of 184 by 32.
        const int top = label.m_padding.x, left = label.m_padding.y;
        const int right = label.m_padding.width, bottom = label.m_padding.height;
        rect.x += left;
        rect.y += top;
        rect.width -= left + right;
        rect.height -= top + bottom;
    }
    return rect;
}

TString<wchar_t> ListItemCtrl::Lowered(const TString<wchar_t>& text)
{
    TString<wchar_t> lowered(text);
    // Letters outside A-Z keep their case, so "ÄB" becomes "Äb" and a filter typed with "ä" does
    // not match it.
    for (wchar_t& c : lowered)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return lowered;
}

void ListItemCtrl::SetControlLabel(const TString<wchar_t>& text)
{
    if (!m_pMainLabel) {
        ButtonCtrl::SetControlLabel(text);
    } else {
        wxClientDC dc(this); // measures only
        TString<wchar_t> fitted(text);
        m_FormattedLabelExtent =
            Util::FormatLabelMultiline(dc, m_LabelRect.GetSize(), m_pMainLabel->m_pFont, text, fitted);
        m_strFormattedLabel = fitted;
        RefreshUpdate(true);
    }
    // Both strings come from the whole text, not the fitted one, and replace what SetSortString
    // and SetFilterString set before, so call those after this. Dropping the stamp makes the list
    // ask FilterMatch again.
    m_strSortString = Lowered(text);
    m_strFilterString = m_strSortString;
    m_uFilterStamp = c_uNoStamp;
}

void ListItemCtrl::SetSortString(const TString<wchar_t>& text)
{
    m_strSortString = Lowered(text);
}

void ListItemCtrl::SetFilterString(const TString<wchar_t>& text)
{
    m_strFilterString = text;
    // The cached match was made against the old string; without this the list would go on using it
    // until its filter changed.
    m_uFilterStamp = c_uNoStamp;
}

TString<wchar_t> ListItemCtrl::GetSortString() const
{
    return m_strSortString;
}

bool ListItemCtrl::FilterMatch(const TString<wchar_t>& filter)
{
    return m_strFilterString.HasSubstring(filter);
}

void ListItemCtrl::CacheFilterMatch(uint32_t stamp, bool match)
{
    m_uFilterStamp = stamp;
    m_bFilterMatch = match;
}

void ListItemCtrl::ToggleEditMode()
{
    m_bEditMode = !m_bEditMode;
}

void ListItemCtrl::SetIndicator(Indicator indicator)
{
    if (indicator == NoIndicator) {
        m_pIndicatorImage = ImageCtrlPtr();
        return;
    }
    if (indicator != NextIndicator && indicator != ModalIndicator)
        return;
    BaseCtrlDescriptorPtr descriptor = GetDescriptor();
    if (!descriptor)
        return;
    Toolkit::smart_ptr<PanelCtrlDescriptor> templ =
        descriptor->GetTemplate(indicator == NextIndicator ? L"NextIndicator" : L"ModalIndicator", false)
            .DynamicCast<PanelCtrlDescriptor>();
    if (!templ || !templ->m_pBackground || !templ->m_pBackground->m_image.IsOk())
        return;
    const wxSize size = templ->m_bounds.GetSize();
    // A 16 by 16 indicator in a row of 300 by 40 lies at 284, 12. UpdateLayout works the place out
    // again from the size kept here when the row is resized.
    m_IndicatorRect = wxRect(GetWidth() - size.x, UnsignedHalf(GetHeight(), size.y), size.x, size.y);
    m_pIndicatorImage = CachedImage(templ->m_pBackground, size);
}

void ListItemCtrl::UpdateLayout()
{
    const int width = GetWidth();
    const int height = GetHeight();
    m_IndicatorRect.x = width - m_IndicatorRect.width;
    m_IndicatorRect.y = UnsignedHalf(height, m_IndicatorRect.height);
    if (m_pCheckMark) {
        // A 16-pixel mark in a row 300 wide gets x 6, 142 or 278 for left, centre or right; with
        // no column bit set, x stays 0. The mark is drawn, not a window, so its position is stored
        // for DrawCustom, while the context bar below is moved at once.
        const Drawing::ContentAlignment at = m_pCheckMark->m_parentPosition;
        const wxSize mark = m_pCheckMark->m_bounds.GetSize();
        int x = 0, y = 0;
        if (Any(at, c_uLeftColumn))
            x = c_nCheckMarkMargin;
        else if (Any(at, c_uCentreColumn))
            x = UnsignedHalf(width, mark.x);
        else if (Any(at, c_uRightColumn))
            x = width - mark.x - c_nCheckMarkMargin;
        if (Any(at, c_uTopRow))
            y = c_nCheckMarkMargin;
        else if (Any(at, c_uMiddleRow))
            y = UnsignedHalf(height, mark.y);
        else if (Any(at, c_uBottomRow))
            y = height - mark.y - c_nCheckMarkMargin;
        m_CheckMarkPosition = wxPoint(x, y);
    }
    if (m_pContextBar) {
        const Drawing::ContentAlignment at = m_pContextBar->PositionToParent();
        const wxSize bar = m_pContextBar->GetSize();
        // The bar keeps no margin, and the left and top edges are the 0 it starts from.
        int x = 0, y = 0;
        if (Any(at, c_uCentreColumn))
            x = (width - bar.x) / 2;
        else if (Any(at, c_uRightColumn))
            x = width - bar.x;
        if (Any(at, c_uMiddleRow))
            y = (height - bar.y) / 2;
        else if (Any(at, c_uBottomRow))
            y = height - bar.y;
        m_pContextBar->Move(x, y);
    }
}

bool ListItemCtrl::ShouldShowContextBar() const
{
    return IsEnabled();
}

void ListItemCtrl::ShowContextBar(bool show)
{
    // Children may still be pending at the first hover, so they are made before the bar is looked
    // at. Hiding is conditional: a bar that does not auto-hide stays visible on an enabled row and
    // is hidden on a disabled one.
    EnsureChildren();
    if (!m_pContextBar)
        return;
    m_pContextBar->ArrangeItems();
    if (show)
        m_pContextBar->Show(true);
    else if (m_pContextBar->AutoHide() || !IsEnabled())
        m_pContextBar->Show(false);
}

bool ListItemCtrl::AutoHideContextBar()
{
    EnsureChildren();
    return m_pContextBar ? m_pContextBar->AutoHide() : false;
}

void ListItemCtrl::OnEnterWindow(wxMouseEvent& event)
{
    ButtonCtrl::OnEnterWindow(event);
    // A disabled row passes false here, which hides the bar even if it does not auto-hide.
    ShowContextBar(ShouldShowContextBar());
}

void ListItemCtrl::OnLeaveWindow(wxMouseEvent& event)
{
    // Moving onto a child (the context bar) is no leaving.
    if (Util::IsWindowIsThisOrChildRecursive(this, wxFindWindowAtPoint(wxGetMousePosition())))
        return;
    // Reached once the pointer is off the row and its children, so the button is not told of a
    // leave while the pointer is on the context bar.
    ButtonCtrl::OnLeaveWindow(event);
    ShowContextBar(false);
}

void ListItemCtrl::OnSize(wxSizeEvent& event)
{
    UpdateLayout();
    ButtonCtrl::OnSize(event);
}

void ListItemCtrl::OnMouseWheel(wxMouseEvent& event)
{
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}

bool ListItemCtrl::IsRepeatedClick(uint32_t elapsed) const
{
    // A click 200 ms after the last one is never a repeat; from 300 ms on the button's own rule
    // decides.
    return elapsed >= c_uDoubleClickMs && ButtonCtrl::IsRepeatedClick(elapsed);
}

void ListItemCtrl::DrawLabelText(wxDC& dc, const StaticTextCtrlDescriptor& label, const TString<wchar_t>& text,
                                 const wxRect& rect)
{
    // Without a font the text is drawn in whatever colour and font the DC already has.
    if (label.m_pFont) {
        dc.SetTextForeground(IsEnabled() ? label.m_pFont->m_fore : label.m_pFont->m_disabled);
        if (label.m_pFont->m_font && label.m_pFont->m_font->IsOk())
            dc.SetFont(*label.m_pFont->m_font);
    }
    // The final -1 means that no character is underlined as an accelerator.
    dc.DrawLabel(wxString(text.c_str(), text.size()), wxNullBitmap, rect, label.m_placement, -1);
}

void ListItemCtrl::DrawCustom(wxDC& dc)
{
    // On screen by a way the list did not place it: its children follow
    // right after this paint.
    if (ChildrenPending())
        CallAfter(&ListItemCtrl::EnsureChildren);
    // The button is painted first because the label, indicator and check mark go on top of it.
    // Edit mode swaps the indicator for the check mark, so the two are not drawn together.
    ButtonCtrl::DrawCustom(dc);
    if (m_pMainLabel)
        DrawLabelText(dc, *m_pMainLabel, m_strFormattedLabel, m_LabelRect);
    if (IsInside() && m_pIndicatorImage && !m_bEditMode)
        m_pIndicatorImage->Draw(dc, m_IndicatorRect.GetTopLeft());
    if (m_bEditMode) {
        const ImageCtrlPtr& check = IsSelected() ? m_pCheckSelected : m_pCheckUnselected;
        if (check && check->GetBitmap().IsOk())
            check->Draw(dc, m_CheckMarkPosition);
    }
}

} // namespace UIKit
