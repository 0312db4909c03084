// The entry of SmsAdapterLib.plugin: one SMS AT adapter per device. The
// plug-in keeps no state of its own beyond the adapters it hands out.
#include "sms/SmsAdapterLib/SmsATAdapter.h"
#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetSmsAdapter(Toolkit::smart_ptr<Messages::SmsAdapter>& adapter, Devices::Device& device)
{
    adapter = Toolkit::smart_ptr<Messages::SmsAdapter>(new Messages::SmsATAdapter(device));
    return true;
}
