// Toolkit::FSSerializer: a serializer on a file stream opened by its
// constructor and closed by its destructor. FSOutputSerializer and
// FSInputSerializer open for writing (truncating) and for reading.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/FSStream.h"
#include "toolkit/data/Serializer.h"

namespace Toolkit {

class KX_EXPORT FSSerializer : public Serializer
{
public:
    enum OpenMode
    {
        read = FSStream::read,
        write = FSStream::write,
        read_write = FSStream::read_write,
        write_append = FSStream::write_append,
        write_excl = FSStream::write_excl
    };

    FSSerializer(const TString<wchar_t>& path, OpenMode mode);
    virtual ~FSSerializer();

    virtual IStream& GetStream() const;

private:
    mutable FSStream m_Stream;
};

class KX_EXPORT FSOutputSerializer : public FSSerializer
{
public:
    explicit FSOutputSerializer(const TString<wchar_t>& path) : FSSerializer(path, FSSerializer::write) {}
};

class KX_EXPORT FSInputSerializer : public FSSerializer
{
public:
    explicit FSInputSerializer(const TString<wchar_t>& path) : FSSerializer(path, FSSerializer::read) {}
};

} // namespace Toolkit
