/*
 * Finds and loads the SMS plug-in for a device, and puts shared checks and event notices in front
 * of what the plug-in implements. CreateInstance tests the device's features, loads the plug-in
 * named in the model's settings and, on request, wraps it in an SmsAdapterExtender. Count and
 * monitoring calls reach their Do methods only when the initialisation gate gives DataOk.
 */
#include "sms/SmsAdapter.h"

#include "sms/SmsAdapterExtender.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

#include <string>

namespace Messages {

const wchar_t* const SmsAdapter::c_szPluginEntry = L"GetSmsAdapter";

namespace {

TString<wchar_t> PluginFolder()
{
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    return paths ? paths->m_strPluginsPath : TString<wchar_t>();
}

// The model's plug-in name when its entry is the SMS plug-ins' one; else
// an empty pattern, with which the loader loads nothing.
TString<wchar_t> CheckedPattern(Devices::Device& device)
{
    const Devices::MessagesSettings& settings = device.GetParameters()->GetMessagesSettings();
    // An empty library name passes through without the error log, since there is no entry to
    // refuse.
    if (settings.m_strSMSLib.empty() || settings.m_strSMSEntry == SmsAdapter::c_szPluginEntry)
        return settings.m_strSMSLib;
    KX_LOG_ERROR("Refused SMS plug-in entry [" << settings.m_strSMSEntry << "] of " << settings.m_strSMSLib);
    return TString<wchar_t>();
}

} // namespace

SmsAdapter::SmsAdapter() : m_pCaps(new SMSCaps()) {}

SmsAdapter::~SmsAdapter() {}

SMSCapsPtr SmsAdapter::GetCaps()
{
    return m_pCaps;
}

Data::DataAdapterError SmsAdapter::GetDataCount(SmsMemory memory, unsigned long long& used,
                                                unsigned long long& total)
{
    const Data::DataAdapterError gate = Data::InitializationGate(CheckInit());
    // The gate's error goes back unchanged, with `used` and `total` left unwritten.
    if (gate != Data::DataOk)
        return gate;
    return DoGetDataCount(memory, used, total);
}

Data::DataAdapterError SmsAdapter::EnableReceivedSmsMonitoring(bool enable)
{
    const Data::DataAdapterError gate = Data::InitializationGate(CheckInit());
    if (gate != Data::DataOk)
        return gate;
    return DoEnableReceivedSmsMonitoring(enable);
}

void SmsAdapter::SendSmsReceived(SmsPtr sms)
{
    // The qualified name picks the SMS listeners among the adapter's several listener lists.
    Toolkit::EventNotifier<SmsEvent>::ForEachListener([&sms](SmsEventPtr& l) { l->OnSmsReceived(sms); });
}

void SmsAdapter::SendSmsAckReceived(SmsAckPtr ack)
{
    Toolkit::EventNotifier<SmsEvent>::ForEachListener([&ack](SmsEventPtr& l) { l->OnSmsAckReceived(ack); });
}

SmsAdapterPtr SmsAdapter::LoadPlugin(Devices::Device& device)
{
    SmsAdapterPluginLoader loader(device);
    if (loader.Load() == 0)
        return SmsAdapterPtr();
    // front() needs a non-empty list, hence the test for 0 above; further results are ignored.
    return loader.GetResults().front();
}

SmsAdapterPtr SmsAdapter::CreateInstance(Devices::DevicePtr device, bool extend)
{
    if (!device)
        return SmsAdapterPtr();
    // Tested before loading, so no plug-in is loaded for a device without the SMS feature.
    if ((device->GetFeatures() & Detection::FeatureSms) == 0)
        return SmsAdapterPtr();
    SmsAdapterPtr plugin = LoadPlugin(*device);
    // A missing plug-in is not wrapped, so an empty result means the same with and without
    // `extend`.
    if (!plugin || !extend)
        return plugin;
    const std::string imsi = std::to_string(device->GetImsi());
    return SmsAdapterPtr(new SmsAdapterExtender(plugin, device->GetPreferencesPath(), TString<char>(imsi)));
}

// A refused entry arrives here as an empty pattern, so LoadPlugin sees a load result of 0 and
// CreateInstance returns an empty pointer.
SmsAdapterPluginLoader::SmsAdapterPluginLoader(Devices::Device& device)
    : Toolkit::IPluginLoader<SmsAdapter, Devices::Device>(CheckedPattern(device), SmsAdapter::c_szPluginEntry, device,
                                                          PluginFolder(), PluginName)
{
}

} // namespace Messages
