#include "connection/LinuxPPPConnection/InterfaceCounters.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Connection {

bool InterfaceHasAddress(const std::string& name)
{
    if (name.empty())
        return false;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next)
        found = a->ifa_name && a->ifa_addr &&
                (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6) && name == a->ifa_name;
    ::freeifaddrs(list);
    return found;
}

namespace {

bool IsPppName(const char* begin, const char* end)
{
    if (end - begin < 4 || std::strncmp(begin, "ppp", 3) != 0)
        return false;
    for (const char* p = begin + 3; p < end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    return true;
}

// The n-th decimal field after `p` (1-based), as a number; 0 when absent.
uint64_t Field(const char* p, const char* end, int n)
{
    uint64_t value = 0;
    for (int i = 1; i <= n; ++i) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        value = 0;
        bool digits = false;
        while (p < end && *p >= '0' && *p <= '9') {
            value = value * 10 + static_cast<uint64_t>(*p - '0');
            ++p;
            digits = true;
        }
        if (!digits)
            return 0;
    }
    return value;
}

} // namespace

bool ParseInterfaceCounters(const std::string& table, const std::string& name, uint64_t& received, uint64_t& sent)
{
    received = 0;
    sent = 0;
    const char* p = table.data();
    const char* const end = p + table.size();
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!lineEnd)
            lineEnd = end;
        const char* colon = static_cast<const char*>(std::memchr(p, ':', static_cast<size_t>(lineEnd - p)));
        if (colon) {
            const char* n = p;
            while (n < colon && (*n == ' ' || *n == '\t'))
                ++n;
            const size_t length = static_cast<size_t>(colon - n);
            const bool mine = name.empty() ? IsPppName(n, colon)
                                           : (length == name.size() && std::memcmp(n, name.data(), length) == 0);
            if (mine) {
                received = Field(colon + 1, lineEnd, 1);
                sent = Field(colon + 1, lineEnd, 9);
                return true;
            }
        }
        p = lineEnd + 1;
    }
    return false;
}

bool InterfaceCountersReader::Read(const std::string& name, uint64_t& received, uint64_t& sent)
{
    received = 0;
    sent = 0;
    const int fd = ::open(m_File.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    m_Buffer.clear();
    char chunk[8192];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            m_Buffer.append(chunk, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    ::close(fd);
    return ParseInterfaceCounters(m_Buffer, name, received, sent);
}

} // namespace Connection
