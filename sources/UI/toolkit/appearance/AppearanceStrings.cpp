// String tables of UIKit::Appearance: the pack's culture list, the string
// files of a culture and the lookups by key.
#include "UI/toolkit/appearance/Appearance.h"

#include "UI/toolkit/appearance/PackEntry.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/ArchiveZip.h"
#include "toolkit/data/regExp/RegExp.h"
#include "toolkit/system/Directory.h"
#include "toolkit/system/PathManager.h"

#include <algorithm>

namespace UIKit {

namespace {

const TString<wchar_t> c_strStringsPrefix(L"strings.");

typedef Toolkit::smart_ptr<Toolkit::RegExp, Toolkit::smart_ptr_policy> RegExpPtr;

bool BeginsWith(const TString<wchar_t>& line, const wchar_t* prefix)
{
    return line.compare(0, std::char_traits<wchar_t>::length(prefix), prefix) == 0;
}

bool Matched(const Toolkit::MatchResultPtr& result)
{
    return !result.IsNull() && result->m_Error == nullptr && result->m_Count >= 0;
}

bool DefinitionSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

// ASCII only, which lets FindDefinition narrow each key character to char without loss.
bool KeyCharacter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_';
}

// A definition line: the first match of
//   ([A-Za-z0-9_]*)[ \t\r\n\v\f]*"(.*)"
// anywhere in the line, found in one pass instead of by a pattern search,
// which costs the square of the line's length on a long run of key
// characters. The match uses the line's first double quote (nothing before
// it can be a quote), the text runs to its last one, and the key is the run
// of key characters standing before the first quote, blanks between them
// allowed. False for a line with fewer than two double quotes.
bool FindDefinition(const TString<wchar_t>& line, TString<char>& key, TString<wchar_t>& text)
{
    const size_t first = line.find(L'"');
    const size_t last = line.rfind(L'"');
    if (first == TString<wchar_t>::npos || last == first)
        return false;
    // Walks backwards from the first quote, over the blanks and then over the key. A quote with no
    // key character before it gives an empty key, still reported as found; ParseStringsDefinitions
    // rejects it.
    size_t keyEnd = first;
    while (keyEnd > 0 && DefinitionSpace(line[keyEnd - 1]))
        --keyEnd;
    size_t keyBegin = keyEnd;
    while (keyBegin > 0 && KeyCharacter(line[keyBegin - 1]))
        --keyBegin;
    key.clear();
    for (size_t i = keyBegin; i < keyEnd; ++i)
        key.push_back(static_cast<char>(line[i]));
    // Quotes between the outer two belong to the text: in IDS_A "x"y" the quotes stand at 6, 8 and
    // 10, so three characters from 7 are taken, giving x"y.
    text = line.substr(first + 1, last - first - 1);
    return true;
}

// Text between the quotes of a definition: "\n" pairs become line feeds.
TString<wchar_t> Unescape(const TString<wchar_t>& text)
{
    // Only a backslash followed by "n" is converted. Other backslashes, including one at the very
    // end, are copied as they stand.
    TString<wchar_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
            out.push_back(L'\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

// Feeds archive and folder packs to the same handler, so callers need not know the kind of pack. A
// handler returning false ends only the file being read; the loops still go on to the next one.
template <class Handler>
void Appearance::ForEachStringLine(const TString<wchar_t>& cultureName, Handler handle)
{
    if (m_bPackIsArchive) {
        Toolkit::ArchiveZip zip;
        zip.Open(m_strPackPath, true);
        Toolkit::ArchiveZip::EntryList entries;
        zip.EntriesList(entries, c_strStringsPrefix + cultureName + L"*", Toolkit::ArchiveEntriesFlags::Files);
        for (Toolkit::ArchiveZip::EntryList::const_iterator it = entries.begin(); it != entries.end(); ++it) {
            internal::TextLines lines(it->first, handle);
            internal::ReadZipEntryLines(zip, it->second, lines);
        }
        zip.Close();
        return;
    }
    TString<wchar_t> folder;
    Toolkit::PathManager::AppendPath(folder, m_strPackPath, c_strStringsPrefix + cultureName);
    Toolkit::Directory directory(folder);
    std::vector<TString<wchar_t>> files;
    directory.GetFiles(L"*.*", files, 0);
    for (size_t i = 0; i < files.size(); ++i) {
        TString<wchar_t> path;
        Toolkit::PathManager::AppendPath(path, folder, files[i]);
        std::vector<unsigned char> bytes;
        if (!ReadPackFile(path, bytes))
            continue;
        // An empty file skips Feed, since data() of an empty vector may be null, and goes straight
        // to Finish. When Feed returns false, Finish is not called.
        internal::TextLines lines(path, handle);
        if (bytes.empty() || lines.Feed(bytes.data(), bytes.size()))
            lines.Finish();
    }
}

// Cultures named in the preferred order come first, the rest follow as found: with "de, en"
// preferred and "en", "fr", "de" in the pack, the list is "de", "en", "fr". The old list is
// dropped before the pack is checked, so a failure leaves it empty. True means the pack exists,
// even when it holds no culture.
bool Appearance::LoadCulturesList()
{
    m_vecCultures.clear();
    if (!Toolkit::PathManager::Exists(m_strPackPath)) {
        KX_LOG_ERROR("The pack main entry <" << m_strPackPath << "> doesn't exist!");
        return false;
    }
    std::vector<TString<wchar_t>> found;
    if (m_bPackIsArchive) {
        Toolkit::ArchiveZip zip;
        zip.Open(m_strPackPath, true);
        Toolkit::ArchiveZip::EntryList entries;
        zip.EntriesList(entries, c_strStringsPrefix + L"*", Toolkit::ArchiveEntriesFlags::Folders);
        for (Toolkit::ArchiveZip::EntryList::const_iterator it = entries.begin(); it != entries.end(); ++it) {
            // A folder entry's name is expected to end in a separator: "strings.en-US/" gives
            // "en-US/" after the last dot, then "en-US". The check for an empty name keeps size()
            // - 1 from wrapping around.
            TString<wchar_t> name(it->first.substr(it->first.find_last_of(L'.') + 1));
            if (!name.empty())
                name.erase(name.size() - 1);
            found.push_back(name);
        }
        zip.Close();
    } else {
        Toolkit::Directory directory(m_strPackPath);
        std::vector<TString<wchar_t>> folders;
        directory.GetDirectories(c_strStringsPrefix + L"*", folders, 0);
        for (size_t i = 0; i < folders.size(); ++i)
            found.push_back(folders[i].substr(folders[i].find_last_of(L'.') + 1));
    }

    for (size_t p = 0; p < m_vecCulturesPreferedOrder.size(); ++p) {
        const TString<wchar_t>& preferred = m_vecCulturesPreferedOrder[p];
        std::vector<TString<wchar_t>>::iterator it = std::find(found.begin(), found.end(), preferred);
        if (it == found.end())
            continue;
        m_vecCultures.push_back(
            CulturePtr(new Toolkit::CultureInfo(preferred, ExtractNativeNameFromHeaderFileStringRessources(preferred))));
        // Taken out so that the loop over the remaining names does not add this culture a second
        // time.
        found.erase(it);
    }
    for (size_t i = 0; i < found.size(); ++i)
        m_vecCultures.push_back(
            CulturePtr(new Toolkit::CultureInfo(found[i], ExtractNativeNameFromHeaderFileStringRessources(found[i]))));

    TString<wchar_t> names;
    for (size_t i = 0; i < m_vecCultures.size(); ++i) {
        if (i)
            names += L", ";
        names += m_vecCultures[i]->m_Name;
    }
    KX_LOG_INFO(L"\n Cultures in the current pack: " << names << L"\n");
    return true;
}

// Looks for a comment line such as "// CULTURE fr-FR Français", which gives "Français". Without
// one the culture's own name is returned. When several files of the culture have such a line, the
// last file read decides.
TString<wchar_t> Appearance::ExtractNativeNameFromHeaderFileStringRessources(const TString<wchar_t>& cultureName)
{
    static RegExpPtr spRegex(
        new Toolkit::RegExp(TString<char>("^//\\s*CULTURE\\s*(?<name>[A-Za-z\\-]+)\\s*(?<nativeName>.*)")));
    TString<wchar_t> result(cultureName);
    ForEachStringLine(cultureName, [&](const TString<wchar_t>& line) {
        // This cheap test keeps the regular expression away from ordinary definition lines.
        if (!BeginsWith(line, L"//"))
            return true;
        try {
            Toolkit::MatchResultPtr match = spRegex->Match(line);
            if (!Matched(match))
                return true;
            Toolkit::GroupCollection::GroupPtr group = match->m_Groups[TString<char>("nativeName")];
            result = group.IsNull() ? TString<wchar_t>() : Toolkit::UTF8::ToUNICODE(group->m_Value);
            return false;
        } catch (...) {
            return true;
        }
    });
    return result;
}

// Adds to the string table without clearing it, which lets the overload below lay one culture over
// another. True means a culture was given, not that strings were read.
bool Appearance::LoadStringsDefinitions(CulturePtr culture)
{
    if (culture.IsNull()) {
        KX_LOG_WARNING("The current pack <" << m_strPackPath << "> doesn't contains the requested culture !");
        return false;
    }
    ForEachStringLine(culture->m_Name, [this](const TString<wchar_t>& line) {
        ParseStringsDefinitions(line);
        return true;
    });
    return true;
}

// Loads the neutral culture first and the specific one over it: for "en-US", keys found only in
// "en" stay available, and keys found in both end with the "en-US" text. Either of the two is
// enough for success; with no hyphen in the name there is a single load.
bool Appearance::LoadStringsDefinitions()
{
    m_mapStrings.clear();
    if (m_spCurrentCulture.IsNull())
        return false;
    const TString<wchar_t> name = m_spCurrentCulture->m_Name;
    const size_t hyphen = name.find(L'-');
    const TString<wchar_t> neutral(hyphen == TString<wchar_t>::npos || hyphen == 0 ? name : TString<wchar_t>(name.substr(0, hyphen)));
    bool result = LoadStringsDefinitions(FindCultureByName(neutral));
    // The load stands left of the || on purpose: the other way round, a successful neutral load
    // would skip the specific culture.
    if (neutral != name)
        result = LoadStringsDefinitions(FindCultureByName(name)) || result;
    return result;
}

void Appearance::ParseStringsDefinitions(const TString<wchar_t>& line)
{
    if (line.empty())
        return;
    TString<char> key;
    TString<wchar_t> text;
    // Definitions are tried before the markers, because a marker counts anywhere in a line:
    // IDS_END "The END" has to be stored, not passed over for containing END.
    if (FindDefinition(line, key, text)) {
        if (key.empty()) {
            KX_LOG_ERROR("Error while parsing Language String Definition : " << line);
            KX_LOG_ERROR("  ,the parsed key value was empty!");
            return;
        }
        // Assignment, not insertion: a later definition of the same key replaces the earlier one,
        // and the layering of cultures depends on that.
        m_mapStrings[key] = Unescape(text);
        return;
    }
    static const wchar_t* const markers[] = {L"STRINGTABLE", L"BEGIN", L"END", L"//"};
    for (const wchar_t* marker : markers)
        if (line.find(marker) != TString<wchar_t>::npos)
            return;
    KX_LOG_WARNING("Error while parsing Language String Definition : " << line);
    KX_LOG_WARNING("  ,the data line was ignored as it did no match to the expected definition!");
}

// An empty key gives an empty string and an unknown key the fixed label, so the caller always has
// a text to show. A reference into the table is valid only until LoadStringsDefinitions() clears
// it.
const TString<wchar_t>& Appearance::GetStr(const TString<char>& key) const
{
    static const TString<wchar_t> errorlabel(L"Missing Label key");
    if (key.empty())
        return TString<wchar_t>::Empty();
    StringTable::const_iterator it = m_mapStrings.find(key);
    return it == m_mapStrings.end() ? errorlabel : it->second;
}

const TString<wchar_t>& Appearance::GetStr(const TString<wchar_t>& key) const
{
    if (key.empty())
        return TString<wchar_t>::Empty();
    return GetStr(Toolkit::UTF8::ToUTF8(key));
}

bool Appearance::IsStrExist(const TString<char>& key) const
{
    return !key.empty() && m_mapStrings.find(key) != m_mapStrings.end();
}

bool Appearance::IsStrExist(const TString<wchar_t>& key) const
{
    return IsStrExist(Toolkit::UTF8::ToUTF8(key));
}

// An unknown key is stored with itself as its text, so GetStr then returns the key instead of the
// missing label. Such entries last until the table is next cleared. An empty key is not stored.
const TString<wchar_t>& Appearance::GetAddStr(const TString<char>& key)
{
    if (!IsStrExist(key) && !key.empty())
        m_mapStrings[key] = Toolkit::UTF8::ToUNICODE(key);
    return GetStr(key);
}

const TString<wchar_t>& Appearance::GetAddStr(const TString<wchar_t>& key)
{
    return GetAddStr(Toolkit::UTF8::ToUTF8(key));
}

} // namespace UIKit
