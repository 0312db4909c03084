// Installs an instance as a class's singleton (its s_pInstance holder) for
// the life of the scope, then restores the previous holder untouched. With
// nullptr the class has no singleton during the scope. Whatever holder is
// installed when the scope ends (the code under test may have replaced it)
// is deleted.
#pragma once

#include "toolkit/core/SmartPtr.h"

#include <cstddef>

namespace kxtest {

template <class T>
class SingletonScope
{
public:
    typedef Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> Ptr;

    explicit SingletonScope(T* instance) : m_pPrevious(T::s_pInstance) { T::s_pInstance = new Ptr(instance); }
    explicit SingletonScope(const Ptr& instance) : m_pPrevious(T::s_pInstance) { T::s_pInstance = new Ptr(instance); }
    explicit SingletonScope(std::nullptr_t) : m_pPrevious(T::s_pInstance) { T::s_pInstance = nullptr; }
    ~SingletonScope()
    {
        delete T::s_pInstance;
        T::s_pInstance = m_pPrevious;
    }

    T& operator*() const { return **T::s_pInstance; }
    T* operator->() const { return T::s_pInstance->get(); }

    SingletonScope(const SingletonScope&) = delete;
    SingletonScope& operator=(const SingletonScope&) = delete;

private:
    Ptr* m_pPrevious;
};

} // namespace kxtest
