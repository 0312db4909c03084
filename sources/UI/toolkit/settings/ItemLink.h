// UIKit::ItemLink: the cell through which background work reaches
// the object that queued it (a setting item, a selection controller). The
// object clears it when it goes. Calls through the link and the clearing
// share one recursive lock, so a call already running finishes before the
// object is destroyed, and later calls reach nobody. Any thread.
#pragma once

#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

namespace UIKit {

template <class T>
class ItemLink
{
public:
    explicit ItemLink(T* item) : m_pItem(item) {}

    void Clear()
    {
        Toolkit::MutexLocker lock(m_lock);
        m_pItem = nullptr;
    }
    // Calls `call(item)` when the item is still there; false otherwise.
    template <class F>
    bool With(F call)
    {
        Toolkit::MutexLocker lock(m_lock);
        if (m_pItem == nullptr)
            return false;
        call(*m_pItem);
        return true;
    }

private:
    Toolkit::Mutex m_lock;
    T* m_pItem;
};

template <class T>
using ItemLinkPtr = Toolkit::smart_ptr<ItemLink<T>, Toolkit::smart_ptr_policy>;

} // namespace UIKit
