// LinuxNotificationListener: watches "/dev" with inotify for entries created
// or deleted and asks for one rescan per batch of changes (a queue overflow,
// where changes were lost, asks for one too). Its thread sleeps in poll on
// the inotify descriptor and on a stop descriptor, so it wakes only for a
// change or for its end; destruction stops it at once. Threads: its own runs
// DoWork and the listeners; the owner's constructs and destroys it.
#pragma once

#include "detection/HostOSNotificationListener.h"
#include "toolkit/core/Export.h"
#include "toolkit/system/Inotify.h"
#include "toolkit/system/InotifyWatch.h"
#include "toolkit/core/SmartPtr.h"

#include <atomic>
#include <string>

namespace Detection {

class KX_EXPORT LinuxNotificationListener : public HostOSNotificationListener
{
public:
    // Throws Toolkit::InotifyException when the folder
    // cannot be watched.
    explicit LinuxNotificationListener(const std::string& folder = "/dev");
    virtual ~LinuxNotificationListener();

    // The pause after a failed read before the next one.
    static constexpr unsigned int c_uErrorPause = 100;
    // A batch: changes that follow one another within c_uSettle ms, for at
    // most c_uBatchLimit ms, ask for one rescan.
    static constexpr unsigned int c_uSettle = 5;
    static constexpr unsigned int c_uBatchLimit = 50;

protected:
    virtual int DoWork();

private:
    // Waits until the inotify descriptor is readable or, with `pause`, for
    // c_uErrorPause; either ends early when the listener is stopped. False
    // once stopped.
    bool WaitReadable(bool pause);
    // Reads one batch of changes; true when there was any.
    bool ReadBatch();

    Toolkit::Inotify m_Inotify;
    Toolkit::smart_ptr<Toolkit::InotifyWatch> m_pWatch;
    std::atomic<bool> m_bRunning;
    // An eventfd the destructor signals.
    int m_nStop;
};

} // namespace Detection
