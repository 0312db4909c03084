// A library's singletons, reached one way. Each singleton class T has a
// static member `s_pInstance`: null while the object does not exist, else a
// heap-allocated holder (a smart_ptr of T). The library's module creates
// the holder in Initialize and drops it in Release (a test installs its own
// with kxtest::SingletonScope); everyone else takes a copy through
// Instance<T>() and uses the object through that copy, which keeps it alive
// for the call even if the module drops it meanwhile.
//
//   Toolkit::smart_ptr<DeviceManager> manager = Toolkit::Instance<DeviceManager>();
//   if (manager)
//       manager->Refresh();
//
//   void DeviceModule::Initialize() { Toolkit::CreateInstance<DeviceManager>(); }
//   void DeviceModule::Release() { Toolkit::DropInstance<DeviceManager>(); }
//
// Threads: any thread may take a copy; holders are created and dropped by
// the thread that initialises and releases the modules.
#pragma once

#include "toolkit/core/SmartPtr.h"

namespace Toolkit {

// A copy of T's singleton; null when there is none.
template <class T>
smart_ptr<T, smart_ptr_policy> Instance()
{
    const smart_ptr<T, smart_ptr_policy>* holder = T::s_pInstance;
    return holder ? *holder : smart_ptr<T, smart_ptr_policy>();
}

// Makes T's singleton with `make` (returning a smart_ptr of T) unless T has
// one (a test may have installed its own). The holder is stored only once
// the object exists, so a throwing `make` leaves T without one.
template <class T, class Make>
void CreateInstance(Make make)
{
    if (T::s_pInstance)
        return;
    smart_ptr<T, smart_ptr_policy> object = make();
    T::s_pInstance = new smart_ptr<T, smart_ptr_policy>(object);
}

// The same with a new T from its default constructor.
template <class T>
void CreateInstance()
{
    CreateInstance<T>([] { return smart_ptr<T, smart_ptr_policy>(new T()); });
}

// Drops T's holder. The holder is cut first, so a lookup during the
// object's destruction finds none; the object goes with the last copy.
template <class T>
void DropInstance()
{
    smart_ptr<T, smart_ptr_policy>* holder = T::s_pInstance;
    T::s_pInstance = nullptr;
    delete holder;
}

} // namespace Toolkit
