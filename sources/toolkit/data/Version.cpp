/*
 * Parses, compares and prints four-part version numbers. The operators all rest on one
 * CompareVersion, so they cannot disagree.
 */
#include "toolkit/data/Version.h"

#include <vector>

namespace Toolkit {

// Set during static initialisation; static initialisers in other source files must not rely on it
// being ready.
const Version Version::s_currentVersion(TString<wchar_t>(L"1.2.199.1"));

Version::Version() : m_Parts{0, 0, 0, 0} {}

Version::Version(unsigned int major, unsigned int minor, unsigned int build, unsigned int revision)
    : m_Parts{major, minor, build, revision}
{
}

Version::Version(const TString<wchar_t>& text) : m_Parts{0, 0, 0, 0}
{
    std::vector<TString<wchar_t>> pieces;
    text.GetTokens(TString<wchar_t>(L"."), pieces, true);
    for (size_t i = 0; i < pieces.size() && i < 4; ++i)
        m_Parts[i] = pieces[i].ToUint32();
}

bool Version::operator==(const Version& other) const
{
    return CompareVersion(other) == 0;
}

bool Version::operator>(const Version& other) const
{
    return CompareVersion(other) > 0;
}

bool Version::operator<(const Version& other) const
{
    return CompareVersion(other) < 0;
}

int Version::CompareVersion(const Version& other) const
{
    // The first differing part decides, compared as numbers: 1.10 is greater than 1.9, and 1.2
    // equals 1.2.0.0.
    for (int i = 0; i < 4; ++i) {
        if (m_Parts[i] != other.m_Parts[i])
            return m_Parts[i] > other.m_Parts[i] ? 1 : -1;
    }
    return 0;
}

int Version::CompareVersion(const TString<wchar_t>& text) const
{
    return CompareVersion(Version(text));
}

TString<wchar_t> Version::ToString() const
{
    TString<wchar_t> out;
    for (int i = 0; i < 4; ++i) {
        if (i)
            out += L'.';
        out += TString<wchar_t>(m_Parts[i]);
    }
    return out;
}

const Version& Version::GetCurrent()
{
    return s_currentVersion;
}

} // namespace Toolkit
