#include "toolkit/data/IniFile.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/data/TextFile.h"

#include <cstdint>
#include <sstream>

namespace Toolkit {

namespace {

TString<wchar_t> Strip(const TString<wchar_t>& s)
{
    const wchar_t* blanks = L" \t";
    const size_t first = s.find_first_not_of(blanks);
    if (first == TString<wchar_t>::npos)
        return TString<wchar_t>();
    const size_t last = s.find_last_not_of(blanks);
    return TString<wchar_t>(s.substr(first, last - first + 1));
}

template <class N>
N ReadNumber(const TString<wchar_t>& text)
{
    N value = 0;
    std::wistringstream in(text);
    in >> value;
    return value;
}

} // namespace

IniFile::IniFile(const TString<wchar_t>& path)
{
    Parse(path);
}

bool IniFile::Parse(const TString<wchar_t>& path)
{
    m_Sections.clear();
    TextFile file;
    if (!file.Open(path)) {
        KX_LOG_ERROR("Unable to open file : " << path);
        return false;
    }
    Section* current = nullptr;
    for (TString<wchar_t> line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine()) {
        if (line.empty())
            continue;
        if (line.size() >= 2 && line[0] == L'[' && line[line.size() - 1] == L']') {
            current = &m_Sections[TString<wchar_t>(line.substr(1, line.size() - 2))];
            continue;
        }
        if (line[0] == L';')
            continue;
        const size_t equals = line.find(L'=');
        if (equals == TString<wchar_t>::npos || !current)
            continue;
        // insert keeps the first value of a repeated key.
        current->insert(std::make_pair(Strip(TString<wchar_t>(line.substr(0, equals))),
                                       Strip(TString<wchar_t>(line.substr(equals + 1)))));
    }
    file.Close();
    return true;
}

const TString<wchar_t>* IniFile::Find(const TString<wchar_t>& section, const TString<wchar_t>& key) const
{
    const auto s = m_Sections.find(section);
    if (s == m_Sections.end())
        return nullptr;
    const auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

const TString<wchar_t>& IniFile::GetValue(const TString<wchar_t>& section, const TString<wchar_t>& key,
                                          const TString<wchar_t>& defaultValue) const
{
    const TString<wchar_t>* value = Find(section, key);
    return value ? *value : defaultValue;
}

bool IniFile::HasValue(const TString<wchar_t>& section, const TString<wchar_t>& key) const
{
    return Find(section, key) != nullptr;
}

bool IniFile::HasSection(const TString<wchar_t>& section) const
{
    return m_Sections.find(section) != m_Sections.end();
}

unsigned int IniFile::GetUint32(const TString<wchar_t>& section, const TString<wchar_t>& key,
                                unsigned int defaultValue) const
{
    const TString<wchar_t>* value = Find(section, key);
    if (!value || value->empty())
        return defaultValue;
    return ReadNumber<uint32_t>(*value);
}

int IniFile::GetInt32(const TString<wchar_t>& section, const TString<wchar_t>& key, int defaultValue) const
{
    const TString<wchar_t>* value = Find(section, key);
    if (!value || value->empty())
        return defaultValue;
    return ReadNumber<int32_t>(*value);
}

bool IniFile::GetBool(const TString<wchar_t>& section, const TString<wchar_t>& key, bool defaultValue) const
{
    const TString<wchar_t>* value = Find(section, key);
    if (!value || value->empty())
        return defaultValue;
    return ReadNumber<uint32_t>(*value) == 1;
}

void IniFile::GetKeyList(const TString<wchar_t>& section, std::vector<TString<wchar_t>>& keys) const
{
    keys.clear();
    const auto s = m_Sections.find(section);
    if (s == m_Sections.end())
        return;
    for (const auto& pair : s->second)
        keys.push_back(pair.first);
}

} // namespace Toolkit
