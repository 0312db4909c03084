#include "wifi/LinuxNMWifi/NetworkAdapter.h"

#include <cstring>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace LinuxNMWifi {

NetworkAdapter::NetworkAdapter(const TString<char>& devicePath, const TString<char>& interfaceName)
    : m_devicePath(devicePath), m_pMacAddress(ReadHardwareAddress(interfaceName))
{
}

bool NetworkAdapter::operator<(const Wifi::NetworkAdapter& other) const
{
    const NetworkAdapter* ours = dynamic_cast<const NetworkAdapter*>(&other);
    if (!ours)
        return true;
    return m_devicePath.compare(ours->m_devicePath) < 0;
}

Toolkit::smart_ptr<Wifi::MacAddr, Toolkit::smart_ptr_policy> NetworkAdapter::GetMacAddress() const
{
    return m_pMacAddress;
}

Toolkit::smart_ptr<Wifi::MacAddr, Toolkit::smart_ptr_policy> NetworkAdapter::ReadHardwareAddress(
    const TString<char>& interfaceName)
{
    Toolkit::smart_ptr<Wifi::MacAddr, Toolkit::smart_ptr_policy> address;
    if (interfaceName.empty() || interfaceName.size() >= IFNAMSIZ)
        return address;
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return address;
    struct ifreq request;
    std::memset(&request, 0, sizeof request);
    std::memcpy(request.ifr_name, interfaceName.c_str(), interfaceName.size());
    const bool ok = ioctl(fd, SIOCGIFHWADDR, &request) == 0;
    close(fd);
    if (ok)
        address = new Wifi::MacAddr(reinterpret_cast<const unsigned char*>(request.ifr_hwaddr.sa_data));
    return address;
}

} // namespace LinuxNMWifi
