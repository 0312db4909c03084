#include "toolkit/data/FSSerializer.h"

namespace Toolkit {

FSSerializer::FSSerializer(const TString<wchar_t>& path, OpenMode mode)
    : m_Stream(path, static_cast<FSStream::OpenMode>(mode))
{
}

FSSerializer::~FSSerializer() {}

IStream& FSSerializer::GetStream() const
{
    return m_Stream;
}

} // namespace Toolkit
