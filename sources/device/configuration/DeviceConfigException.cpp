#include "device/configuration/DeviceConfigException.h"

namespace Devices {

const char* const DeviceConfigException::c_szSource = "sources/device/configuration/DeviceConfig.Exceptions";

DeviceConfigException::DeviceConfigException(const TString<char>& message, int line, const char* function)
    : m_Message(message), m_File(c_szSource), m_Line(line), m_Function(function)
{
}

void DeviceConfigException::Throw(const TString<char>& message)
{
    Ptr exception(new DeviceConfigException(message, __LINE__, __func__));
    throw exception;
}

} // namespace Devices
