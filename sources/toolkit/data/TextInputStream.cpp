/*
 * Reads words through a wxTextInputStream laid over a borrowed source. The base class gets null,
 * so its destructor leaves the source alone and GetStream answers null.
 */
#include "toolkit/data/TextInputStream.h"

#include <wx/convauto.h>
#include <wx/txtstrm.h>

namespace Toolkit {

TextInputStream::TextInputStream(wxInputStream& source)
    : InputStream(nullptr), m_pReader(new wxTextInputStream(source, wxS(" \t"), wxConvAuto()))
{
}

TextInputStream::~TextInputStream()
{
    delete m_pReader;
    m_pReader = nullptr;
}

TextInputStream& TextInputStream::operator>>(TString<wchar_t>& word)
{
    word = TString<wchar_t>(m_pReader->ReadWord().ToStdWstring());
    return *this;
}

} // namespace Toolkit
