// Messages::SMSCaps: the used and maximum message counts of each memory, as
// the plug-in read them from the modem; the SMS screens read them to warn
// when the memories are full. A memory without an entry has no known count.
// Its own recursive lock guards both maps.
#pragma once

#include "sms/SmsTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <map>

namespace Messages {

class KX_EXPORT SMSCaps : public Toolkit::Mutex
{
public:
    SMSCaps();
    virtual ~SMSCaps() {}

    // Inserts or overwrites the memory's entry in both maps.
    void SetMemoryCount(SmsMemory memory, unsigned long long used, unsigned long long maximum);
    // Writes each output only when its map has the memory.
    void GetMemoryCount(SmsMemory memory, unsigned long long& used, unsigned long long& maximum);

private:
    std::map<SmsMemory, unsigned long long> m_mapUsed;
    std::map<SmsMemory, unsigned long long> m_mapMaximum;
};

typedef Toolkit::smart_ptr<SMSCaps, Toolkit::smart_ptr_policy> SMSCapsPtr;

} // namespace Messages
