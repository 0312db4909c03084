#include "toolkit/system/InotifyWatch.h"

#include "toolkit/system/Inotify.h"

#include <cerrno>
#include <sys/inotify.h>

namespace Toolkit {

InotifyWatch::InotifyWatch(const std::string& path, uint32_t mask, bool enabled)
    : m_Path(path), m_Mask(mask), m_Descriptor(-1), m_pOwner(nullptr), m_bEnabled(enabled)
{
}

void InotifyWatch::SetMask(uint32_t mask)
{
    if (m_Descriptor != -1) {
        int wd = inotify_add_watch(m_pOwner->m_Descriptor, m_Path.c_str(), mask);
        if (wd != m_Descriptor)
            KX_INOTIFY_THROW("changing mask failed", wd == -1 ? errno : EINVAL, this);
    }
    m_Mask = mask;
}

void InotifyWatch::SetEnabled(bool enable)
{
    if (enable == m_bEnabled)
        return;
    if (m_pOwner != nullptr) {
        if (enable) {
            int wd = inotify_add_watch(m_pOwner->m_Descriptor, m_Path.c_str(), m_Mask);
            if (wd == -1)
                KX_INOTIFY_THROW("enabling watch failed", errno, this);
            m_Descriptor = wd;
            m_pOwner->m_Watches[wd] = this;
        } else {
            if (inotify_rm_watch(m_pOwner->m_Descriptor, m_Descriptor) != 0)
                KX_INOTIFY_THROW("disabling watch failed", errno, this);
            m_pOwner->m_Watches.erase(m_Descriptor);
            m_Descriptor = -1;
        }
    }
    m_bEnabled = enable;
}

void InotifyWatch::__Disable()
{
    if (!m_bEnabled)
        KX_INOTIFY_THROW("event cannot occur on disabled watch", EINVAL, this);
    if (m_pOwner != nullptr) {
        // The kernel has ended the watch already: no call to make.
        m_pOwner->m_Watches.erase(m_Descriptor);
        m_Descriptor = -1;
    }
    m_bEnabled = false;
}

} // namespace Toolkit
