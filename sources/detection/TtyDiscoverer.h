// TtyDiscoverer: the base of the tty discoverers of the discovery plug-ins.
// One scan lists the /dev entries that begin with the class name, walks the
// sysfs class and reports the class devices whose device has the driver and
// a /dev node; derived classes only choose the form of the instance path.
#pragma once

#include "detection/IDiscoverer.h"
#include "detection/SysfsClass.h"
#include "toolkit/core/Export.h"

struct dirent;

namespace Detection {

class KX_EXPORT TtyDiscoverer : public IDiscoverer
{
public:
    TtyDiscoverer(DiscoveryControl::Configuration mask, const TString<char>& className,
                  const TString<char>& driverName, PortKind kind);
    virtual ~TtyDiscoverer() {}

    virtual bool Begin();
    virtual bool FindNext(unsigned short* port, PortStatus* status);
    virtual bool End();

    // Non-zero when the entry's name begins with s_strClassName, the class
    // name of the discoverer whose Begin runs (discovery thread only).
    static int FileSelector(const dirent* entry);
    static TString<char> s_strClassName;

protected:
    virtual void MakeInstancePath(sysfs_device* device, const TString<wchar_t>& nodePath, unsigned int key,
                                  TString<wchar_t>& instancePath) = 0;

    TString<char> m_strClassName;
    TString<char> m_strDriverName;
    PortKind m_Kind;
    SysfsClass m_Class;
};

} // namespace Detection
