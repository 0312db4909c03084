// IDiscoverer: enumerates the ports of one kind once per scan (Begin,
// FindNext until false, End), on the discovery thread. Its static helpers
// build the device instance path, the identity of a port across scans:
//   USB\VID_vvvv&PID_pppp&MI_ii\<key number>_<node name>
#pragma once

#include "detection/DiscoveryControl.h"
#include "detection/Port.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <utility>
#include <vector>

struct sysfs_device;

namespace Detection {

class KX_EXPORT IDiscoverer
{
public:
    explicit IDiscoverer(DiscoveryControl::Configuration mask) : m_Configuration(mask) {}
    virtual ~IDiscoverer() {}

    virtual bool Begin() = 0;
    // The next port: true with a non-zero number from the port table; false
    // (number 0) ends the enumeration of this scan.
    virtual bool FindNext(unsigned short* port, PortStatus* status) = 0;
    virtual bool End() = 0;

    // `device`: the port's sysfs device (may be null: the node path is the
    // instance path). `keyNumber`: the class device's "dev" number.
    static void GetDeviceInstancePath(sysfs_device* device, const TString<wchar_t>& nodePath, unsigned int keyNumber,
                                      TString<wchar_t>& instancePath);
    static void MakeUsbDeviceInstancePath(TString<wchar_t>& instancePath, unsigned short vendor,
                                          unsigned short product, unsigned short interfaceNumber,
                                          const TString<wchar_t>& suffix);
    // VID_xxxx&PID_xxxx (or VEN_&DEV_) of an instance path.
    static void GetDeviceRootIdentifier(const TString<wchar_t>& instancePath, TString<wchar_t>& rootIdentifier);
    static bool IsDeviceRootIdentifierValid(const TString<wchar_t>& rootIdentifier);
    // VROOT\VID_xxxx&PID_xxxx\<key number>
    static void MakeUsbRootDeviceInstancePath(const TString<wchar_t>& instancePath, TString<wchar_t>& rootPath);

    // The instance path from the attributes as (name, value) pairs, in list
    // order: the sysfs-independent part of GetDeviceInstancePath.
    static void MakeInstancePathFromAttributes(const std::vector<std::pair<TString<char>, TString<char>>>& attributes,
                                               const TString<wchar_t>& nodePath, unsigned int keyNumber,
                                               TString<wchar_t>& instancePath);

    const DiscoveryControl::Configuration m_Configuration;
};

typedef Toolkit::smart_ptr<IDiscoverer> IDiscovererPtr;

} // namespace Detection
