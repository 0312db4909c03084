// The channel of a modem's network interface (NDIS). Nothing is written to
// it; a read returns a 12-byte record: byte 0 is 1 when the interface is up
// with statistics, bytes 4-7 and 8-11 the received and sent byte counters
// (host order, 32-bit). Opens are counted like the serial transport's.
#pragma once

#include "comcore/ITransport.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

namespace ComCore {

class KX_EXPORT NdisTransport : public ITransport
{
public:
    // A new transport for the interface `interfaceName`; nothing is opened.
    static Toolkit::smart_ptr<NdisTransport> CreateInstance(const TString<wchar_t>& interfaceName);

    explicit NdisTransport(const TString<wchar_t>& interfaceName) : ITransport(interfaceName) {}
    virtual ~NdisTransport() {}

    virtual bool Open();
    virtual bool Close();

    static const unsigned int c_uRecordSize = 12;

protected:
    virtual bool DoOpen() = 0;
    virtual bool DoClose() = 0;
};

} // namespace ComCore
