// Toolkit::Version: four unsigned numbers written with points between them
// ("1.2.199.1"), ordered part by part, most significant first.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Toolkit {

class KX_EXPORT Version
{
public:
    Version();
    Version(unsigned int major, unsigned int minor, unsigned int build, unsigned int revision);
    // Pieces between points (empty ones skipped) give the parts in order,
    // each its leading digits (0 without any); missing parts are 0, pieces
    // beyond the fourth are ignored.
    explicit Version(const TString<wchar_t>& text);

    bool operator==(const Version& other) const;
    bool operator!=(const Version& other) const { return !(*this == other); }
    bool operator>(const Version& other) const;
    bool operator<(const Version& other) const;
    // 0 equal, 1 this is greater, -1 otherwise.
    int CompareVersion(const Version& other) const;
    int CompareVersion(const TString<wchar_t>& text) const;
    // Always four parts.
    TString<wchar_t> ToString() const;

    unsigned int GetPart(unsigned int index) const { return index < 4 ? m_Parts[index] : 0; }

    // The toolkit's own version.
    static const Version& GetCurrent();
    static const Version s_currentVersion;

private:
    unsigned int m_Parts[4];
};

} // namespace Toolkit
