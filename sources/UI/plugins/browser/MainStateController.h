// UIBrowser::MainStateController: the home screen's list delegate and data
// source. At construction it takes the thumbnail descriptions of the
// plug-ins loaded, in load order, skipping those whose description id is
// above 9; each row hosts one thumbnail. The list sorts the rows by the
// text of the thumbnail controls' ids and selects none. Decorating a row
// is also when a restart counts as done: the restart lock file goes.
// GUI thread. Owned by its state; the screen holds it as plain pointers.
#pragma once

#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"

namespace UIBrowser {

class MainStateController : public UIKit::ListCtrlDelegate, public UIKit::ListCtrlDataSource
{
public:
    MainStateController();
    ~MainStateController() override;

    // False: rows already built stay.
    bool shouldRefresh() override;
    // All rows, ascending.
    bool shouldSortAtIndex(unsigned int& index, bool& ascending) override;
    unsigned int getRowCount() override;
    void decorateItemAtRowIndex(unsigned int& row, UIKit::Control& control) override;

    const UIKit::CtrlDescriptorList& GetThumbnails() const { return m_vecThumbnails; }

    // The highest description id whose plug-in's thumbnails are listed.
    static constexpr int c_nLastListedId = 9;

private:
    UIKit::CtrlDescriptorList m_vecThumbnails;
};

} // namespace UIBrowser
