// Toolkit::CultureInfo: one culture (language) an appearance offers: the
// name its texts are filed under and its name in its own language.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT CultureInfo
{
public:
    CultureInfo(const TString<wchar_t>& name, const TString<wchar_t>& nativeName)
        : m_Name(name), m_NativeName(nativeName)
    {
    }

    const TString<wchar_t>& GetName() const { return m_Name; }
    const TString<wchar_t>& GetNativeName() const { return m_NativeName; }

    TString<wchar_t> m_Name;
    TString<wchar_t> m_NativeName;
};

} // namespace Toolkit
