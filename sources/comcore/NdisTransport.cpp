#include "comcore/NdisTransport.h"

#include "comcore/PosixNdisTransport.h"

namespace ComCore {

Toolkit::smart_ptr<NdisTransport> NdisTransport::CreateInstance(const TString<wchar_t>& interfaceName)
{
    return Toolkit::smart_ptr<NdisTransport>(new PosixNdisTransport(interfaceName));
}

bool NdisTransport::Open()
{
    if (openCount != 0) {
        ++openCount;
        return true;
    }
    ResetIO();
    if (!DoOpen())
        return false;
    openCount = 1;
    return true;
}

bool NdisTransport::Close()
{
    if (openCount != 0 && --openCount == 0)
        return DoClose();
    return true;
}

} // namespace ComCore
