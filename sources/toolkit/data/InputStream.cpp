/*
 * Deletes the held stream on destruction, with its complete type from wx/stream.h.
 */
#include "toolkit/data/InputStream.h"

#include <wx/stream.h>

namespace Toolkit {

InputStream::InputStream(wxInputStream* stream) : m_pStream(stream) {}

InputStream::~InputStream()
{
    delete m_pStream;
}

} // namespace Toolkit
