// WisprResponse: the WISPr 1.0 data a hotspot gateway puts in a page,
// usually inside an HTML comment:
//
//   <WISPAccessGatewayParam xmlns:xsi="..." xsi:noNamespaceSchemaLocation="...">
//     <Redirect>                       (or Proxy, AuthenticationReply,
//       <MessageType>100</MessageType>  AuthenticationPollReply, LogoffReply,
//       <ResponseCode>0</ResponseCode>  AbortLoginReply)
//       <LoginURL>https://gw/login</LoginURL>
//       ...
//     </Redirect>
//   </WISPAccessGatewayParam>
//
// (WISPr 1.0, Wi-Fi Alliance, Appendix D). The block is found by its
// markers (with case), parsed with TinyXML, and its values kept for the
// hotspot-login client, which reads the members directly. Elements that are
// not known are kept as OEM values, the first of a name winning. Pure: text
// in, values out; no I/O, no log, no exception.
//
// Outside input, so bounded before TinyXML (which recurses per level) sees
// it: a block over 64 KiB, or with more markup than c_uMaxMarkup openings,
// is not parsed; a block that is not well formed is not valid; numbers
// saturate (a Delay at 30 s).
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"
#include "webclient/HttpResponse.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Wifi {

class KX_EXPORT WisprResponse
{
public:
    explicit WisprResponse(const TString<char>& text);
    explicit WisprResponse(const WebClient::HttpResponse& response);

    // True when a block of the text was parsed; starts from the reset
    // values.
    bool Parse(const TString<char>& text);
    // The body's bytes as text; a response without body resets and gives
    // false.
    bool Parse(const WebClient::HttpResponse& response);
    // One block, markers included.
    bool ParseXml(const TString<char>& block);

    // The text of the OEM element of exactly that name; the empty text when
    // there is none.
    const TString<char>& GetOemValue(const TString<char>& name) const;
    void GetOemValueKeys(std::vector<TString<char>>& keys) const;
    void Reset();

    bool m_bValid;
    TString<char> m_strName;
    int32_t m_iMessageType;
    int32_t m_iResponseCode;
    TString<char> m_strAccessProcedure;
    TString<char> m_strAccessLocation;
    TString<char> m_strLocationName;
    TString<char> m_strLoginURL;
    TString<char> m_strAbortLoginURL;
    TString<char> m_strNextURL;
    uint32_t m_uDelay;   // milliseconds
    TString<char> m_strReplyMessage;
    TString<char> m_strLoginResultsURL;
    TString<char> m_strLogoffURL;
    std::map<TString<char>, TString<char>> m_OemValues;

    static const char* const c_strWisprDataBegin;
    static const char* const c_strWisprDataEnd;
    static const char* const c_strWisprXmlRootElement;
    static const char* const c_strWisprXmlRedirect;
    static const char* const c_strWisprXmlProxy;
    static const char* const c_strWisprXmlAuthReply;
    static const char* const c_strWisprXmlAuthPollReply;
    static const char* const c_strWisprXmlLogoffReply;
    static const char* const c_strWisprXmlAbortLogin;
    static const char* const c_strName;
    static const char* const c_strMessageType;
    static const char* const c_strResponseCode;
    static const char* const c_strAccessProcedure;
    static const char* const c_strAccessLocation;
    static const char* const c_strLocationName;
    static const char* const c_strLoginURL;
    static const char* const c_strAbortLoginURL;
    static const char* const c_strNextURL;
    static const char* const c_strDelay;
    static const char* const c_strReplyMessage;
    static const char* const c_strLoginResultsURL;
    static const char* const c_strLogoffURL;

    static const size_t c_uMaxBlockSize = 64 * 1024;
    // Element openings ("<") in one block; nesting cannot go deeper.
    static const size_t c_uMaxMarkup = 256;
    static const uint32_t c_uMaxDelay = 30000;

    // The numbers of the elements: a signed decimal from the start of the
    // text (blanks skipped; no digit gives 0), held within the int range;
    // Delay: unsigned seconds to milliseconds, at most c_uMaxDelay.
    static int32_t ReadNumber(const char* text);
    static uint32_t ReadDelay(const char* text);
};

} // namespace Wifi
