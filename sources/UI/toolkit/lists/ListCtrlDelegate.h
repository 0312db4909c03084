// UIKit::ListCtrlDelegate: the delegate a list asks how to behave: whether
// it rebuilds when filled again, where it sorts, which row it preselects,
// and whether clicks toggle a multiple selection. A list handed one
// listens to its dispatcher for row events (added, removed, updated).
// Threads and ownership as IDelegate's; the selection flag and the lists
// belong to the GUI thread. A delegate that goes first hands its lists
// back their built-in delegate, so a list never reaches a destroyed one
// (a screen that is its list's delegate is destroyed before its
// children).
#pragma once

#include "UI/toolkit/lists/Delegate.h"

#include <vector>

namespace UIKit {

class ListCtrl;

class KX_EXPORT ListCtrlDelegate : public IDelegate
{
public:
    ListCtrlDelegate();
    ~ListCtrlDelegate() override;

    virtual void beginMultiSelection();
    virtual void cancelMultiSelection();
    virtual void applyMultiSelection();
    // True: clicks toggle items. The flag by default.
    virtual bool shouldDoMultiSelection();
    // False keeps the items a list already holds. True by default.
    virtual bool shouldRefresh();
    // True: the list selects row `row`. False by default, row untouched.
    virtual bool shouldSelectIndex(unsigned int& row);
    // True: the list sorts from `from` in that direction and keeps both for
    // later sorts. False by default, arguments untouched.
    virtual bool shouldSortAtIndex(unsigned int& from, bool& ascending);

    // A list starts or stops listening to this delegate's row events.
    void AttachList(ListCtrl* list);
    void DetachList(ListCtrl* list);

protected:
    bool m_bMultiSelection;

private:
    std::vector<ListCtrl*> m_vecLists;
};

} // namespace UIKit
