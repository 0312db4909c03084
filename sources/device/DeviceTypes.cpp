#include "device/DeviceTypes.h"

namespace Devices {

GhostDevice::GhostDevice(unsigned long long uid, const TString<wchar_t>& fullName, unsigned short port,
                         InitializationStep failedStep)
    : m_uUid(uid), m_strFullName(fullName), m_mtxPorts(false), m_eFailedStep(failedStep)
{
    m_setPorts.insert(port);
}

bool GhostDevice::HasPort() const
{
    Toolkit::MutexLocker lock(m_mtxPorts);
    return !m_setPorts.empty();
}

void GhostDevice::AddPort(unsigned short port)
{
    Toolkit::MutexLocker lock(m_mtxPorts);
    m_setPorts.insert(port);
}

void GhostDevice::RemovePort(unsigned short port)
{
    Toolkit::MutexLocker lock(m_mtxPorts);
    m_setPorts.erase(port);
}

} // namespace Devices
