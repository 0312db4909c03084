#include "toolkit/SingleApplicationInstance.h"

#include "toolkit/PosixSingleApplicationInstance.h"

namespace Toolkit {

smart_ptr<SingleApplicationInstance, smart_ptr_policy>* SingleApplicationInstance::s_pInstance = nullptr;

SingleApplicationInstance::~SingleApplicationInstance() {}

smart_ptr<SingleApplicationInstance, smart_ptr_policy> SingleApplicationInstance::Create()
{
    return smart_ptr<SingleApplicationInstance, smart_ptr_policy>(new PosixSingleApplicationInstance());
}

} // namespace Toolkit
