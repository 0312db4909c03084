// The holders of the libraries' singletons: a `smart_ptr<T>*` per class
// (T::s_pInstance), null while the singleton does not exist, made and
// dropped by the library's module on the registry's thread and read from
// any thread.
#pragma once

#include "toolkit/core/SmartPtr.h"

namespace Toolkit {

// The singleton held, or an empty pointer when there is none.
template <class T>
smart_ptr<T, smart_ptr_policy> SingletonOf(smart_ptr<T, smart_ptr_policy>* holder)
{
    return holder ? *holder : smart_ptr<T, smart_ptr_policy>();
}

// Creates the singleton with `make` when there is none. The holder is set
// only once the object exists, so a throwing constructor leaves it null.
template <class T, class Make>
void CreateSingleton(smart_ptr<T, smart_ptr_policy>*& holder, Make make)
{
    if (holder)
        return;
    smart_ptr<T, smart_ptr_policy> object = make();
    holder = new smart_ptr<T, smart_ptr_policy>(object);
}

// Empties the holder, then drops its reference: a user still holding the
// singleton keeps it, and nobody finds it in the holder any more.
template <class T>
void DropSingleton(smart_ptr<T, smart_ptr_policy>*& holder)
{
    smart_ptr<T, smart_ptr_policy>* old = holder;
    holder = nullptr;
    delete old;
}

} // namespace Toolkit
