#include "device/configuration/DeviceSettingsDataBag.h"

#include "device/configuration/DeviceConfigException.h"
#include "toolkit/core/UTF8.h"

namespace Devices {

namespace {

const char* const c_szMissingSuffix = "' #decType data is not present!";

} // namespace

const ChameleonData* DeviceSettingsDataBag::Find(const TString<char>& key) const
{
    const_iterator it = find(key);
    if (it == end() || it->second.IsNull())
        return nullptr;
    return it->second.get();
}

bool DeviceSettingsDataBag::TrySetString(const TString<char>& key, TString<char>& out) const
{
    const ChameleonData* data = Find(key);
    if (!data)
        return false;
    out = data->m_strValue;
    return true;
}

bool DeviceSettingsDataBag::TrySetUString(const TString<char>& key, TString<wchar_t>& out) const
{
    const ChameleonData* data = Find(key);
    if (!data)
        return false;
    out = Toolkit::UTF8::ToUNICODE(data->m_strValue);
    return true;
}

bool DeviceSettingsDataBag::TrySetUint32(const TString<char>& key, unsigned int& out) const
{
    const ChameleonData* data = Find(key);
    if (!data)
        return false;
    out = static_cast<unsigned int>(data->m_iValue);
    return true;
}

bool DeviceSettingsDataBag::TrySetBool(const TString<char>& key, bool& out) const
{
    const ChameleonData* data = Find(key);
    if (!data)
        return false;
    out = data->m_iValue != 0;
    return true;
}

unsigned int DeviceSettingsDataBag::GetUint32(const TString<char>& key) const
{
    const ChameleonData* data = Find(key);
    if (!data)
        DeviceConfigException::Throw("Get'" + key + c_szMissingSuffix);
    return static_cast<unsigned int>(data->m_iValue);
}

void DeviceSettingsDataBag::SetString(const TString<char>& key, TString<char>& out) const
{
    const ChameleonData* data = Find(key);
    if (!data)
        DeviceConfigException::Throw("Set'" + key + c_szMissingSuffix);
    out = data->m_strValue;
}

} // namespace Devices
