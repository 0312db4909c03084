// One watched path with its event mask. Owned by the caller; an Inotify
// only refers to it while it is added, so the caller keeps it alive until
// it is removed. Used by one thread at a time, like its Inotify.
#pragma once

#include "toolkit/core/Export.h"

#include <cstdint>
#include <string>

namespace Toolkit {

class Inotify;

class KX_EXPORT InotifyWatch
{
public:
    InotifyWatch(const std::string& path, uint32_t mask, bool enabled = true);

    const std::string& GetPath() const { return m_Path; }
    uint32_t GetMask() const { return m_Mask; }
    int32_t GetDescriptor() const { return m_Descriptor; }
    Inotify* GetInotify() const { return m_pOwner; }
    bool IsEnabled() const { return m_bEnabled; }

    // Changes the mask, also in the kernel while the watch is active.
    void SetMask(uint32_t mask);
    // Starts or ends the kernel watch while the watch is added.
    void SetEnabled(bool enable);
    // The kernel has ended this watch (IN_IGNORED or a one-shot event).
    void __Disable();

private:
    friend class Inotify;

    std::string m_Path;
    uint32_t m_Mask;
    int32_t m_Descriptor;
    Inotify* m_pOwner;
    bool m_bEnabled;
};

} // namespace Toolkit
