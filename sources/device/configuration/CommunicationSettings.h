// How the device core talks to a model's AT ports (settings group 6) and
// what a data connection needs (settings group 2). Every key is optional;
// both groups are filled once while the model is read, then only read.
#pragma once

#include "comcore/ATProtocolConfiguration.h"
#include "device/configuration/ISettings.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Devices {

class KX_EXPORT CommunicationSettings : public ISettings
{
public:
    CommunicationSettings();
    virtual ~CommunicationSettings() {}
    // Reads "PortAccessTimeout" and "ProtocolEventPeriod"; nothing else.
    virtual void LoadFromDataBag(const DeviceSettingsDataBag& bag);

    // Wait for exclusive access to a port before each job (ms).
    unsigned int m_uPortAccessTimeout;
    // Period of the AT polling job (ms).
    unsigned int m_uProtocolEventPeriod;
    // The one AT engine configuration of all the device's protocols; the
    // default vocabulary, never read from the database.
    Toolkit::smart_ptr<ComCore::ATProtocolConfiguration, Toolkit::smart_ptr_policy> m_pATProtocolConfiguration;

    CommunicationSettings(const CommunicationSettings&) = delete;
    CommunicationSettings& operator=(const CommunicationSettings&) = delete;
};

class KX_EXPORT ConnectionSettings : public ISettings
{
public:
    ConnectionSettings();
    virtual ~ConnectionSettings() {}
    virtual void LoadFromDataBag(const DeviceSettingsDataBag& bag);

    // The plug-in file pattern and entry for a device's port features: the
    // MBN names when bit 0x200000 is set, else the NDIS names when bit
    // 0x100000 is set, else the dial-up names.
    const TString<wchar_t>& GetPluginLib(unsigned int features) const;
    const TString<wchar_t>& GetPluginEntry(unsigned int features) const;

    // `Dial` with its context placeholder (the four characters from its
    // first "{") replaced by `context` in decimal. False, logged, with `out`
    // unchanged when the placeholder is cut off by the end of the text.
    bool GetDialNumber(TString<wchar_t>& out, unsigned int context) const;
    // GetDialNumber with m_uContext.
    bool GetDefaultDialNumber(TString<wchar_t>& out) const;

    TString<wchar_t> m_strPluginLib;
    TString<wchar_t> m_strPluginEntry;
    TString<wchar_t> m_strNdisPluginLib;
    TString<wchar_t> m_strNdisPluginEntry;
    TString<wchar_t> m_strMbnPluginLib;
    TString<wchar_t> m_strMbnPluginEntry;
    TString<wchar_t> m_strDial;
    TString<wchar_t> m_strGetUserContext;
    unsigned int m_uContext;
    unsigned int m_uAltContext;
    bool m_bInitStringWorkaround;
    TString<char> m_strConnectionStatus;
    TString<char> m_strConnectionStatusToken;
    TString<char> m_strConnectionStatusConnecting;
    TString<char> m_strConnectionStatusConnected;
    TString<char> m_strConnectionStatusDisconnected;
    TString<char> m_strConnectionStatusDisconnecting;
    bool m_bIPCPCompression;
    bool m_bShouldWaitForDisconnectionOnPowerSuspendOnLinux;

    ConnectionSettings(const ConnectionSettings&) = delete;
    ConnectionSettings& operator=(const ConnectionSettings&) = delete;
};

} // namespace Devices
