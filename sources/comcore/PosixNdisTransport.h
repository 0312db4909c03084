// The network-interface transport over the system's interface list
// (getifaddrs); the port path is the interface name, compared without case.
#pragma once

#include "comcore/NdisTransport.h"
#include "toolkit/core/Export.h"

namespace ComCore {

class KX_EXPORT PosixNdisTransport : public NdisTransport
{
public:
    explicit PosixNdisTransport(const TString<wchar_t>& interfaceName) : NdisTransport(interfaceName) {}
    virtual ~PosixNdisTransport() {}

    // Always fails with code 11.
    virtual bool Write(const unsigned char* data, unsigned int length, unsigned int timeout);
    // Fills the interface record; `count` and `timeout` are not used. An
    // interface that does not exist reads as down, successfully.
    virtual bool Read(unsigned char* buffer, unsigned int length, unsigned int& count, unsigned int timeout);

protected:
    virtual bool DoOpen();
    virtual bool DoClose();
};

} // namespace ComCore
