/*
 * Defines the shared instance pointer and a factory that returns the POSIX guard under the
 * abstract type, so callers need not know the concrete class.
 */
#include "toolkit/system/SingleApplicationInstance.h"

#include "toolkit/system/PosixSingleApplicationInstance.h"

namespace Toolkit {

smart_ptr<SingleApplicationInstance, smart_ptr_policy>* SingleApplicationInstance::s_pInstance = nullptr;

SingleApplicationInstance::~SingleApplicationInstance() {}

smart_ptr<SingleApplicationInstance, smart_ptr_policy> SingleApplicationInstance::Create()
{
    return smart_ptr<SingleApplicationInstance, smart_ptr_policy>(new PosixSingleApplicationInstance());
}

} // namespace Toolkit
