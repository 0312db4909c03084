// Toolkit::FFile: a buffered file (wxFFile) opened with an fopen mode
// string. Closed after construction; one thread at a time. Without an open
// file every operation reports failure (false, 0 or -1).
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

class wxFFile;

namespace Toolkit {

class KX_EXPORT FFile
{
public:
    FFile();
    ~FFile();

    // `mode` as fopen takes it ("r", "w", "a+b", ...).
    bool Open(const TString<wchar_t>& path, const TString<wchar_t>& mode);
    // True when a regular file (not a folder) exists at the path.
    static bool Exists(const TString<wchar_t>& path);
    bool IsOpened() const;
    bool Close();
    bool Flush();
    // From the start when `fromStart`, else from the current position.
    bool Seek(long long offset, bool fromStart);
    bool SeekEnd(long long offset);
    long long GetOffset() const;
    long long GetLength() const;
    // End-of-file indicator; true when no file is open.
    bool IsEOF() const;
    // The number of bytes read.
    unsigned int Read(void* buffer, unsigned int count);
    // Writes the text's UTF-8 bytes, up to its first NUL, at the current
    // position. Failures are not reported.
    void Write(const TString<wchar_t>& text);

    FFile(const FFile&) = delete;
    FFile& operator=(const FFile&) = delete;

private:
    wxFFile* m_pFile;
};

} // namespace Toolkit
