// UIKit::ListCtrl: the skinned list. A panel stacking list items
// vertically, one per data-source row (the item of row r has the window
// identifier 8062 + r), with pixel scrolling through its scroll area child
// ("VScrollCtrl"), alternating row colours, a text filter, sorting by the
// items' sort strings, single or toggled multiple selection, double clicks
// and keys handed on to the screen. It fills itself from its data source
// and asks its delegate how to refresh, sort and preselect; the code behind
// it adds, removes and updates single rows by dispatching data-adapter
// events through the delegate, from any thread.
//
// The list is its own default delegate and data source (row template
// "UIKit::ListItemCtrl"); others are held by plain pointer. A list handed a
// ListCtrlDelegate listens to its dispatcher until it is handed another,
// the delegate goes, or the list goes, so nothing is ever posted to a
// destroyed list.
//
// GUI thread only. The items are child windows of the list, destroyed by
// RemoveItem and RemoveAllItems or with the list.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/VScrollCtrl.h"
#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "toolkit/core/Export.h"

#include <wx/colour.h>

#include <cstdint>
#include <vector>

namespace UIKit {

class KX_EXPORT ListCtrl : public PanelCtrl, public ListCtrlDelegate, public ListCtrlDataSource
{
public:
    ListCtrl(wxWindow* parent, int id, const wxRect& bounds, long style);
    ~ListCtrl() override;

    // Only while shown and enabled.
    bool AcceptsFocusFromKeyboard() const override;
    // A ListCtrlDelegate is kept and listened to; anything else (null
    // included) gives the built-in delegate.
    void SetDelegate(IDelegate* delegate) override;
    // Kept, then Populate; null gives the built-in data source, unfilled.
    void SetDataSource(IDataSource* dataSource) override;
    // The panel's loading, the scroll area, the row colours.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    void OnSize(wxSizeEvent& event) override;
    void OnSetFocus(wxFocusEvent& event) override {}
    void OnMouseWheel(wxMouseEvent& event) override;
    void OnKeyDown(wxKeyEvent& event) override;
    void OnKeyUp(wxKeyEvent& event) override;

    // Rebuilds the items from the data source (see the delegate's
    // questions); stops, logged, when the data source moves its row back.
    virtual void Populate();
    // Selects (or toggles, in multiple selection) the item with that
    // identifier and posts EVT_ITEM_SELECTED to the parent; an identifier
    // no item has does nothing.
    virtual void SetSelectedItem(unsigned int id);
    // Destroys an item of the list; the selected position follows it
    // (cleared when the selected item goes). Null or a stranger: nothing.
    virtual void RemoveItem(ListItemCtrl* item);
    // Appends an item whose parent is the list (not arranged); its
    // position, -1 for null.
    virtual int AddItem(ListItemCtrl* item);
    // An item made from a descriptor, a template or the item template, with
    // its label (when not empty) and indicator; -1 when no list item was
    // made.
    virtual int AddItem(BaseCtrlDescriptorPtr descriptor, const TString<wchar_t>& label, int id,
                        ListItemCtrl::Indicator indicator);
    virtual int AddItem(const TString<wchar_t>& templateName, const TString<wchar_t>& label, int id,
                        ListItemCtrl::Indicator indicator);
    virtual int AddItem(const TString<wchar_t>& label, int id, ListItemCtrl::Indicator indicator);
    // Lays the shown items out top to bottom from the scroll position, in
    // alternating row colours.
    virtual void ArrangeItems();
    // Destroys every item, clears selection and scrolling, posts EVT_CLEAR.
    virtual void RemoveAllItems();
    // Sorts from position `from` (a start at or past the end sorts
    // nothing); the selection follows its item.
    virtual void Sort(unsigned int from, bool ascending);
    virtual void ToggleEditMode();
    virtual void OnItemAdded(wxCommandEvent& event);
    virtual void OnItemRemoved(wxCommandEvent& event);
    virtual void OnItemUpdated(wxCommandEvent& event);
    virtual void OnScrollChange(wxScrollEvent& event);
    // Does nothing here; lists of the plug-ins override it.
    virtual void OnItemDoubleClick(wxCommandEvent& event);
    virtual void OnItemClick(wxCommandEvent& event);
    virtual void OnUpdateScroll(wxCommandEvent& event);

    // Shows the items whose filter string contains the text (any case);
    // empty shows all.
    void SetFilter(const TString<wchar_t>& text);
    // The list as tall as its shown items; the parent is told.
    void FitHeightToItems();
    // The last page, when the items are taller than the list.
    void SetVScrollBarToBottom();
    // The scroll area and the items' width for the content height.
    void UpdateScroll(bool resetPosition);

    unsigned int TransformIndexToId(unsigned int position) const;
    unsigned int TransformIdToIndex(unsigned int id) const;
    unsigned int GetFreeIndex() const;

    // The delegate went: the built-in one takes its place (called by the
    // delegate being destroyed).
    void DelegateGone(ListCtrlDelegate* delegate);

    const std::vector<ListItemCtrl*>& GetItems() const { return m_vecItems; }
    unsigned int GetSelectedPosition() const { return m_uSelected; }
    int GetScrollPosition() const { return m_nScrollPosition; }
    unsigned int GetContentHeight() const { return m_uContentHeight; }
    int GetItemWidth() const { return m_nItemWidth; }
    const TString<wchar_t>& GetFilter() const { return m_strFilter; }
    VScrollCtrl* GetScrollArea() const { return m_pScrollArea; }
    ListCtrlDelegate* GetListDelegate() const { return m_pDelegate; }
    IDataSource* GetListDataSource() const { return m_pDataSource; }
    bool IsEditMode() const { return m_bEditMode; }
    unsigned int GetSortStart() const { return m_uSortStart; }
    bool IsSortAscending() const { return m_bSortAscending; }
    const wxColour& GetOddRowColour() const { return m_OddColour; }
    const wxColour& GetEvenRowColour() const { return m_EvenColour; }

    static const wxEventType EVT_ITEM_SELECTED;
    static const wxEventType EVT_CLEAR;
    static const wxEventType EVT_UPDATE_SCROLL;
    static const wxEventType EVT_KEYUP;

    static constexpr unsigned int c_uFirstItemId = 8062;
    static constexpr unsigned int c_uNone = 0xFFFFFFFF;
    // Two clicks on the selected item closer than this are a double click.
    static constexpr unsigned int c_uDoubleClickMs = ListItemCtrl::c_uDoubleClickMs;

private:
    ListCtrlDelegate* BuiltInDelegate() { return this; }
    IDataSource* BuiltInDataSource() { return this; }
    // The new control when it is a list item; another control is destroyed.
    static ListItemCtrl* AsItem(Control* control);
    // The first item with that identifier; null when none.
    ListItemCtrl* FindItem(unsigned int id, unsigned int* position) const;
    // Whether an item passes the filter, from its cache when current.
    bool PassesFilter(ListItemCtrl& item);
    void PostToParent(wxEvent& event);
    // A navigation key (arrows a row, page keys a box, home and end)
    // scrolls the content; the selection stays, as selecting a row acts
    // in some lists (a conversation opens). False for any other key.
    bool ScrollByKey(int code);
    // The scroll position a navigation key asks for (not yet clamped); -1
    // for any other key.
    int KeyScrollTarget(int code) const;
    // Moves the content so that its pixel `position` is at the top,
    // through the scroll bar when there is one.
    void ScrollTo(int position);
    void PostSelection(int id, int position);

    int m_nScrollPosition;
    int m_nItemWidth;
    unsigned int m_uContentHeight;
    TString<wchar_t> m_strFilter;
    uint32_t m_uFilterStamp;
    BaseCtrlDescriptorPtr m_pItemTemplate;
    unsigned int m_uSortStart;
    bool m_bSortAscending;
    unsigned int m_uLastClick;
    bool m_bEditMode;
    VScrollCtrl* m_pScrollArea;
    ListCtrlDelegate* m_pDelegate;
    IDataSource* m_pDataSource;
    std::vector<ListItemCtrl*> m_vecItems;
    unsigned int m_uSelected;
    bool m_bListControlDown;
    bool m_bListShiftDown;
    wxColour m_OddColour;
    wxColour m_EvenColour;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
