/*
 * Reads a zip stream as raw bytes, words or lines, all from the same position, so each call goes
 * on where the last one stopped. The base class owns and deletes the stream.
 */
#include "toolkit/data/ZipInputStream.h"

#include <wx/convauto.h>
#include <wx/txtstrm.h>
#include <wx/zipstrm.h>

namespace Toolkit {

ZipInputStream::ZipInputStream(wxZipInputStream* stream) : InputStream(stream) {}

ZipInputStream::~ZipInputStream() {}

wxZipInputStream* ZipInputStream::GetZipStream() const
{
    // The cast holds because the constructor accepts only a wxZipInputStream.
    return static_cast<wxZipInputStream*>(m_pStream);
}

bool ZipInputStream::CanRead() const
{
    return m_pStream && m_pStream->CanRead();
}

bool ZipInputStream::IsOk() const
{
    return m_pStream && m_pStream->IsOk();
}

void ZipInputStream::operator>>(std::vector<unsigned char>& bytes)
{
    if (!m_pStream)
        return;
    unsigned char buffer[16384];
    while (m_pStream->IsOk()) {
        m_pStream->Read(buffer, sizeof buffer);
        // A short last read may already have set the end state, so its bytes are stored before
        // IsOk is tested again. Bytes are appended to what the caller's vector holds.
        const size_t n = m_pStream->LastRead();
        if (n == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

ZipInputStream& ZipInputStream::operator>>(TString<wchar_t>& word)
{
    word.clear();
    if (!m_pStream)
        return *this;
    wxTextInputStream reader(*m_pStream, wxS(" \t"), wxConvAuto());
    word = TString<wchar_t>(reader.ReadWord().ToStdWstring());
    return *this;
}

bool ZipInputStream::ReadLine(TString<wchar_t>& line)
{
    line.clear();
    if (!m_pStream || !m_pStream->IsOk())
        return false;
    wxTextInputStream reader(*m_pStream, wxS(" \t"), wxConvAuto());
    const wxString text = reader.ReadLine();
    // At the end of the entry only a line that has text is still a line;
    // an error loses the line.
    const wxStreamError state = m_pStream->GetLastError();
    // A last line without a line end comes back as text, while an empty line inside the entry
    // still returns true.
    if (state != wxSTREAM_NO_ERROR && (state != wxSTREAM_EOF || text.empty()))
        return false;
    line = TString<wchar_t>(text.ToStdWstring());
    return true;
}

} // namespace Toolkit
