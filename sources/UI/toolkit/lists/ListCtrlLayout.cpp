// The list's layout: arranging the shown items, the scroll area and the
// scroll position, the navigation keys, the filter, sorting, selection and
// the identifier to position mapping. GUI thread.
#include "UI/toolkit/lists/ListCtrl.h"

#include <wx/defs.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace UIKit {

// An empty filter passes a row without touching its cache. Otherwise FilterMatch runs once per row
// and stamp: SetFilter raises m_uFilterStamp, which makes the cached answers stale together, and
// the next call here renews them.
bool ListCtrl::PassesFilter(ListItemCtrl& item)
{
    if (m_strFilter.empty())
        return true;
    if (item.GetFilterStamp() != m_uFilterStamp)
        item.CacheFilterMatch(m_uFilterStamp, item.FilterMatch(m_strFilter));
    return item.GetCachedFilterMatch();
}

// Lays the rows out downwards in m_vecItems order, starting above the box by the scroll position.
// Filtered rows are hidden and take neither height nor a stripe colour. Rows of 20, 30 and 20
// pixels at scroll position 20 land at -20, 0 and 30, with a content height of 70.
void ListCtrl::ArrangeItems()
{
    m_uContentHeight = 0;
    int y = -m_nScrollPosition;
    bool odd = true;
    for (ListItemCtrl* item : m_vecItems) {
        const int height = item->GetHeight();
        if (!PassesFilter(*item)) {
            item->Show(false);
            continue;
        }
        m_uContentHeight += static_cast<unsigned int>(height);
        item->ResetBackgroundColor();
        const wxColour& colour = odd ? m_OddColour : m_EvenColour;
        if (colour.IsOk())
            item->SetBackgroundColor(colour);
        // A scroll position of one pixel would leave a one-pixel gap above
        // the first row.
        if (y == -1)
            y = 0;
        item->SetControlSize(0, y, m_nItemWidth, height);
        item->RefreshUpdate(true);
        item->Show(true);
        // Children are made here for rows that overlap the box: with a box 100 high, a 20-pixel
        // row at -19 or 99 counts, one at -20 or 100 does not.
        if (y < GetSize().y && y + height > 0)
            item->EnsureChildren();
        y += height;
        odd = !odd;
    }
    UpdateScroll(false);
    RefreshUpdate(false);
}

void ListCtrl::UpdateScroll(bool resetPosition)
{
    const wxSize size = GetSize();
    int width = size.x;
    if (m_pScrollArea) {
        VScrollBar* bar = m_pScrollArea->GetScrollBar();
        if (resetPosition && bar)
            bar->SetPos(0.0);
        if (m_uContentHeight > static_cast<unsigned int>(std::max(size.y, 0))) {
            m_pScrollArea->Show(true);
            if (bar)
                bar->SetScroll(m_uContentHeight, static_cast<unsigned int>(m_vecItems.size()),
                               static_cast<unsigned int>(size.y));
            width -= m_pScrollArea->GetSize().x;
        } else {
            m_pScrollArea->Show(false);
            m_nScrollPosition = 0;
        }
    }
    // Rows are resized only when the scroll area's coming or going changes their width: a box 300
    // wide with a 12-pixel scroll area gives 288 while the content overflows and 300 once it fits.
    if (width == m_nItemWidth)
        return;
    m_nItemWidth = width;
    for (ListItemCtrl* item : m_vecItems) {
        // Read before resizing and put back after it, so that rows the filter hid stay hidden.
        const bool shown = item->IsShown();
        const wxPoint at = item->GetPosition();
        item->SetControlSize(at.x, at.y, width, item->GetHeight());
        item->Show(shown);
    }
}

void ListCtrl::OnScrollChange(wxScrollEvent& event)
{
    m_nScrollPosition = event.GetPosition();
    ArrangeItems();
}

void ListCtrl::OnUpdateScroll(wxCommandEvent&)
{
    m_uContentHeight = 0;
    for (ListItemCtrl* item : m_vecItems) {
        if (!PassesFilter(*item))
            continue;
        const int y = static_cast<int>(m_uContentHeight);
        item->Move(0, y);
        if (y < GetSize().y)
            item->EnsureChildren();
        m_uContentHeight += static_cast<unsigned int>(item->GetHeight());
    }
    UpdateScroll(false);
}

void ListCtrl::OnSize(wxSizeEvent& event)
{
    PanelCtrl::OnSize(event);
    const wxSize size = GetSize();
    m_nItemWidth = size.x;
    if (!m_pScrollArea)
        return;
    m_pScrollArea->SetHeight(static_cast<unsigned int>(std::max(size.y, 0)));
    if (m_uContentHeight > static_cast<unsigned int>(std::max(size.y, 0))) {
        if (VScrollBar* bar = m_pScrollArea->GetScrollBar())
            bar->SetScroll(m_uContentHeight, static_cast<unsigned int>(m_vecItems.size()),
                           static_cast<unsigned int>(size.y));
        m_nItemWidth -= m_pScrollArea->GetSize().x;
    }
}

void ListCtrl::SetVScrollBarToBottom()
{
    if (m_vecItems.size() <= 1 || !m_pScrollArea)
        return;
    unsigned int total = 0;
    for (const ListItemCtrl* item : m_vecItems)
        total += static_cast<unsigned int>(item->GetHeight());
    if (total <= static_cast<unsigned int>(std::max(GetSize().y, 0)))
        return;
    if (VScrollBar* bar = m_pScrollArea->GetScrollBar())
        bar->SetVScrollBarToBottom();
}

void ListCtrl::ScrollTo(int position)
{
    const int page = std::max(GetSize().y, 0);
    // The furthest position puts the end of the content at the bottom of the box: content of 1000
    // in a box of 300 gives 700, so a request for 900 becomes 700. Content shorter than the box
    // gives 0.
    const int last = std::max(static_cast<int>(m_uContentHeight) - page, 0);
    position = std::min(std::max(position, 0), last);
    if (position == m_nScrollPosition)
        return;
    VScrollBar* bar = m_pScrollArea ? m_pScrollArea->GetScrollBar() : nullptr;
    // The scale is a divisor below, so with a scale of 0, or a hidden bar, the position is set
    // directly instead. At a scale of 3, position 100 goes out as 33.5, which scales back to 100.5
    // and truncates to 100.
    if (bar && m_pScrollArea->IsShown() && bar->GetScale() > 0.0) {
        // The thumb sends the content position back (OnScrollChange). The
        // bottom goes through the bar's own end, clear of rounding; half a
        // pixel more keeps the truncated position from falling one short.
        if (position == last)
            bar->SetVScrollBarToBottom();
        else
            bar->SetPos((position + 0.5) / bar->GetScale());
        return;
    }
    m_nScrollPosition = position;
    ArrangeItems();
}

int ListCtrl::KeyScrollTarget(int code) const
{
    const int page = std::max(GetSize().y, 0);
    switch (code) {
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        return 0;
    case WXK_END:
    case WXK_NUMPAD_END:
        return static_cast<int>(m_uContentHeight);
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return m_nScrollPosition - page;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return m_nScrollPosition + page;
    case WXK_UP:
    case WXK_NUMPAD_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        break;
    default:
        return -1;
    }
    // A row at a time: the next row's top (or the previous one's) comes to
    // the top of the box, whatever the rows' heights.
    const bool down = code == WXK_DOWN || code == WXK_NUMPAD_DOWN;
    // Rows of 20, 30 and 20 pixels have their tops at 0, 20 and 50: from position 30, down gives
    // 50 and up gives 20. With no further top, down falls back to the content height, which
    // ScrollTo clamps, and up to 0.
    int top = 0;
    int target = down ? static_cast<int>(m_uContentHeight) : 0;
    for (ListItemCtrl* item : m_vecItems) {
        if (!item->IsShown())
            continue;
        if (down && top > m_nScrollPosition)
            return top;
        if (!down && top < m_nScrollPosition)
            target = top;
        top += item->GetHeight();
    }
    return target;
}

bool ListCtrl::ScrollByKey(int code)
{
    const int target = KeyScrollTarget(code);
    if (target < 0)
        return false;
    ScrollTo(target);
    return true;
}

// Relies on the content height of the last layout, so the current rows must have been arranged
// before. The new height is set ahead of ArrangeItems, so rows below the old edge count as in view
// and get their children.
void ListCtrl::FitHeightToItems()
{
    m_nScrollPosition = 0;
    const int oldHeight = GetHeight();
    SetHeight(m_uContentHeight);
    ArrangeItems();
    if (Control* parent = dynamic_cast<Control*>(GetParent())) {
        // The event carries the change in height, not a size: growing from 100 to 160 sends 60.
        wxSizeEvent resized(wxSize(0, GetHeight() - oldHeight), 0);
        parent->OnChildSize(resized);
    }
}

void ListCtrl::Sort(unsigned int from, bool ascending)
{
    // A start past the end sorts nothing (it used to read past the array).
    if (from >= m_vecItems.size())
        return;
    // The selection is a position, which sorting changes, so it is carried across as an identifier
    // and looked up again at the end.
    const unsigned int selectedId = TransformIndexToId(m_uSelected);
    // Each item's string taken once, not twice per comparison; the same
    // comparisons in the same order put the items in the same places.
    std::vector<std::pair<TString<wchar_t>, ListItemCtrl*>> keyed;
    keyed.reserve(m_vecItems.size() - from);
    for (auto item = m_vecItems.begin() + from; item != m_vecItems.end(); ++item)
        keyed.emplace_back((*item)->GetSortString(), *item);
    // Descending swaps the operands instead of negating the result, so equal strings compare false
    // both ways, as std::sort requires. Rows with equal strings may end up in either order.
    std::sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
    });
    // Rows before `from` keep their places: h, c, a, b sorted from 1 gives h, a, b, c. This
    // changes the order in m_vecItems; the rows move on screen at the next ArrangeItems.
    for (size_t i = 0; i < keyed.size(); ++i)
        m_vecItems[from + i] = keyed[i].second;
    m_uSelected = selectedId == c_uNone ? c_uNone : TransformIdToIndex(selectedId);
}

void ListCtrl::SetFilter(const TString<wchar_t>& text)
{
    // Lowered as the items lower their filter strings, so both sides meet.
    const TString<wchar_t> lowered = ListItemCtrl::Lowered(text);
    if (lowered == m_strFilter)
        return;
    // Stamp, position and text are set before the thumb moves, because its move can come back
    // through OnScrollChange and arrange the rows, which must then be judged by the new filter.
    ++m_uFilterStamp;
    m_nScrollPosition = 0;
    m_strFilter = lowered;
    // The thumb goes back to the top with the content.
    if (m_pScrollArea)
        if (VScrollBar* bar = m_pScrollArea->GetScrollBar())
            bar->SetPos(0.0);
    ArrangeItems();
}

void ListCtrl::SetSelectedItem(unsigned int id)
{
    const unsigned int position = TransformIdToIndex(id);
    if (position >= m_vecItems.size())
        return;
    ListItemCtrl* item = m_vecItems[position];
    if (m_pDelegate->shouldDoMultiSelection()) {
        // In multiple selection the call toggles this row and leaves the others alone. m_uSelected
        // names the row last toggled, even when that deselected it.
        m_uSelected = position;
        if (item->IsSelected()) {
            item->Select(false);
            m_pDataSource->doDeselectedIndex(id - c_uFirstItemId);
        } else {
            item->Select(true);
            m_pDataSource->doSelectedIndex(id - c_uFirstItemId);
        }
    } else {
        // The previous row is deselected and reported first. Selecting the same row again skips
        // this but still reports a selection.
        if (m_uSelected < m_vecItems.size() && m_uSelected != position) {
            ListItemCtrl* previous = m_vecItems[m_uSelected];
            previous->Select(false);
            m_pDataSource->doDeselectedIndex(static_cast<unsigned int>(previous->GetId()) - c_uFirstItemId);
        }
        m_uSelected = position;
        item->Select(true);
        // The data source counts its own rows, not list positions: id 8065 is row 3 (8062 + row)
        // wherever sorting has put it.
        m_pDataSource->doSelectedIndex(id - c_uFirstItemId);
    }
    PostSelection(static_cast<int>(id), static_cast<int>(position));
}

unsigned int ListCtrl::TransformIndexToId(unsigned int position) const
{
    if (position >= m_vecItems.size())
        return c_uNone;
    return static_cast<unsigned int>(m_vecItems[position]->GetId());
}

unsigned int ListCtrl::TransformIdToIndex(unsigned int id) const
{
    unsigned int position = 0;
    if (FindItem(id, &position))
        return position;
    // An id below c_uFirstItemId that no row carries is taken for a position and returned
    // unchecked, so the caller compares it with the row count, as SetSelectedItem does.
    return id < c_uFirstItemId ? id : c_uNone;
}

unsigned int ListCtrl::GetFreeIndex() const
{
    // An empty list starts at c_uFirstItemId. Gaps are not refilled: ids 8062 and 8065 give 8066.
    unsigned int highest = c_uFirstItemId - 1;
    for (const ListItemCtrl* item : m_vecItems)
        highest = std::max(highest, static_cast<unsigned int>(item->GetId()));
    return highest + 1;
}

} // namespace UIKit
