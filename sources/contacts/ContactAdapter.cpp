#include "contacts/ContactAdapter.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

namespace Contacts {

const wchar_t* const ContactAdapter::c_szPluginEntry = L"GetContactsAdapter";

namespace {

TString<wchar_t> PluginFolder()
{
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    return paths ? paths->m_strPluginsPath : TString<wchar_t>();
}

// The model's plug-in name when its entry is the contacts plug-ins' one;
// else an empty pattern, with which the loader loads nothing.
TString<wchar_t> CheckedPattern(Devices::Device& device, bool devicePhonebook)
{
    const Devices::ContactsSettings& settings = device.GetParameters()->GetContactsSettings();
    const TString<wchar_t>& name = devicePhonebook ? settings.m_strDeviceLib : settings.m_strSimLib;
    if (name.empty() || settings.m_strEntry == ContactAdapter::c_szPluginEntry)
        return name;
    KX_LOG_ERROR("Refused contacts plug-in entry [" << settings.m_strEntry << "] of " << name);
    return TString<wchar_t>();
}

const wchar_t* PimPattern(PimType type)
{
    switch (type) {
    case PimOutlook:
        return L"*OutlookContactsAdapter*";
    case PimVista:
        return L"*VistaContactsAdapter.*";
    case PimMacOS:
        return L"*MacOSContactsAdapter*";
    }
    return nullptr;
}

template <class Loader>
ContactAdapterPtr FirstOf(Loader& loader)
{
    if (loader.Load() == 0)
        return ContactAdapterPtr();
    return loader.GetResults().front();
}

} // namespace

unsigned int ContactAdapter::GetMaximumSupportedLengthForData(const TString<wchar_t>&, unsigned int maxLength) const
{
    return maxLength;
}

ContactsCapsPtr ContactAdapter::GetCaps()
{
    if (CheckInit() != Data::DataOk)
        return ContactsCapsPtr();
    return m_Caps;
}

ContactAdapterPtr ContactAdapter::CreateInstance(Devices::DevicePtr device, bool devicePhonebook)
{
    if (!device)
        return ContactAdapterPtr();
    const Detection::Features wanted =
        devicePhonebook ? Detection::FeatureDevicePhonebook : Detection::FeatureSimPhonebook;
    if ((device->GetFeatures() & wanted) == 0)
        return ContactAdapterPtr();
    return LoadPlugin(*device, devicePhonebook);
}

ContactAdapterPtr ContactAdapter::CreateInstance(PimType type)
{
    return LoadPlugin(type);
}

ContactAdapterPtr ContactAdapter::LoadPlugin(Devices::Device& device, bool devicePhonebook)
{
    ContactAdapterPluginLoader loader(device, devicePhonebook);
    return FirstOf(loader);
}

ContactAdapterPtr ContactAdapter::LoadPlugin(PimType type)
{
    const wchar_t* pattern = PimPattern(type);
    if (!pattern)
        return ContactAdapterPtr();
    int parameter = 0;
    ContactPimAdapterPluginLoader loader(pattern, parameter);
    return FirstOf(loader);
}

ContactAdapterPluginLoader::ContactAdapterPluginLoader(Devices::Device& device, bool devicePhonebook)
    : Toolkit::IPluginLoader<ContactAdapter, Devices::Device>(CheckedPattern(device, devicePhonebook),
                                                              ContactAdapter::c_szPluginEntry, device,
                                                              PluginFolder(), PluginName)
{
}

ContactPimAdapterPluginLoader::ContactPimAdapterPluginLoader(const TString<wchar_t>& pattern, int& parameter)
    : Toolkit::IPluginLoader<ContactAdapter, int>(pattern, ContactAdapter::c_szPluginEntry, parameter,
                                                  PluginFolder())
{
}

} // namespace Contacts
