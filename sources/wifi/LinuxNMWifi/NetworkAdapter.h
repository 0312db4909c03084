// NetworkAdapter: a wireless device as NetworkManager names it (its object
// path) with the hardware address of its interface, read once when the
// adapter is made. Immutable after construction; any thread.
#pragma once

#include "wifi/NetworkAdapter.h"

#include "toolkit/core/TString.h"

namespace LinuxNMWifi {

class NetworkAdapter : public Wifi::NetworkAdapter
{
public:
    // Reads the interface's hardware address; none when it cannot be read.
    NetworkAdapter(const TString<char>& devicePath, const TString<char>& interfaceName);
    ~NetworkAdapter() override {}

    // By device path, byte by byte; an adapter of another kind sorts after
    // every adapter of this one.
    bool operator<(const Wifi::NetworkAdapter& other) const override;
    Toolkit::smart_ptr<Wifi::MacAddr, Toolkit::smart_ptr_policy> GetMacAddress() const override;

    const TString<char>& GetDevicePath() const { return m_devicePath; }

    // The hardware address of an interface (SIOCGIFHWADDR); empty when the
    // request fails or the name does not fit an interface request.
    static Toolkit::smart_ptr<Wifi::MacAddr, Toolkit::smart_ptr_policy> ReadHardwareAddress(
        const TString<char>& interfaceName);

private:
    TString<char> m_devicePath;
    Toolkit::smart_ptr<Wifi::MacAddr, Toolkit::smart_ptr_policy> m_pMacAddress;
};

} // namespace LinuxNMWifi
