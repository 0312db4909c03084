// SingleApplicationInstance: tells a starting program whether another
// instance of the same program, started by the same user from the same
// folder, already runs. The implementation decides once, when it is
// created; an owning instance gives its lock up when it is destroyed or
// RemoveSingleApplicationInstance is called.
//
// The singleton (s_pInstance) is created and dropped by the toolkit's
// module, on the thread that drives the module registry.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

namespace Toolkit {

class KX_EXPORT SingleApplicationInstance
{
public:
    virtual ~SingleApplicationInstance();

    // Releases and deletes the lock of an owning instance; nothing
    // otherwise.
    virtual void RemoveSingleApplicationInstance() = 0;

    bool IsAlreadyRunning() const { return m_bAlreadyRunning; }

    // A new platform guard, which performs the whole check.
    static smart_ptr<SingleApplicationInstance, smart_ptr_policy> Create();

    static smart_ptr<SingleApplicationInstance, smart_ptr_policy>* s_pInstance;

    SingleApplicationInstance(const SingleApplicationInstance&) = delete;
    SingleApplicationInstance& operator=(const SingleApplicationInstance&) = delete;

protected:
    SingleApplicationInstance() : m_bAlreadyRunning(false) {}

    bool m_bAlreadyRunning;
};

} // namespace Toolkit
