// PluginAction: chained onto a plug-in object's smart pointer, it unloads the
// plug-in's library once the object is gone (the smart pointer destroys the
// object before its actions, so the plug-in's code is still mapped while its
// destructor runs). Its code lives in the toolkit library only (the
// destructor is its key function): a plug-in that chains one onto an object
// it hands out unloads itself from code that stays mapped.
#pragma once

#include "toolkit/core/DynamicLibrary.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

namespace Toolkit {

class KX_EXPORT PluginAction : public smart_ptr_custom_action
{
public:
    explicit PluginAction(void* handle) : m_pHandle(handle) {}
    virtual ~PluginAction();

    void* GetHandle() const { return m_pHandle; }

private:
    void* m_pHandle;
};

} // namespace Toolkit
