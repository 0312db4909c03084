// LinuxNotificationListener: watches "/dev" with inotify for entries created
// or deleted and asks for one rescan per batch of changes (a queue overflow,
// where changes were lost, asks for one too). Its thread polls every 100 ms.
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

    static const unsigned int c_uPollInterval = 100;

protected:
    virtual int DoWork();

private:
    Toolkit::Inotify m_Inotify;
    Toolkit::smart_ptr<Toolkit::InotifyWatch> m_pWatch;
    std::atomic<bool> m_bRunning;
};

} // namespace Detection
