#include "sms/SmsModule.h"

#include "sms/PersistentSmsAdapters.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Messages::LibModule, DllSMSModuleLoad, DllSMSModuleUnload, SMSModule)

namespace Messages {

void LibModule::Initialize()
{
    Toolkit::CreateInstance<PersistentSmsAdapters>();
}

void LibModule::Release()
{
    Toolkit::DropInstance<PersistentSmsAdapters>();
}

} // namespace Messages
