#include "toolkit/data/FSStream.h"

#include "toolkit/core/UTF8.h"
#include "toolkit/system/internal/PrivateFiles.h"

#include <wx/file.h>
#include <wx/log.h>

#include <vector>

namespace Toolkit {

FSStream::FSStream(const TString<wchar_t>& path, OpenMode mode) : m_pFile(new wxFile())
{
    // Failure surfaces as c_uErrorNoFile from the first operation.
    wxLogNull quiet;
    if (m_pFile->Open(wxString(path.c_str()), static_cast<wxFile::OpenMode>(mode), wxS_DEFAULT))
        detail::SetCloseOnExec(m_pFile->fd()); // no started program inherits it
}

FSStream::~FSStream()
{
    if (m_pFile->IsOpened())
        m_pFile->Close();
    delete m_pFile;
}

bool FSStream::IsOpened() const
{
    return m_pFile->IsOpened();
}

uint32_t FSStream::Write(unsigned int value)
{
    if (!IsOpened())
        return c_uErrorNoFile;
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return m_pFile->Write(bytes, 4) == 4 ? c_uSuccess : c_uErrorNumber;
}

uint32_t FSStream::Read(unsigned int& value)
{
    if (!IsOpened())
        return c_uErrorNoFile;
    unsigned char bytes[4];
    if (m_pFile->Read(bytes, 4) != 4)
        return c_uErrorShort;
    value = static_cast<unsigned int>(bytes[0]) | static_cast<unsigned int>(bytes[1]) << 8 |
            static_cast<unsigned int>(bytes[2]) << 16 | static_cast<unsigned int>(bytes[3]) << 24;
    return c_uSuccess;
}

uint32_t FSStream::Write(const void* data, unsigned int length)
{
    if (!IsOpened())
        return c_uErrorNoFile;
    if (length == 0)
        return c_uSuccess;
    if (!data)
        return c_uErrorShort;
    return m_pFile->Write(data, length) == length ? c_uSuccess : c_uErrorShort;
}

uint32_t FSStream::Read(void* data, unsigned int length)
{
    if (!IsOpened())
        return c_uErrorNoFile;
    if (length == 0)
        return c_uSuccess;
    if (!data)
        return c_uErrorShort;
    const ssize_t n = m_pFile->Read(data, length);
    return n == static_cast<ssize_t>(length) ? c_uSuccess : c_uErrorShort;
}

uint32_t FSStream::Write(const TString<wchar_t>& text)
{
    if (!IsOpened())
        return c_uErrorNoFile;
    if (text.size() > 0xFFFFFFFFu / 4)
        return c_uErrorWriteCount;
    const unsigned int count = static_cast<unsigned int>(text.size() * 4);
    if (IsError(Write(count)))
        return c_uErrorWriteCount;
    if (count == 0)
        return c_uNothing;
    std::vector<unsigned char> bytes;
    bytes.reserve(count);
    for (wchar_t c : text) {
        const uint32_t u = static_cast<uint32_t>(c);
        bytes.push_back(static_cast<unsigned char>(u));
        bytes.push_back(static_cast<unsigned char>(u >> 8));
        bytes.push_back(static_cast<unsigned char>(u >> 16));
        bytes.push_back(static_cast<unsigned char>(u >> 24));
    }
    return m_pFile->Write(bytes.data(), count) == count ? c_uSuccess : c_uErrorShort;
}

uint32_t FSStream::Read(TString<wchar_t>& text)
{
    if (!IsOpened())
        return c_uErrorNoFile;
    unsigned int count = 0;
    if (IsError(Read(count)))
        return c_uErrorReadCount;
    if (count == 0)
        return c_uNothing;
    // A count beyond the end of the file cannot be satisfied: refuse it
    // before allocating anything for it.
    if (count > Remaining()) {
        m_pFile->SeekEnd(0);
        return c_uErrorShort;
    }
    std::vector<unsigned char> bytes(count);
    if (m_pFile->Read(bytes.data(), count) != static_cast<ssize_t>(count))
        return c_uErrorShort;
    // A count that is not a multiple of 4 leaves its last bytes unused.
    TString<wchar_t> value;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        const uint32_t u = static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
                           static_cast<uint32_t>(bytes[i + 2]) << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24;
        if (u == 0)
            break;
        value.push_back(static_cast<wchar_t>(u));
    }
    text = value;
    return c_uSuccess;
}

unsigned int FSStream::Length() const
{
    if (!IsOpened())
        return 0;
    const wxFileOffset length = m_pFile->Length();
    if (length < 0)
        return 0;
    if (static_cast<unsigned long long>(length) > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    return static_cast<unsigned int>(length);
}

unsigned long long FSStream::Remaining() const
{
    const wxFileOffset length = m_pFile->Length();
    const wxFileOffset position = m_pFile->Tell();
    if (length < 0 || position < 0 || position > length)
        return 0;
    return static_cast<unsigned long long>(length - position);
}

} // namespace Toolkit
