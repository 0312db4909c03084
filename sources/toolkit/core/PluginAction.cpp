/*
 * Unloading happens in the destructor, when ReleaseRef deletes the finished action.
 */
#include "toolkit/core/PluginAction.h"

namespace Toolkit {

PluginAction::~PluginAction()
{
    DynamicLibrary::Unload(m_pHandle);
}

} // namespace Toolkit
