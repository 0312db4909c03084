#include "UI/plugins/icontact/LibModule.h"

#include "UI/plugins/icontact/ContactControler.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

void LibModule::Initialize()
{
    Toolkit::CreateInstance<ContactControler>();
}

void LibModule::Release()
{
    Toolkit::DropInstance<ContactControler>();
}

} // namespace UIIContact
