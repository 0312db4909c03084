#include "comcore/PosixNdisTransport.h"

#include "toolkit/core/UTF8.h"

#include <cstring>
#include <ifaddrs.h>
#include <linux/if_link.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/socket.h>

namespace ComCore {

bool PosixNdisTransport::DoOpen()
{
    error.SetError(ComErrorNone);
    return true;
}

bool PosixNdisTransport::DoClose()
{
    error.SetError(ComErrorNone);
    return true;
}

bool PosixNdisTransport::Write(const unsigned char*, unsigned int, unsigned int)
{
    error.SetError(ComErrorNotSupported);
    return false;
}

bool PosixNdisTransport::Read(unsigned char* buffer, unsigned int length, unsigned int&, unsigned int)
{
    if (IsIOCanceled()) {
        error.SetError(ComErrorCancelled);
        return false;
    }
    if (length < c_uRecordSize) {
        error.SetError(ComErrorBufferTooSmall);
        return false;
    }
    uint32_t received = 0, sent = 0;
    buffer[0] = 0;
    std::memcpy(buffer + 4, &received, 4);
    std::memcpy(buffer + 8, &sent, 4);

    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        error.SetError(ComErrorIO);
        return false;
    }
    const TString<char> name = Toolkit::UTF8::ToUTF8(portPath);
    bool found = false;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name == nullptr || name.compareNoCase(TString<char>(entry->ifa_name)) != 0)
            continue;
        found = true;
        // Link statistics come with the interface's packet-family entry.
        bool hasStats = entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_PACKET &&
                        entry->ifa_data != nullptr;
        if ((entry->ifa_flags & IFF_UP) && hasStats) {
            const rtnl_link_stats* stats = static_cast<const rtnl_link_stats*>(entry->ifa_data);
            received = stats->rx_bytes;
            sent = stats->tx_bytes;
            buffer[0] = 1;
            std::memcpy(buffer + 4, &received, 4);
            std::memcpy(buffer + 8, &sent, 4);
        }
        break;
    }
    freeifaddrs(list);
    if (found)
        DumpStream(buffer, length, false);
    error.SetError(ComErrorNone);
    return true;
}

} // namespace ComCore
