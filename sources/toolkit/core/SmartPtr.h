// smart_ptr: the shared owning pointer of the whole system. The count lives
// in a separately allocated block with its own recursive lock and a chain of
// custom actions run around the release (used to count live operations,
// drain queues and unload plug-in libraries after their object is gone).
// Different smart_ptr objects sharing a block may be used from different
// threads; one smart_ptr variable is not guarded.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"

#include <cstddef>

namespace Toolkit {

struct KX_EXPORT smart_ptr_policy
{
    template <class T>
    static void Release(T* p) { delete p; }
};

struct KX_EXPORT smart_ptr_array_policy
{
    template <class T>
    static void Release(T* p) { delete[] p; }
};

class KX_EXPORT smart_ptr_custom_action
{
public:
    smart_ptr_custom_action() : m_pNext(nullptr) {}
    // Destroying one action never touches its successors.
    virtual ~smart_ptr_custom_action() {}
    virtual void BeforeRelease() {}
    virtual void AfterRelease() {}

    // Links `action` behind the last action of the chain starting here.
    void Add(smart_ptr_custom_action* action)
    {
        if (!action)
            return;
        smart_ptr_custom_action* last = this;
        while (last->m_pNext)
            last = last->m_pNext;
        last->m_pNext = action;
    }

    smart_ptr_custom_action* GetNext() const { return m_pNext; }
    void SetNext(smart_ptr_custom_action* next) { m_pNext = next; }

private:
    smart_ptr_custom_action* m_pNext;
};

namespace detail {

struct smart_ptr_block
{
    smart_ptr_block() : count(1), lock(false), actions(nullptr) {}
    int count;
    MutexInternal lock;
    smart_ptr_custom_action* actions;
};

} // namespace detail

template <class T, class Policy = smart_ptr_policy>
class smart_ptr
{
    template <class U, class P>
    friend class smart_ptr;

public:
    typedef T element_type;

    smart_ptr() : m_pObject(nullptr), m_pBlock(new detail::smart_ptr_block) {}
    explicit smart_ptr(T* p) : m_pObject(p), m_pBlock(new detail::smart_ptr_block) {}
    smart_ptr(std::nullptr_t) : m_pObject(nullptr), m_pBlock(new detail::smart_ptr_block) {}

    smart_ptr(const smart_ptr& other) : m_pObject(other.m_pObject), m_pBlock(other.m_pBlock) { AddRef(); }

    // Implicit up-cast from a derived pointee; shares the block.
    template <class U>
    smart_ptr(const smart_ptr<U, Policy>& other) : m_pObject(other.m_pObject), m_pBlock(other.m_pBlock) { AddRef(); }

    ~smart_ptr() { ReleaseRef(); }

    smart_ptr& operator=(const smart_ptr& other)
    {
        if (this == &other)
            return *this;
        // Raise first: the source may be owned by the object we release.
        smart_ptr keep(other);
        ReleaseRef();
        m_pObject = keep.m_pObject;
        m_pBlock = keep.m_pBlock;
        AddRef();
        return *this;
    }

    template <class U>
    smart_ptr& operator=(const smart_ptr<U, Policy>& other)
    {
        smart_ptr<T, Policy> converted(other);
        return *this = converted;
    }

    smart_ptr& operator=(T* p)
    {
        detail::smart_ptr_block* block = new detail::smart_ptr_block;
        ReleaseRef();
        m_pObject = p;
        m_pBlock = block;
        return *this;
    }

    smart_ptr& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

    T& operator*() const { return *m_pObject; }
    T* operator->() const { return m_pObject; }
    T* get() const { return m_pObject; }
    T* GetPtr() const { return m_pObject; }
    bool IsNull() const { return m_pObject == nullptr; }
    explicit operator bool() const { return m_pObject != nullptr; }
    bool operator!() const { return m_pObject == nullptr; }

    template <class U, class P>
    bool operator==(const smart_ptr<U, P>& other) const { return m_pObject == other.m_pObject; }
    template <class U, class P>
    bool operator!=(const smart_ptr<U, P>& other) const { return m_pObject != other.m_pObject; }
    bool operator==(std::nullptr_t) const { return m_pObject == nullptr; }
    bool operator!=(std::nullptr_t) const { return m_pObject != nullptr; }
    bool operator<(const smart_ptr& other) const { return m_pObject < other.m_pObject; }

    template <class U>
    smart_ptr<U, Policy> DynamicCast() const
    {
        U* cast = m_pObject ? dynamic_cast<U*>(m_pObject) : nullptr;
        if (!cast)
            return smart_ptr<U, Policy>();
        smart_ptr<U, Policy> result(cast, m_pBlock);
        return result;
    }

    // The block owns the action from now on. Locked, so that owners on
    // different threads may attach actions to one object.
    void AddCustomAction(smart_ptr_custom_action* action)
    {
        MutexLocker lock(m_pBlock->lock);
        if (!m_pBlock->actions)
            m_pBlock->actions = action;
        else
            m_pBlock->actions->Add(action);
    }

    // Current count of the shared block (diagnostics and tests).
    int GetRefCount() const
    {
        MutexLocker lock(m_pBlock->lock);
        return m_pBlock->count;
    }

    // Adds one reference unless the object is being released (count 0).
    void AddRef()
    {
        MutexLocker lock(m_pBlock->lock);
        if (m_pBlock->count != 0)
            ++m_pBlock->count;
    }

    // Drops this holder's reference; at zero releases the object and runs
    // the actions, on this thread and under the block's lock.
    void ReleaseRef()
    {
        detail::smart_ptr_block* block = m_pBlock;
        block->lock.Lock(c_uWaitForever);
        --block->count;
        if (block->count != 0) {
            block->lock.Unlock();
            return;
        }
        for (smart_ptr_custom_action* a = block->actions; a; a = a->GetNext())
            a->BeforeRelease();
        if (m_pObject)
            Policy::Release(m_pObject);
        while (block->actions) {
            smart_ptr_custom_action* head = block->actions;
            head->AfterRelease();
            block->actions = head->GetNext();
            delete head;
        }
        block->lock.Unlock();
        delete block->actions;
        delete block;
    }

private:
    // Shares `block` with one more reference (cast results).
    smart_ptr(T* p, detail::smart_ptr_block* block) : m_pObject(p), m_pBlock(block) { AddRef(); }

    T* m_pObject;
    detail::smart_ptr_block* m_pBlock;
};

} // namespace Toolkit
