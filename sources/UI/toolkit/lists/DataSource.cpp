// The data source defaults: no rows, every row valid, the selected rows
// kept in order under the lock. GUI thread; the selection from any thread.
#include "UI/toolkit/lists/DataSource.h"

#include "UI/toolkit/factory/TemplateManager.h"
#include "toolkit/core/Instance.h"

#include <algorithm>

namespace UIKit {

// The template is looked up once, here, so it must be registered before the data source is built.
// An empty name skips the lookup and its warning; without a template manager the row template also
// stays empty.
IDataSource::IDataSource(const TString<wchar_t>& rowTemplateName) : m_SelectionLock(false)
{
    if (rowTemplateName.empty())
        return;
    if (Toolkit::smart_ptr<TemplateManager> templates = Toolkit::Instance<TemplateManager>())
        m_pRowTemplate = templates->Get(rowTemplateName);
}

IDataSource::~IDataSource() {}

bool IDataSource::VirtualDataSource() const
{
    return false;
}

bool IDataSource::isValidAt(unsigned int) const
{
    return true;
}

// With this default a source has no rows until a derived class overrides it.
unsigned int IDataSource::getRowCount()
{
    return 0;
}

unsigned int IDataSource::getSelectedRowCount()
{
    Toolkit::MutexLocker lock(m_SelectionLock);
    // The count is a snapshot: another thread may change the selection as soon as the lock is
    // released.
    return static_cast<unsigned int>(m_vecSelectedRows.size());
}

void IDataSource::decorateItemAtRowIndex(unsigned int&, Control&) {}

void IDataSource::doSelectedIndex(unsigned int row)
{
    Toolkit::MutexLocker lock(m_SelectionLock);
    // Search and insertion share one lock, so two threads cannot both add the same row. Selecting
    // 4, 2 and 4 again leaves 4, 2.
    if (std::find(m_vecSelectedRows.begin(), m_vecSelectedRows.end(), row) == m_vecSelectedRows.end())
        m_vecSelectedRows.push_back(row);
}

void IDataSource::doDeselectedIndex(unsigned int row)
{
    Toolkit::MutexLocker lock(m_SelectionLock);
    std::vector<unsigned int>::iterator found = std::find(m_vecSelectedRows.begin(), m_vecSelectedRows.end(), row);
    // A row that is not selected is ignored; erasing keeps the others in the order they were
    // selected.
    if (found != m_vecSelectedRows.end())
        m_vecSelectedRows.erase(found);
}

void IDataSource::doDeselectedAll()
{
    Toolkit::MutexLocker lock(m_SelectionLock);
    m_vecSelectedRows.clear();
}

void IDataSource::doAddItem() {}

void IDataSource::doDeleteItemFromRowIndex(unsigned int) {}

void IDataSource::doEditItemFromRowIndex(unsigned int) {}

std::vector<unsigned int> IDataSource::GetSelectedRows() const
{
    Toolkit::MutexLocker lock(m_SelectionLock);
    // The copy is made while the lock is held, so the caller can walk it freely while the
    // selection changes.
    return m_vecSelectedRows;
}

} // namespace UIKit
