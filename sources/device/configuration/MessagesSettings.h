// A model's SMS settings (group 12) and phonebook settings (group 5). Every
// key is optional. Fields are named after their keys.
#pragma once

#include "device/configuration/ISettings.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Devices {

class KX_EXPORT MessagesSettings : public ISettings
{
public:
    // SupportedMemories bits.
    static constexpr unsigned int c_uSimMemory = 0x1;
    static constexpr unsigned int c_uDeviceMemory = 0x2;

    MessagesSettings();
    virtual ~MessagesSettings() {}
    virtual void LoadFromDataBag(const DeviceSettingsDataBag& bag);

    TString<wchar_t> m_strSMSLib;
    TString<wchar_t> m_strSMSEntry;
    bool m_bSinglePduRetrieval;
    unsigned int m_uSMSPeriodicity;
    // 0: the model has no asynchronous import.
    unsigned int m_uSMSLoopPeriodicity;
    TString<char> m_strATSmsReceivedTk;
    TString<char> m_strATSmsReceivedExp;
    TString<char> m_strATSmsAckReceivedTk;
    TString<char> m_strATSmsAckReceivedExp;
    unsigned int m_uSmsDeviceBaseIndex;
    unsigned int m_uSmsSimBaseIndex;
    unsigned int m_uSupportedMemories;

    MessagesSettings(const MessagesSettings&) = delete;
    MessagesSettings& operator=(const MessagesSettings&) = delete;
};

class KX_EXPORT ContactsSettings : public ISettings
{
public:
    ContactsSettings();
    virtual ~ContactsSettings() {}
    virtual void LoadFromDataBag(const DeviceSettingsDataBag& bag);

    TString<wchar_t> m_strDeviceLib;
    TString<wchar_t> m_strSimLib;
    TString<wchar_t> m_strEntry;
    TString<char> m_strDevCharset;
    TString<char> m_strSimCharset;
    bool m_bSingleContactRetrieval;
    TString<wchar_t> m_strToReplace;
    TString<wchar_t> m_strReplaced;

    ContactsSettings(const ContactsSettings&) = delete;
    ContactsSettings& operator=(const ContactsSettings&) = delete;
};

} // namespace Devices
