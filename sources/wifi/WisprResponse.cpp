/*
 * Searches a page's text for WISPr blocks and turns the first acceptable one into member values.
 * Control runs from a constructor or Parse through Reset and the marker search to ParseXml, which
 * checks the block's bounds, lets TinyXML build a tree and fills the members from the reply's
 * child elements. ParseXml writes to the members only after its last rejection test, so a rejected
 * block leaves the reset values untouched for the next candidate. Only Parse sets m_bValid to
 * true.
 */
#include "wifi/WisprResponse.h"

#include "toolkit/core/PaddedText.h"

#include <tinyxml.h>

#include <climits>
#include <cstring>
#include <string>

namespace Wifi {

// Has no closing ">" because the element usually carries attributes. A longer element name
// starting the same way also matches here; the root name test in ParseXml turns it away.
const char* const WisprResponse::c_strWisprDataBegin = "<WISPAccessGatewayParam";
const char* const WisprResponse::c_strWisprDataEnd = "</WISPAccessGatewayParam>";
const char* const WisprResponse::c_strWisprXmlRootElement = "WISPAccessGatewayParam";
const char* const WisprResponse::c_strWisprXmlRedirect = "Redirect";
const char* const WisprResponse::c_strWisprXmlProxy = "Proxy";
const char* const WisprResponse::c_strWisprXmlAuthReply = "AuthenticationReply";
const char* const WisprResponse::c_strWisprXmlAuthPollReply = "AuthenticationPollReply";
const char* const WisprResponse::c_strWisprXmlLogoffReply = "LogoffReply";
const char* const WisprResponse::c_strWisprXmlAbortLogin = "AbortLoginReply";
const char* const WisprResponse::c_strName = "Name";
const char* const WisprResponse::c_strMessageType = "MessageType";
const char* const WisprResponse::c_strResponseCode = "ResponseCode";
const char* const WisprResponse::c_strAccessProcedure = "AccessProcedure";
const char* const WisprResponse::c_strAccessLocation = "AccessLocation";
const char* const WisprResponse::c_strLocationName = "LocationName";
const char* const WisprResponse::c_strLoginURL = "LoginURL";
const char* const WisprResponse::c_strAbortLoginURL = "AbortLoginURL";
const char* const WisprResponse::c_strNextURL = "NextURL";
const char* const WisprResponse::c_strDelay = "Delay";
const char* const WisprResponse::c_strReplyMessage = "ReplyMessage";
const char* const WisprResponse::c_strLoginResultsURL = "LoginResultsURL";
const char* const WisprResponse::c_strLogoffURL = "LogoffURL";

namespace {

// Element names are matched without regard to case, unlike the block markers, which Parse finds by
// exact text.
bool SameName(const char* a, const char* b)
{
    return TString<char>(a).compareNoCase(TString<char>(b)) == 0;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsReplyName(const char* name)
{
    for (const char* reply : {WisprResponse::c_strWisprXmlRedirect, WisprResponse::c_strWisprXmlProxy,
                              WisprResponse::c_strWisprXmlAuthReply, WisprResponse::c_strWisprXmlAuthPollReply,
                              WisprResponse::c_strWisprXmlLogoffReply, WisprResponse::c_strWisprXmlAbortLogin})
        if (SameName(name, reply))
            return true;
    return false;
}

// Within the bounds TinyXML is given: its size, and its number of markup
// openings, which no nesting can exceed.
bool WithinBounds(const TString<char>& block)
{
    if (block.size() > WisprResponse::c_uMaxBlockSize)
        return false;
    size_t openings = 0;
    // Closing tags and comments count too, so 256 openings are fewer than 256 elements: after two
    // each for the root and the reply, 252 remain, enough for 126 values with an opening and a
    // closing tag.
    for (char c : block)
        if (c == '<' && ++openings > WisprResponse::c_uMaxMarkup)
            return false;
    return true;
}

} // namespace

// Takes one sign at most and stops at the first character that is not a digit: " -12x" gives -12,
// "+-5" gives 0.
int32_t WisprResponse::ReadNumber(const char* text)
{
    while (IsSpace(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Clamping after each digit keeps the next multiplication far from overflow. The limit is
        // one above INT_MAX so that, negated, it is exactly INT_MIN; the positive case is brought
        // down to INT_MAX at the end.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int32_t>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int32_t>(value);
}

uint32_t WisprResponse::ReadDelay(const char* text)
{
    while (IsSpace(*text))
        ++text;
    // A minus sign is not skipped, so "-5" stops before any digit and gives 0.
    if (*text == '+')
        ++text;
    unsigned long long seconds = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        seconds = seconds * 10 + static_cast<unsigned long long>(*text - '0');
        // Leaving at the first excess also keeps long digit strings from overflowing: "30" gives
        // 30000 and passes, "31" would give 31000 and returns 30000. A fraction is cut off, so
        // "2.5" gives 2000.
        if (seconds * 1000 > c_uMaxDelay)
            return c_uMaxDelay;
    }
    return static_cast<uint32_t>(seconds * 1000);
}

// The result of Parse is dropped here; callers read m_bValid instead. The numeric members get
// their first values from the Reset inside Parse.
WisprResponse::WisprResponse(const TString<char>& text)
{
    Parse(text);
}

WisprResponse::WisprResponse(const WebClient::HttpResponse& response)
{
    Parse(response);
}

void WisprResponse::Reset()
{
    m_bValid = false;
    m_strName.clear();
    // -1 marks a number that was not received, since 0 is a real value, as in a ResponseCode of 0.
    m_iMessageType = -1;
    m_iResponseCode = -1;
    m_strAccessProcedure.clear();
    m_strAccessLocation.clear();
    m_strLocationName.clear();
    m_strLoginURL.clear();
    m_strAbortLoginURL.clear();
    m_strNextURL.clear();
    m_uDelay = 0;
    m_strReplyMessage.clear();
    m_strLoginResultsURL.clear();
    m_strLogoffURL.clear();
    m_OemValues.clear();
}

bool WisprResponse::Parse(const WebClient::HttpResponse& response)
{
    WebClient::HttpResponse::DataPtr data = response.GetData();
    if (!data) {
        Reset();
        return false;
    }
    // The size is passed explicitly, so the body needs no terminating zero.
    return Parse(TString<char>(std::string(reinterpret_cast<const char*>(data.get()), response.GetDataSize())));
}

bool WisprResponse::Parse(const TString<char>& text)
{
    Reset();
    const size_t endLength = std::strlen(c_strWisprDataEnd);
    size_t from = 0;
    for (;;) {
        const size_t begin = text.find(c_strWisprDataBegin, from);
        if (begin == TString<char>::npos)
            return false;
        const size_t end = text.find(c_strWisprDataEnd, begin);
        if (end == TString<char>::npos)
            return false;
        // The length takes in the closing marker, which has 25 characters: with begin at 100 and
        // end at 500 the block is 425 long, and after a rejection the search resumes at 525.
        if (ParseXml(TString<char>(text.substr(begin, end + endLength - begin)))) {
            m_bValid = true;
            return true;
        }
        from = end + endLength;
    }
}

// Called directly, it neither resets the members nor touches m_bValid; Parse does both around it.
bool WisprResponse::ParseXml(const TString<char>& block)
{
    if (!WithinBounds(block))
        return false;
    const Toolkit::PaddedText text(block.data(), block.size());
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    // TinyXML keeps what it read up to a fault: such a tree is no reply.
    if (document.Error())
        return false;
    const TiXmlElement* root = document.FirstChildElement();
    if (!root || !SameName(root->Value(), c_strWisprXmlRootElement))
        return false;
    // Only the first child element is considered; a reply that follows some other element is not
    // looked for.
    const TiXmlElement* reply = root->FirstChildElement();
    if (!reply || !IsReplyName(reply->Value()))
        return false;

    struct Known
    {
        const char* name;
        TString<char>* text;
    };
    // Maps the text elements to the members of this object. The three numeric elements are handled
    // apart because they need conversion.
    const Known known[] = {{c_strName, &m_strName},
                           {c_strAccessProcedure, &m_strAccessProcedure},
                           {c_strAccessLocation, &m_strAccessLocation},
                           {c_strLocationName, &m_strLocationName},
                           {c_strLoginURL, &m_strLoginURL},
                           {c_strAbortLoginURL, &m_strAbortLoginURL},
                           {c_strNextURL, &m_strNextURL},
                           {c_strReplyMessage, &m_strReplyMessage},
                           {c_strLoginResultsURL, &m_strLoginResultsURL},
                           {c_strLogoffURL, &m_strLogoffURL}};
    for (const TiXmlElement* e = reply->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* name = e->Value();
        // Null when the element does not start with text, as in an empty one. A known member then
        // keeps its value, so an empty MessageType stays at -1, whereas one holding only letters
        // becomes 0.
        const char* text = e->GetText();
        bool matched = false;
        if (SameName(name, c_strMessageType) || SameName(name, c_strResponseCode)) {
            matched = true;
            if (text)
                (SameName(name, c_strMessageType) ? m_iMessageType : m_iResponseCode) = ReadNumber(text);
        } else if (SameName(name, c_strDelay)) {
            matched = true;
            if (text)
                m_uDelay = ReadDelay(text);
        }
        // A known element that occurs again overwrites the earlier text, so the last one with text
        // wins, the opposite of the OEM values below.
        for (const Known& k : known) {
            if (!matched && SameName(name, k.name)) {
                matched = true;
                if (text)
                    *k.text = text;
            }
        }
        // An OEM element without text is stored with an empty value, so its name still shows up in
        // GetOemValueKeys.
        if (!matched && m_OemValues.find(name) == m_OemValues.end())
            m_OemValues[name] = text ? text : "";
    }
    return true;
}

// An absent element and an empty one look the same here; GetOemValueKeys tells them apart. A found
// value is a reference into m_OemValues, so it must not be used after the next Reset or Parse.
const TString<char>& WisprResponse::GetOemValue(const TString<char>& name) const
{
    auto it = m_OemValues.find(name);
    return it == m_OemValues.end() ? TString<char>::Empty() : it->second;
}

void WisprResponse::GetOemValueKeys(std::vector<TString<char>>& keys) const
{
    keys.clear();
    for (const auto& entry : m_OemValues)
        keys.push_back(entry.first);
}

} // namespace Wifi
