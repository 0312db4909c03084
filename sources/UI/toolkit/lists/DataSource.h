// UIKit::IDataSource: what a list or a screen asks of the code that owns
// the rows behind it: how many rows, whether one is valid, how the item
// showing a row is decorated, which rows are selected, and what the add,
// delete and edit buttons do. Every operation has a working default.
// Rows are numbered 0 to getRowCount() - 1; a list shows row r in the
// item whose window identifier is 8062 + r, so rows never mean positions
// on screen.
//
// Threads: the selected rows are read and changed under the data source's
// lock (any thread); everything else is called on the GUI thread. Owned
// by the plug-in code that makes it; controls hold plain pointers.
#pragma once

#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace UIKit {

class Control;

class KX_EXPORT IDataSource
{
public:
    // The row template is the template registered under the name; none
    // for an empty name or a name without template.
    explicit IDataSource(const TString<wchar_t>& rowTemplateName);
    virtual ~IDataSource();

    // True: never used to fill a list (a screen's own data source).
    virtual bool VirtualDataSource() const;
    virtual bool isValidAt(unsigned int row) const;
    virtual unsigned int getRowCount();
    virtual unsigned int getSelectedRowCount();
    // May move `row` on: the list continues after the row left there.
    virtual void decorateItemAtRowIndex(unsigned int& row, Control& item);
    // Appends the row unless it is selected already.
    virtual void doSelectedIndex(unsigned int row);
    // Removes the row's entry; an absent row changes nothing.
    virtual void doDeselectedIndex(unsigned int row);
    virtual void doDeselectedAll();
    virtual void doAddItem();
    virtual void doDeleteItemFromRowIndex(unsigned int row);
    virtual void doEditItemFromRowIndex(unsigned int row);

    // The selected rows in the order they were selected (a copy).
    std::vector<unsigned int> GetSelectedRows() const;
    const BaseCtrlDescriptorPtr& GetRowTemplate() const { return m_pRowTemplate; }

    IDataSource(const IDataSource&) = delete;
    IDataSource& operator=(const IDataSource&) = delete;

protected:
    std::vector<unsigned int> m_vecSelectedRows;
    BaseCtrlDescriptorPtr m_pRowTemplate;
    mutable Toolkit::Mutex m_SelectionLock;
};

} // namespace UIKit
