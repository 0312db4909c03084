// SysfsClass: one walk over a sysfs class (libsysfs) for the discoverers of
// the discovery plug-ins, with the /dev node table that maps a class
// device's "dev" number to its device node. Used on the discovery thread.
#pragma once

#include "detection/Port.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <functional>
#include <map>

struct sysfs_class;
struct sysfs_class_device;
struct sysfs_device;
struct dlist;
struct dirent;

namespace Detection {

class KX_EXPORT SysfsClass
{
public:
    SysfsClass();
    ~SysfsClass();

    // Opens the class and puts the cursor before its first device; false
    // (with the warning) when the class or its device list is missing.
    bool Open(const TString<char>& className);
    // The next class device, null at the end.
    sysfs_class_device* Next();
    // Closes the class; false when none was open.
    bool Close();

    // Adds "/dev/<name>" for every /dev entry that `selector` takes (in
    // listing order) and whose device number is not yet a key. Existing keys
    // keep their first path.
    void ListNodes(int (*selector)(const dirent*));
    const std::map<unsigned int, TString<wchar_t>>& GetNodes() const { return m_Nodes; }

    // The key number of a class device: its "dev" attribute (major:minor)
    // encoded as a node's st_rdev; 0 without one.
    static unsigned int GetKeyNumber(sysfs_class_device* classDevice);
    // The key number of a "dev" attribute's text; 0 without a ":".
    static unsigned int KeyNumberOfDev(const char* value);
    // The name of the parent of `device`, or `fallback` without one.
    static TString<wchar_t> GetParentIdentifier(sysfs_device* device, const TString<wchar_t>& fallback);
    // The driver of `device` equals `driver`, without regard to case, over
    // at most 64 characters.
    static bool HasDriver(sysfs_device* device, const TString<char>& driver);
    // The node path without its "/dev/" when it has one.
    static TString<wchar_t> NodeName(const TString<wchar_t>& nodePath);

    // The tty walk shared by the serial discoverers: the next class device
    // with the driver and a /dev node, numbered in ComPortsRange with the
    // instance path `makePath` gives. False (port 0) at the end or when no
    // number is free.
    typedef std::function<void(sysfs_device*, const TString<wchar_t>& nodePath, unsigned int key,
                               TString<wchar_t>& instancePath)>
        PathMaker;
    bool FindNextPort(const TString<char>& driver, PortKind kind, const PathMaker& makePath, unsigned short* port,
                      PortStatus* status);

    // Numbers a port whose node and instance path are in `status`: a number
    // from ComPortsRange, then its kind and parent identifier. False (port 0,
    // with the warning) when no number is free.
    static bool NumberPort(sysfs_device* device, PortKind kind, unsigned short* port, PortStatus* status);

    static const TString<char> c_strDevFolder;

private:
    sysfs_class* m_pClass;
    dlist* m_pDevices;
    bool m_bStarted;
    std::map<unsigned int, TString<wchar_t>> m_Nodes;
};

} // namespace Detection
