// LiveObjects: counts the shared objects an upgrader hands to other
// threads (device jobs, reply handlers), each until its object is deleted,
// so that the upgrader, whose code those objects run, is destroyed (and
// its library unloaded) only after the last of them. The release action
// that counts down lives in this library, which stays loaded.
//
// Threads: Add from any thread; the count drops on whichever thread
// releases an object's last reference; Wait on the owner's.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <condition_variable>
#include <mutex>

namespace LiveUpdateLib {

class KX_EXPORT LiveObjects
{
public:
    LiveObjects();
    // Waits for the objects still counted.
    ~LiveObjects();

    template <class T, class P>
    void Add(Toolkit::smart_ptr<T, P> object)
    {
        if (object)
            object.AddCustomAction(NewReleaseAction());
    }
    unsigned int Count() const;
    // Returns once no counted object is alive.
    void Wait();
    // Called by the release action.
    void Released();

    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

private:
    // Counts one more object and gives the action that counts it down.
    Toolkit::smart_ptr_custom_action* NewReleaseAction();

    mutable std::mutex m_Mutex;
    std::condition_variable m_None;
    unsigned int m_uCount;
};

} // namespace LiveUpdateLib
