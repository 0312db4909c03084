/*
 * Passes raw bytes and UTF-8 text straight on to the wx zip stream that the base class holds in
 * m_pStream.
 */
#include "toolkit/data/ZipOutputStream.h"

#include "toolkit/core/UTF8.h"

#include <wx/zipstrm.h>

namespace Toolkit {

ZipOutputStream::ZipOutputStream(wxZipOutputStream* stream) : OutputStream(stream) {}

ZipOutputStream::~ZipOutputStream() {}

wxZipOutputStream* ZipOutputStream::GetZipStream() const
{
    // The constructor accepts only a wxZipOutputStream, which is what makes this unchecked
    // downcast valid.
    return static_cast<wxZipOutputStream*>(m_pStream);
}

bool ZipOutputStream::IsOk() const
{
    return m_pStream && m_pStream->IsOk();
}

void ZipOutputStream::operator<<(const std::vector<unsigned char>& bytes)
{
    // A null stream or an empty block is skipped without a sign to the caller.
    if (m_pStream && !bytes.empty())
        m_pStream->Write(bytes.data(), bytes.size());
}

ZipOutputStream& ZipOutputStream::operator<<(const TString<wchar_t>& text)
{
    const TString<char> bytes = UTF8::ToUTF8(text);
    if (m_pStream && !bytes.empty())
        m_pStream->Write(bytes.data(), bytes.size());
    return *this;
}

} // namespace Toolkit
