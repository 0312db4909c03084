// Listener of a communication channel: which port features the job in
// progress uses. Called on the channel's job thread under the channel's
// listener lock.
#pragma once

#include "detection/Port.h"
#include "toolkit/core/Export.h"

namespace Devices {

class KX_EXPORT CommunicationChannelEvent
{
public:
    virtual ~CommunicationChannelEvent() {}
    virtual void OnUsedFeaturesChanged(Detection::Features features) {}
};

// Lets an object that is not owned by a smart pointer (the device) listen to
// its channels: the forwarder is what the channel holds.
class KX_EXPORT CommunicationChannelEventForwarder : public CommunicationChannelEvent
{
public:
    explicit CommunicationChannelEventForwarder(CommunicationChannelEvent& target) : m_Target(target) {}
    virtual ~CommunicationChannelEventForwarder() {}
    virtual void OnUsedFeaturesChanged(Detection::Features features) { m_Target.OnUsedFeaturesChanged(features); }

private:
    CommunicationChannelEvent& m_Target;
};

} // namespace Devices
