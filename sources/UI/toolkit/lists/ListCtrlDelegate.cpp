// The list delegate defaults, and the lists listening to its row events
// (handed back their own delegate when it goes). GUI thread.
#include "UI/toolkit/lists/ListCtrlDelegate.h"

#include "UI/toolkit/lists/ListCtrl.h"

#include <algorithm>

namespace UIKit {

ListCtrlDelegate::ListCtrlDelegate() : m_bMultiSelection(false) {}

// The loop runs over a copy, with the member already emptied, so a list that detaches itself on
// being told does not upset the iteration.
ListCtrlDelegate::~ListCtrlDelegate()
{
    const std::vector<ListCtrl*> lists = m_vecLists;
    m_vecLists.clear();
    for (ListCtrl* list : lists) {
        // Row events are cut off first, then the list lets go of this delegate. The pointers are
        // not owned: a list destroyed earlier must have called DetachList.
        RemoveListener(list);
        list->DelegateGone(this);
    }
}

void ListCtrlDelegate::AttachList(ListCtrl* list)
{
    // Attaching twice keeps one entry, so DelegateGone reaches a list once.
    if (std::find(m_vecLists.begin(), m_vecLists.end(), list) == m_vecLists.end())
        m_vecLists.push_back(list);
    AddListener(list);
}

void ListCtrlDelegate::DetachList(ListCtrl* list)
{
    m_vecLists.erase(std::remove(m_vecLists.begin(), m_vecLists.end(), list), m_vecLists.end());
    RemoveListener(list);
}

void ListCtrlDelegate::beginMultiSelection()
{
    m_bMultiSelection = true;
}

void ListCtrlDelegate::cancelMultiSelection()
{
    m_bMultiSelection = false;
}

void ListCtrlDelegate::applyMultiSelection()
{
    // By itself the same as cancelling; a delegate that acts on the selected rows overrides it.
    m_bMultiSelection = false;
}

bool ListCtrlDelegate::shouldDoMultiSelection()
{
    return m_bMultiSelection;
}

bool ListCtrlDelegate::shouldRefresh()
{
    return true;
}

bool ListCtrlDelegate::shouldSelectIndex(unsigned int&)
{
    return false;
}

bool ListCtrlDelegate::shouldSortAtIndex(unsigned int&, bool&)
{
    return false;
}

} // namespace UIKit
