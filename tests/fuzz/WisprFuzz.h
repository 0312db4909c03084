// One pass of the WISPr reply parser over arbitrary bytes, as the seeded
// test and the libFuzzer target run it. False when the result breaks the
// parser's promises (a Delay past its bound, a valid reply without its
// block); a read past the text shows under AddressSanitizer, a recursion
// TinyXML was not protected from as a stack overflow.
#pragma once

#include "wifi/WisprResponse.h"

#include <cstddef>
#include <string>

namespace kxtest {

inline bool FuzzWisprOnce(const char* data, size_t size)
{
    const std::string text(data, size);
    Wifi::WisprResponse reply{TString<char>(text)};
    if (reply.m_uDelay > Wifi::WisprResponse::c_uMaxDelay)
        return false;
    if (reply.m_bValid && text.find(Wifi::WisprResponse::c_strWisprDataBegin) == std::string::npos)
        return false;
    std::vector<TString<char>> keys;
    reply.GetOemValueKeys(keys);
    for (const TString<char>& key : keys)
        reply.GetOemValue(key);
    // Parsing again gives the same.
    Wifi::WisprResponse again{TString<char>(text)};
    return again.m_bValid == reply.m_bValid && again.m_iMessageType == reply.m_iMessageType &&
           again.m_strLoginURL == reply.m_strLoginURL;
}

} // namespace kxtest
