// PluginAction: chained onto a plug-in object's smart pointer, it unloads the
// plug-in's library once the object is gone (the smart pointer destroys the
// object before its actions, so the plug-in's code is still mapped while its
// destructor runs).
#pragma once

#include "toolkit/core/DynamicLibrary.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

namespace Toolkit {

class KX_EXPORT PluginAction : public smart_ptr_custom_action
{
public:
    explicit PluginAction(void* handle) : m_pHandle(handle) {}
    virtual ~PluginAction() { DynamicLibrary::Unload(m_pHandle); }

    void* GetHandle() const { return m_pHandle; }

private:
    void* m_pHandle;
};

} // namespace Toolkit
