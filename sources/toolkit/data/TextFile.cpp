/*
 * Wraps a wxTextFile that holds all lines in memory, so edits reach the disk only through Write.
 * Open and Write silence wxWidgets logging and report by their result alone.
 */
#include "toolkit/data/TextFile.h"

#include <wx/convauto.h>
#include <wx/log.h>
#include <wx/textfile.h>

namespace Toolkit {

namespace {

TString<wchar_t> ToTString(const wxString& s)
{
    return TString<wchar_t>(s.ToStdWstring());
}

} // namespace

TextFile::TextFile() : m_pFile(new wxTextFile()) {}

TextFile::~TextFile()
{
    delete m_pFile;
}

bool TextFile::Open(const TString<wchar_t>& path)
{
    // Failure is the caller's to report.
    wxLogNull quiet;
    // Closing drops the earlier file's lines and any unwritten changes.
    if (m_pFile->IsOpened())
        m_pFile->Close();
    return m_pFile->Open(wxString(path.c_str()), wxConvAuto());
}

bool TextFile::Close()
{
    return m_pFile->Close();
}

bool TextFile::Eof() const
{
    // The cursor equals the line count once it has passed the last line; an empty file is at its
    // end at once.
    return m_pFile->GetCurrentLine() >= m_pFile->GetLineCount();
}

TString<wchar_t> TextFile::GetFirstLine()
{
    return ToTString(m_pFile->GetFirstLine());
}

TString<wchar_t> TextFile::GetNextLine()
{
    // wxTextFile would read past its lines when called again at the end.
    if (Eof())
        return TString<wchar_t>();
    return ToTString(m_pFile->GetNextLine());
}

void TextFile::AddLine(const TString<wchar_t>& line)
{
    m_pFile->AddLine(wxString(line.c_str(), line.size()), wxTextFileType_Unix);
}

void TextFile::Clear()
{
    m_pFile->Clear();
    m_pFile->GoToLine(0);
}

bool TextFile::Write()
{
    // No name is known before the first Open, so there is nowhere to write.
    if (m_pFile->GetName().empty())
        return false;
    wxLogNull quiet;
    return m_pFile->Write(wxTextFileType_None, wxConvAuto());
}

} // namespace Toolkit
