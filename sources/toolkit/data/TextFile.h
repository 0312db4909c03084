// Toolkit::TextFile: a text file read whole into lines (wxTextFile), with a
// line cursor. Reading pattern:
//   Open; line = GetFirstLine(); while (!Eof()) { use line; line = GetNextLine(); }
// The end marker is an empty string, like an empty line: tell the end by
// Eof(). One thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

class wxTextFile;

namespace Toolkit {

class KX_EXPORT TextFile
{
public:
    TextFile();
    ~TextFile();

    // Reads the whole file: encoding from a byte-order mark, else UTF-8;
    // lines end at LF, CR LF or CR, each remembering its own line end.
    bool Open(const TString<wchar_t>& path);
    bool Close();
    bool Eof() const;
    TString<wchar_t> GetFirstLine();
    // The end marker once the cursor reaches the end, and again after it.
    TString<wchar_t> GetNextLine();
    // Appended with a line feed.
    void AddLine(const TString<wchar_t>& line);
    void Clear();
    // Writes every line with its own line end (UTF-8) to the file named at
    // Open.
    bool Write();

    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

private:
    wxTextFile* m_pFile;
};

} // namespace Toolkit
