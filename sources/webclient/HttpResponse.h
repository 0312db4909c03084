// HttpResponse: what one HTTP exchange brought back: the status, the
// header fields of the final response and the body, as received (a
// redirection is a response like any other; nothing is followed). A value
// made by HttpRequest::GetResponse and read by one thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <string>
#include <utility>
#include <vector>

namespace WebClient {

class KX_EXPORT HttpResponse
{
public:
    typedef Toolkit::smart_ptr<unsigned char, Toolkit::smart_ptr_array_policy> DataPtr;
    typedef std::vector<std::pair<TString<char>, TString<char>>> Fields;

    HttpResponse(int code, const Fields& fields, const std::string& body);

    // The HTTP status (200, 302, ...).
    int GetResponseCode() const { return m_iCode; }
    // The first value of the header field `name`, its name compared without
    // regard to case; empty when the response has no such field.
    TString<char> GetHeaderValue(const TString<char>& name) const;
    // The body's bytes (GetDataSize() of them, not terminated); empty when
    // the response has no body.
    DataPtr GetData() const { return m_pData; }
    unsigned int GetDataSize() const { return m_uSize; }

private:
    int m_iCode;
    Fields m_Fields;
    DataPtr m_pData;
    unsigned int m_uSize;
};

typedef Toolkit::smart_ptr<HttpResponse, Toolkit::smart_ptr_policy> HttpResponsePtr;

} // namespace WebClient
