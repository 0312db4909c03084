// PluginAction: chained onto a plug-in object's smart pointer, it unloads the
// plug-in's library once the object is gone (the smart pointer destroys the
// object before its actions, so the plug-in's code is still mapped while its
// destructor runs). Its destructor is the toolkit's own, out of line: made
// inside a plug-in, the action must not run the plug-in's code while it
// unmaps it.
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
