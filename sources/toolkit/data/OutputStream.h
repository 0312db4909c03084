// Toolkit::OutputStream: owns a wxWidgets output stream (see InputStream).
#pragma once

#include "toolkit/core/Export.h"

class wxOutputStream;

namespace Toolkit {

class KX_EXPORT OutputStream
{
public:
    // Takes ownership of `stream` (null allowed).
    explicit OutputStream(wxOutputStream* stream);
    virtual ~OutputStream();

    wxOutputStream* GetStream() const { return m_pStream; }

    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

protected:
    wxOutputStream* m_pStream;
};

} // namespace Toolkit
