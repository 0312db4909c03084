// Toolkit::InputStream and its output twin own a wxWidgets stream; the
// zip streams derive from them. One thread at a time.
#pragma once

#include "toolkit/core/Export.h"

class wxInputStream;

namespace Toolkit {

class KX_EXPORT InputStream
{
public:
    // Takes ownership of `stream` (null allowed).
    explicit InputStream(wxInputStream* stream);
    virtual ~InputStream();

    wxInputStream* GetStream() const { return m_pStream; }

    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

protected:
    wxInputStream* m_pStream;
};

} // namespace Toolkit
