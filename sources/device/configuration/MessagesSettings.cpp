#include "device/configuration/MessagesSettings.h"

#include "device/configuration/DeviceSettingsDataBag.h"

namespace Devices {

MessagesSettings::MessagesSettings()
    : m_bSinglePduRetrieval(false), m_uSMSPeriodicity(1000), m_uSMSLoopPeriodicity(0), m_uSmsDeviceBaseIndex(1),
      m_uSmsSimBaseIndex(1), m_uSupportedMemories(0xFFFFFFFF)
{
}

void MessagesSettings::LoadFromDataBag(const DeviceSettingsDataBag& bag)
{
    bag.TrySetUString("SMSLib", m_strSMSLib);
    bag.TrySetUString("SMSEntry", m_strSMSEntry);
    bag.TrySetBool("SinglePduRetrieval", m_bSinglePduRetrieval);
    bag.TrySetUint32("SMSPeriodicity", m_uSMSPeriodicity);
    bag.TrySetUint32("SMSLoopPeriodicity", m_uSMSLoopPeriodicity);
    bag.TrySetString("ATSmsReceivedTk", m_strATSmsReceivedTk);
    bag.TrySetString("ATSmsReceivedExp", m_strATSmsReceivedExp);
    bag.TrySetString("ATSmsAckReceivedTk", m_strATSmsAckReceivedTk);
    bag.TrySetString("ATSmsAckReceivedExp", m_strATSmsAckReceivedExp);
    bag.TrySetUint32("SmsDeviceBaseIndex", m_uSmsDeviceBaseIndex);
    bag.TrySetUint32("SmsSimBaseIndex", m_uSmsSimBaseIndex);
    bag.TrySetUint32("SupportedMemories", m_uSupportedMemories);
}

ContactsSettings::ContactsSettings() : m_strDevCharset("UCS2"), m_strSimCharset("UCS2"), m_bSingleContactRetrieval(false)
{
}

void ContactsSettings::LoadFromDataBag(const DeviceSettingsDataBag& bag)
{
    bag.TrySetUString("DeviceLib", m_strDeviceLib);
    bag.TrySetUString("SimLib", m_strSimLib);
    bag.TrySetUString("Entry", m_strEntry);
    bag.TrySetString("DevCharset", m_strDevCharset);
    bag.TrySetString("SimCharset", m_strSimCharset);
    bag.TrySetBool("SingleContactRetrieval", m_bSingleContactRetrieval);
    bag.TrySetUString("ToReplace", m_strToReplace);
    bag.TrySetUString("Replaced", m_strReplaced);
}

} // namespace Devices
