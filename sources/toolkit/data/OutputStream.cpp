/*
 * Deletes the held stream on destruction, with its complete type from wx/stream.h.
 */
#include "toolkit/data/OutputStream.h"

#include <wx/stream.h>

namespace Toolkit {

OutputStream::OutputStream(wxOutputStream* stream) : m_pStream(stream) {}

OutputStream::~OutputStream()
{
    delete m_pStream;
}

} // namespace Toolkit
