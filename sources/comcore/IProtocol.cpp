#include "comcore/IProtocol.h"

namespace ComCore {

bool IProtocol::Open()
{
    if (lowerChannel && lowerChannel->Open())
        return true;
    error.SetError(ComErrorOpen);
    return false;
}

bool IProtocol::Close()
{
    if (lowerChannel && lowerChannel->Close())
        return true;
    error.SetError(ComErrorClose);
    return false;
}

bool IProtocol::Write(const unsigned char* data, unsigned int length, unsigned int timeout)
{
    if (!lowerChannel)
        return false;
    if (lowerChannel->Write(data, length, timeout))
        return true;
    error.SetError(ComErrorProtocolIO);
    return false;
}

bool IProtocol::Read(unsigned char* buffer, unsigned int length, unsigned int& count, unsigned int timeout)
{
    if (!lowerChannel)
        return false;
    if (lowerChannel->Read(buffer, length, count, timeout))
        return true;
    error.SetError(lowerChannel->error.code);
    return false;
}

void IProtocol::ForwardOrSendUnsolicitedReplyEvent(UnsolicitedReply& reply)
{
    Toolkit::smart_ptr<IProtocol> lower = lowerChannel.DynamicCast<IProtocol>();
    if (lower) {
        lower->ForwardOrSendUnsolicitedReplyEvent(reply);
        return;
    }
    ForEachListener([&reply](ListenerPtr& listener) { listener->OnUnsolicitedReply(reply); });
}

} // namespace ComCore
