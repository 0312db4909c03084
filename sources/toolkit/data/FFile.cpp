#include "toolkit/data/FFile.h"

#include "toolkit/core/UTF8.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

namespace Toolkit {

FFile::FFile() : m_pFile(new wxFFile()) {}

FFile::~FFile()
{
    if (m_pFile->IsOpened())
        m_pFile->Close();
    delete m_pFile;
}

bool FFile::Open(const TString<wchar_t>& path, const TString<wchar_t>& mode)
{
    // The result tells the caller; wx's own message would only repeat it.
    wxLogNull quiet;
    if (m_pFile->IsOpened())
        m_pFile->Close();
    // "e": close-on-exec, so that no started program inherits the file.
    TString<wchar_t> openMode(mode);
    if (openMode.find(L'e') == TString<wchar_t>::npos)
        openMode += L"e";
    return m_pFile->Open(wxString(path.c_str()), wxString(openMode.c_str()));
}

bool FFile::Exists(const TString<wchar_t>& path)
{
    return wxFileExists(wxString(path.c_str()));
}

bool FFile::IsOpened() const
{
    return m_pFile->IsOpened();
}

bool FFile::Close()
{
    return m_pFile->IsOpened() && m_pFile->Close();
}

bool FFile::Flush()
{
    return m_pFile->IsOpened() && m_pFile->Flush();
}

bool FFile::Seek(long long offset, bool fromStart)
{
    return m_pFile->IsOpened() && m_pFile->Seek(offset, fromStart ? wxFromStart : wxFromCurrent);
}

bool FFile::SeekEnd(long long offset)
{
    return m_pFile->IsOpened() && m_pFile->SeekEnd(offset);
}

long long FFile::GetOffset() const
{
    return m_pFile->IsOpened() ? static_cast<long long>(m_pFile->Tell()) : -1;
}

long long FFile::GetLength() const
{
    return m_pFile->IsOpened() ? static_cast<long long>(m_pFile->Length()) : -1;
}

bool FFile::IsEOF() const
{
    return !m_pFile->IsOpened() || m_pFile->Eof();
}

unsigned int FFile::Read(void* buffer, unsigned int count)
{
    if (!m_pFile->IsOpened() || !buffer || count == 0)
        return 0;
    return static_cast<unsigned int>(m_pFile->Read(buffer, count));
}

void FFile::Write(const TString<wchar_t>& text)
{
    if (!m_pFile->IsOpened())
        return;
    const TString<char> bytes = UTF8::ToUTF8(text);
    if (!bytes.empty())
        m_pFile->Write(bytes.data(), bytes.size());
}

} // namespace Toolkit
