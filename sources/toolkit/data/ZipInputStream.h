// Toolkit::ZipInputStream: owns a wxZipInputStream (through InputStream)
// and reads the current entry as bytes, words or lines. Nothing is buffered
// between calls: each continues where the previous one stopped. Shared by
// an ArchiveZip and its callers through smart_ptr; one thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/InputStream.h"
#include "toolkit/core/TString.h"

#include <vector>

class wxZipInputStream;

namespace Toolkit {

class KX_EXPORT ZipInputStream : public InputStream
{
public:
    // Takes ownership of the zip reader.
    explicit ZipInputStream(wxZipInputStream* stream);
    virtual ~ZipInputStream();

    wxZipInputStream* GetZipStream() const;
    bool CanRead() const;
    bool IsOk() const;

    // Appends every remaining byte of the current entry.
    void operator>>(std::vector<unsigned char>& bytes);
    // The next word (blanks, tabs and line ends separate); empty at the end
    // of the entry.
    ZipInputStream& operator>>(TString<wchar_t>& word);
    // The next line without its end (LF, CR LF or CR); UTF-8 unless a
    // byte-order mark says otherwise. A last line without a line end is
    // returned too. False, with an empty line, once the entry is exhausted
    // or on a read error.
    bool ReadLine(TString<wchar_t>& line);
};

} // namespace Toolkit
