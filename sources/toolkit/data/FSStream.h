// Toolkit::FSStream: an IStream kept in a file. The byte format is that of
// the stored contact files and must not change:
//   number           4 bytes, little-endian
//   raw bytes        unchanged
//   wide string      byte count (4 x characters) as a number, then each
//                    character as 4 little-endian bytes; no terminator
// with no header, tags or padding. The file is opened by the constructor
// and closed by the destructor; a file that did not open makes every
// operation answer c_uErrorNoFile. One thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/IStream.h"

class wxFile;

namespace Toolkit {

class KX_EXPORT FSStream : public IStream
{
public:
    // The values of wxFile::OpenMode, passed on unchanged.
    enum OpenMode
    {
        read = 0,
        write = 1, // create, or truncate an existing file
        read_write = 2,
        write_append = 3,
        write_excl = 4 // create only if the file does not exist
    };

    FSStream(const TString<wchar_t>& path, OpenMode mode);
    virtual ~FSStream();

    virtual uint32_t Write(const TString<wchar_t>& text);
    virtual uint32_t Write(unsigned int value);
    virtual uint32_t Write(const void* data, unsigned int length);
    // A stored NUL character ends the string. An empty string answers
    // c_uNothing and leaves `text` as it was.
    virtual uint32_t Read(TString<wchar_t>& text);
    virtual uint32_t Read(unsigned int& value);
    virtual uint32_t Read(void* data, unsigned int length);
    // The file's length, held at 0xFFFFFFFF for larger files; 0 without one.
    virtual unsigned int Length() const;

    bool IsOpened() const;

    FSStream(const FSStream&) = delete;
    FSStream& operator=(const FSStream&) = delete;

private:
    // Bytes between the position and the end of the file.
    unsigned long long Remaining() const;

    wxFile* m_pFile;
};

} // namespace Toolkit
