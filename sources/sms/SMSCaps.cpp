/*
 * Stores and looks up two counts per memory under the object's own lock, so a reader gets a used
 * and maximum pair from one SetMemoryCount call.
 */
#include "sms/SMSCaps.h"

namespace Messages {

SMSCaps::SMSCaps() : Toolkit::Mutex(false) {}

void SMSCaps::SetMemoryCount(SmsMemory memory, unsigned long long used, unsigned long long maximum)
{
    Toolkit::MutexLocker lock(this);
    m_mapUsed[memory] = used;
    m_mapMaximum[memory] = maximum;
}

void SMSCaps::GetMemoryCount(SmsMemory memory, unsigned long long& used, unsigned long long& maximum)
{
    Toolkit::MutexLocker lock(this);
    std::map<SmsMemory, unsigned long long>::const_iterator u = m_mapUsed.find(memory);
    // A caller passing in 0 cannot tell an unknown memory from a stored 0.
    if (u != m_mapUsed.end())
        used = u->second;
    std::map<SmsMemory, unsigned long long>::const_iterator m = m_mapMaximum.find(memory);
    if (m != m_mapMaximum.end())
        maximum = m->second;
}

} // namespace Messages
