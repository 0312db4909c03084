#include "toolkit/system/Inotify.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace Toolkit {

namespace {

// Fixed part of a kernel event record: descriptor, mask, cookie, name length.
const size_t c_uRecordHeader = 4 * sizeof(uint32_t);

} // namespace

Inotify::Inotify() : m_Descriptor(-1)
{
    m_Descriptor = inotify_init1(IN_CLOEXEC);
    if (m_Descriptor == -1)
        KX_INOTIFY_THROW("inotify init failed", errno, nullptr);
}

Inotify::~Inotify()
{
    Close();
}

void Inotify::Add(InotifyWatch* watch)
{
    if (m_Descriptor == -1)
        KX_INOTIFY_THROW("invalid file descriptor", EBUSY, this);
    if (FindWatch(watch->m_Path) != nullptr)
        KX_INOTIFY_THROW("path already watched", EBUSY, this);

    if (watch->m_bEnabled) {
        int wd = inotify_add_watch(m_Descriptor, watch->m_Path.c_str(), watch->m_Mask);
        if (wd == -1)
            KX_INOTIFY_THROW("adding watch failed", errno, this);
        InotifyWatch* other = FindWatch(wd);
        if (other != nullptr) {
            // The same file under another path: the kernel has just given
            // the other watch our mask. Give it its own back.
            if (inotify_add_watch(m_Descriptor, other->m_Path.c_str(), other->m_Mask) == -1)
                KX_INOTIFY_THROW("watch collision detected and recovery failed", errno, this);
            KX_INOTIFY_THROW("path already watched (but defined another way)", EBUSY, this);
        }
        watch->m_Descriptor = wd;
        m_Watches[wd] = watch;
    }
    m_Paths[watch->m_Path] = watch;
    watch->m_pOwner = this;
}

void Inotify::Remove(InotifyWatch* watch)
{
    if (m_Descriptor == -1)
        KX_INOTIFY_THROW("invalid file descriptor", EBUSY, this);
    if (watch->m_Descriptor != -1) {
        if (inotify_rm_watch(m_Descriptor, watch->m_Descriptor) == -1)
            KX_INOTIFY_THROW("removing watch failed", errno, this);
        m_Watches.erase(watch->m_Descriptor);
        watch->m_Descriptor = -1;
    }
    m_Paths.erase(watch->m_Path);
    watch->m_pOwner = nullptr;
}

void Inotify::RemoveAll()
{
    for (auto& entry : m_Paths) {
        InotifyWatch* watch = entry.second;
        if (watch->m_Descriptor != -1) {
            inotify_rm_watch(m_Descriptor, watch->m_Descriptor);
            watch->m_Descriptor = -1;
        }
        watch->m_pOwner = nullptr;
    }
    m_Watches.clear();
    m_Paths.clear();
}

void Inotify::Close()
{
    if (m_Descriptor == -1)
        return;
    RemoveAll();
    close(m_Descriptor);
    m_Descriptor = -1;
}

InotifyWatch* Inotify::FindWatch(int descriptor)
{
    auto it = m_Watches.find(descriptor);
    return it == m_Watches.end() ? nullptr : it->second;
}

InotifyWatch* Inotify::FindWatch(const std::string& path)
{
    auto it = m_Paths.find(path);
    return it == m_Paths.end() ? nullptr : it->second;
}

void Inotify::WaitForEvents(bool retryInterrupted)
{
    ssize_t length;
    do {
        length = read(m_Descriptor, m_Buffer, c_uBufferSize);
    } while (retryInterrupted && length == -1 && errno == EINTR);

    if (length == -1) {
        if (errno == EAGAIN || errno == EINTR)
            return;
        KX_INOTIFY_THROW("reading events failed", errno, this);
    }

    const size_t total = static_cast<size_t>(length);
    size_t offset = 0;
    while (offset + c_uRecordHeader <= total) {
        int32_t wd;
        uint32_t mask, cookie, nameLength;
        std::memcpy(&wd, m_Buffer + offset, 4);
        std::memcpy(&mask, m_Buffer + offset + 4, 4);
        std::memcpy(&cookie, m_Buffer + offset + 8, 4);
        std::memcpy(&nameLength, m_Buffer + offset + 12, 4);
        if (nameLength > total - offset - c_uRecordHeader)
            break; // a record never straddles a read; stop rather than overrun
        const char* name = reinterpret_cast<const char*>(m_Buffer + offset + c_uRecordHeader);
        offset += c_uRecordHeader + nameLength;

        InotifyWatch* watch = FindWatch(wd);
        if (watch == nullptr) {
            // The overflow notice belongs to no watch, but it means events
            // were lost: the listener has to know so that it can rescan.
            if (mask & IN_Q_OVERFLOW)
                m_Events.push_back(InotifyEvent(mask, cookie, std::string(), nullptr));
            continue;
        }
        InotifyEvent event(mask, cookie, std::string(name, strnlen(name, nameLength)), watch);
        if ((watch->m_Mask & IN_ONESHOT) || (mask & IN_IGNORED))
            watch->__Disable();
        m_Events.push_back(event);
    }
}

bool Inotify::GetEvent(InotifyEvent* event)
{
    if (event == nullptr)
        KX_INOTIFY_THROW("null pointer to event", EINVAL, this);
    if (m_Events.empty())
        return false;
    *event = m_Events.front();
    m_Events.pop_front();
    return true;
}

bool Inotify::PeekEvent(InotifyEvent* event)
{
    if (event == nullptr)
        KX_INOTIFY_THROW("null pointer to event", EINVAL, this);
    if (m_Events.empty())
        return false;
    *event = m_Events.front();
    return true;
}

void Inotify::SetNonBlock(bool on)
{
    if (m_Descriptor == -1)
        KX_INOTIFY_THROW("invalid file descriptor", EBUSY, this);
    int flags = fcntl(m_Descriptor, F_GETFL);
    if (flags == -1)
        KX_INOTIFY_THROW("cannot get inotify flags", errno, this);
    flags = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    if (fcntl(m_Descriptor, F_SETFL, flags) == -1)
        KX_INOTIFY_THROW("cannot set inotify flags", errno, this);
}

void Inotify::SetCloseOnExec(bool on)
{
    if (m_Descriptor == -1)
        KX_INOTIFY_THROW("invalid file descriptor", EBUSY, this);
    int flags = fcntl(m_Descriptor, F_GETFD);
    if (flags == -1)
        KX_INOTIFY_THROW("cannot get inotify flags", errno, this);
    flags = on ? (flags | FD_CLOEXEC) : (flags & ~FD_CLOEXEC);
    if (fcntl(m_Descriptor, F_SETFD, flags) == -1)
        KX_INOTIFY_THROW("cannot set inotify flags", errno, this);
}

std::string Inotify::GetCapabilityPath(InotifyCapability_t cap)
{
    std::string path("/proc/sys/fs/inotify/");
    switch (cap) {
    case IN_CAP_MAX_QUEUED_EVENTS:
        return path + "max_queued_events";
    case IN_CAP_MAX_USER_INSTANCES:
        return path + "max_user_instances";
    case IN_CAP_MAX_USER_WATCHES:
        return path + "max_user_watches";
    }
    KX_INOTIFY_THROW("unknown capability type", EINVAL, nullptr);
}

uint32_t Inotify::GetCapability(InotifyCapability_t cap)
{
    std::string path = GetCapabilityPath(cap);
    FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr)
        KX_INOTIFY_THROW("cannot get capability", errno, nullptr);
    unsigned int value = 0;
    if (std::fscanf(file, "%u", &value) != 1) {
        std::fclose(file);
        KX_INOTIFY_THROW("cannot get capability", EIO, nullptr);
    }
    std::fclose(file);
    return value;
}

void Inotify::SetCapability(InotifyCapability_t cap, uint32_t value)
{
    std::string path = GetCapabilityPath(cap);
    FILE* file = std::fopen(path.c_str(), "we");
    if (file == nullptr)
        KX_INOTIFY_THROW("cannot set capability", errno, nullptr);
    if (std::fprintf(file, "%u", static_cast<unsigned int>(value)) <= 0) {
        std::fclose(file);
        KX_INOTIFY_THROW("cannot set capability", EIO, nullptr);
    }
    // The number only reaches the kernel when the stream is flushed; a
    // value it refuses (out of range) fails there.
    if (std::fclose(file) != 0)
        KX_INOTIFY_THROW("cannot set capability", errno, nullptr);
}

} // namespace Toolkit
