// The channel of a port without a usable protocol: opens and closes, and
// does nothing else. Touches neither the error record nor the open count.
#pragma once

#include "comcore/ITransport.h"
#include "toolkit/core/Export.h"

namespace ComCore {

class KX_EXPORT NullTransport : public ITransport
{
public:
    explicit NullTransport(const TString<wchar_t>& path) : ITransport(path) {}
    virtual ~NullTransport() {}

    virtual bool Open() { return true; }
    virtual bool Close() { return true; }
    virtual bool Write(const unsigned char*, unsigned int, unsigned int) { return false; }
    virtual bool Read(unsigned char*, unsigned int, unsigned int&, unsigned int) { return false; }
};

} // namespace ComCore
