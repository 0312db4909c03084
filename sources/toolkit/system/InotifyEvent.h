// One event taken from the kernel, tied to its watch. Copied by value into
// and out of the queue of an Inotify. An event without a watch is the
// kernel's queue-overflow notice: events were lost and watchers must rescan.
#pragma once

#include "toolkit/core/Export.h"

#include <cstdint>
#include <string>

namespace Toolkit {

class InotifyWatch;

class KX_EXPORT InotifyEvent
{
public:
    InotifyEvent() : m_Mask(0), m_Cookie(0), m_pWatch(nullptr) {}
    InotifyEvent(uint32_t mask, uint32_t cookie, const std::string& name, InotifyWatch* watch)
        : m_Mask(mask), m_Cookie(cookie), m_Name(name), m_pWatch(watch)
    {
    }

    uint32_t GetMask() const { return m_Mask; }
    uint32_t GetCookie() const { return m_Cookie; }
    const std::string& GetName() const { return m_Name; }
    InotifyWatch* GetWatch() const { return m_pWatch; }
    // The descriptor of the event's watch, -1 without a watch.
    int32_t GetDescriptor() const;
    bool IsType(uint32_t type) const { return (m_Mask & type) != 0; }

    // Names of the event's own bits, comma-separated.
    void DumpTypes(std::string& text) const;
    static void DumpTypes(uint32_t mask, std::string& text);
    // Value of one bit name (exact, case-sensitive); 0 for any other text.
    static uint32_t GetMaskByName(const std::string& name);

private:
    uint32_t m_Mask;
    uint32_t m_Cookie;
    std::string m_Name;
    InotifyWatch* m_pWatch;
};

} // namespace Toolkit
