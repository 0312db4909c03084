#include "webclient/HttpResponse.h"

#include "webclient/internal/HeaderReader.h"

#include <cstring>

namespace WebClient {

HttpResponse::HttpResponse(int code, const Fields& fields, const std::string& body)
    : m_iCode(code), m_Fields(fields), m_uSize(static_cast<unsigned int>(body.size()))
{
    if (!body.empty()) {
        m_pData = DataPtr(new unsigned char[body.size()]);
        std::memcpy(m_pData.get(), body.data(), body.size());
    }
}

TString<char> HttpResponse::GetHeaderValue(const TString<char>& name) const
{
    for (const auto& field : m_Fields)
        if (detail::HeaderReader::SameName(field.first, name))
            return field.second;
    return TString<char>();
}

} // namespace WebClient
