/*
 * Gives device notices and navigation requests the constructors and Clone overrides they need to
 * be posted. wxWidgets queues what Clone returns, not the sender's object, so each Clone rebuilds
 * the event from its type and its own fields.
 */
#include "UI/toolkit/device/DCControlerEvents.h"

namespace UIKit {

DeviceEvent::DeviceEvent(wxEventType type, unsigned long long device) : wxCommandEvent(type, 0), m_uDevice(device) {}

DeviceEvent::~DeviceEvent() {}

wxEvent* DeviceEvent::Clone() const
{
    return new DeviceEvent(GetEventType(), m_uDevice);
}

DeviceInitEvent::DeviceInitEvent(wxEventType type, unsigned long long device, Devices::InitializationStep step)
    : DeviceEvent(type, device), m_eStep(step)
{
}

DeviceInitEvent::~DeviceInitEvent() {}

// Without this override the inherited Clone would queue a plain DeviceEvent, and the step would be
// lost.
wxEvent* DeviceInitEvent::Clone() const
{
    return new DeviceInitEvent(GetEventType(), GetDeviceId(), m_eStep);
}

SequenceDoEventEvent::SequenceDoEventEvent(wxEventType type) : wxCommandEvent(type, 0), m_nEventId(0) {}

SequenceDoEventEvent::~SequenceDoEventEvent() {}

wxEvent* SequenceDoEventEvent::Clone() const
{
    // The constructor takes only the type, so each further field must be copied by hand below.
    SequenceDoEventEvent* copy = new SequenceDoEventEvent(GetEventType());
    copy->m_strSequence = m_strSequence;
    copy->m_strState = m_strState;
    copy->m_nEventId = m_nEventId;
    copy->m_pParameter = m_pParameter;
    return copy;
}

} // namespace UIKit
