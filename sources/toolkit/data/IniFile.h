// Toolkit::IniFile: a small INI-style file read once into sections of key
// and value pairs, answering lookups with typed defaults. Never writes.
// Names are exact and case-sensitive. Read-only after parsing, so lookups
// may come from any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <map>
#include <vector>

namespace Toolkit {

class KX_EXPORT IniFile
{
public:
    // Parses the file at once; a file that cannot be opened leaves it empty.
    explicit IniFile(const TString<wchar_t>& path);

    // Drops all sections and reads the file. Lines are "[section]" headers
    // (first and last character), ";" comments (first column only) and
    // "key = value" pairs (split at the first "=", blanks and tabs around
    // key and value dropped); the first occurrence of a key wins. Pairs
    // before the first header belong to no section and are ignored. False,
    // with a logged error, when the file cannot be opened.
    bool Parse(const TString<wchar_t>& path);

    // The stored value, or `defaultValue` itself.
    const TString<wchar_t>& GetValue(const TString<wchar_t>& section, const TString<wchar_t>& key,
                                     const TString<wchar_t>& defaultValue) const;
    bool HasValue(const TString<wchar_t>& section, const TString<wchar_t>& key) const;
    bool HasSection(const TString<wchar_t>& section) const;
    // Leading decimal number of the value (0 when it does not start with
    // one); the default only for a missing or empty value.
    unsigned int GetUint32(const TString<wchar_t>& section, const TString<wchar_t>& key,
                           unsigned int defaultValue) const;
    int GetInt32(const TString<wchar_t>& section, const TString<wchar_t>& key, int defaultValue) const;
    // True exactly when the value reads as the number 1.
    bool GetBool(const TString<wchar_t>& section, const TString<wchar_t>& key, bool defaultValue) const;
    // The section's keys in order; empty for a missing section.
    void GetKeyList(const TString<wchar_t>& section, std::vector<TString<wchar_t>>& keys) const;

private:
    typedef std::map<TString<wchar_t>, TString<wchar_t>> Section;

    const TString<wchar_t>* Find(const TString<wchar_t>& section, const TString<wchar_t>& key) const;

    std::map<TString<wchar_t>, Section> m_Sections;
};

} // namespace Toolkit
