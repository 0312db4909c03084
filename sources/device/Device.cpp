#include "device/Device.h"

#include "device/DeferredRelease.h"

namespace Devices {

Device::Device(unsigned long long uid) : m_uUid(uid), m_pProtocolEventsManager(new ProtocolEventsManager()) {}

Device::~Device()
{
    if (m_pProtocolEventsManager && m_pProtocolEventsManager->IsOwnThread())
        ReleaseOnAnotherThread(m_pProtocolEventsManager);
}

void Device::AddProtocolEventHandler(ProtocolEventHandlerPtr handler)
{
    m_pProtocolEventsManager->AddEventHandler(handler);
}

void Device::RemoveProtocolEventHandler(ProtocolEventHandlerPtr handler)
{
    m_pProtocolEventsManager->RemoveEventHandler(handler);
}

} // namespace Devices
