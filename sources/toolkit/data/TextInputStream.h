// Toolkit::TextInputStream: reads words from a wxWidgets input stream that
// the caller keeps alive (and owns) while this object reads from it.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/InputStream.h"
#include "toolkit/core/TString.h"

class wxTextInputStream;

namespace Toolkit {

class KX_EXPORT TextInputStream : public InputStream
{
public:
    explicit TextInputStream(wxInputStream& source);
    virtual ~TextInputStream();

    // The next word: leading blanks and separators skipped, ends at the next
    // one; empty at the end of the data.
    TextInputStream& operator>>(TString<wchar_t>& word);

private:
    wxTextInputStream* m_pReader;
};

} // namespace Toolkit
