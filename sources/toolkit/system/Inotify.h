// One kernel inotify instance: its descriptor, the watches added to it, a
// read buffer and the queue of events read and not yet taken. Every failure
// throws InotifyException. No lock is taken: callers use one instance (and
// its watches) from one thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/system/InotifyEvent.h"
#include "toolkit/system/InotifyException.h"
#include "toolkit/system/InotifyWatch.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace Toolkit {

enum InotifyCapability_t
{
    IN_CAP_MAX_QUEUED_EVENTS = 0,
    IN_CAP_MAX_USER_INSTANCES = 1,
    IN_CAP_MAX_USER_WATCHES = 2
};

class KX_EXPORT Inotify
{
public:
    Inotify();
    ~Inotify();

    void Add(InotifyWatch* watch);
    void Remove(InotifyWatch* watch);
    void RemoveAll();
    void Close();

    InotifyWatch* FindWatch(int descriptor);
    InotifyWatch* FindWatch(const std::string& path);

    // Reads what the kernel has (blocks in blocking mode) and queues the
    // events. `retryInterrupted` repeats a read interrupted by a signal.
    void WaitForEvents(bool retryInterrupted = false);
    bool GetEvent(InotifyEvent* event);
    bool PeekEvent(InotifyEvent* event);
    unsigned int GetQueuedEventCount() const { return static_cast<unsigned int>(m_Events.size()); }
    unsigned int GetWatchCount() const { return static_cast<unsigned int>(m_Paths.size()); }
    unsigned int GetEnabledCount() const { return static_cast<unsigned int>(m_Watches.size()); }

    int GetDescriptor() const { return m_Descriptor; }
    void SetNonBlock(bool on);
    void SetCloseOnExec(bool on);

    static uint32_t GetCapability(InotifyCapability_t cap);
    static void SetCapability(InotifyCapability_t cap, uint32_t value);
    static std::string GetCapabilityPath(InotifyCapability_t cap);

    Inotify(const Inotify&) = delete;
    Inotify& operator=(const Inotify&) = delete;

private:
    friend class InotifyWatch;

    static const size_t c_uBufferSize = 32768;

    int m_Descriptor;
    std::map<int32_t, InotifyWatch*> m_Watches;
    std::map<std::string, InotifyWatch*> m_Paths;
    unsigned char m_Buffer[c_uBufferSize];
    std::deque<InotifyEvent> m_Events;
};

} // namespace Toolkit
