/*
 * Works out which UI plug-in libraries the configuration file names. LoadFromFile only records the
 * path; the ini file is read when GetGipFilterList is called, going from the main section to its
 * bundles and from each bundle to its libraries. A list that is not empty is kept and returned
 * from then on, so the path and the selector must be set before the call that fills it.
 */
#include "UI/toolkit/appearance/ConfDataFile.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/data/IniFile.h"

#include <wx/filefn.h>
#include <wx/string.h>

namespace UIKit {

Toolkit::smart_ptr<ConfDataFile, Toolkit::smart_ptr_policy>* ConfDataFile::s_pInstance = nullptr;

namespace {

void AppendPieces(const TString<wchar_t>& value, std::vector<TString<wchar_t>>& out)
{
    std::vector<TString<wchar_t>> pieces;
    value.GetTokens(L",", pieces, true);
    out.insert(out.end(), pieces.begin(), pieces.end());
}

} // namespace

ConfDataFile::ConfDataFile() {}

ConfDataFile::~ConfDataFile() {}

void ConfDataFile::LoadFromFile(const TString<wchar_t>& path)
{
    m_strFilePath = path;
}

void ConfDataFile::SetBundleSelector(TString<wchar_t> selector)
{
    m_strBundleSelector = selector;
}

const std::vector<TString<wchar_t>>& ConfDataFile::GetGipFilterList()
{
    return GetGipFilterList(m_strBundleSelector);
}

// Accepts a bare name only: separators would make it a path, wildcards a pattern, and a NUL would
// end it early as a C string.
bool ConfDataFile::IsPlainLibraryName(const TString<wchar_t>& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    return name.find_first_of(L"/\\*?[]") == TString<wchar_t>::npos && name.find(L'\0') == TString<wchar_t>::npos;
}

const std::vector<TString<wchar_t>>& ConfDataFile::GetGipFilterList(TString<wchar_t> selector)
{
    if (!m_vecGipFilterList.empty())
        return m_vecGipFilterList;
    if (!wxFileExists(wxString(m_strFilePath.c_str())))
        return m_vecGipFilterList;

    Toolkit::IniFile ini(m_strFilePath);
    // With selector "Lite", the section "MainBundle.Lite" is used if it exists, otherwise plain
    // "MainBundle".
    TString<wchar_t> section(L"MainBundle");
    if (!selector.empty() && ini.HasSection(section + L"." + selector))
        section += L"." + selector;
    if (!ini.HasSection(section))
        return m_vecGipFilterList;

    const TString<wchar_t> none;
    std::vector<TString<wchar_t>> bundles;
    const TString<wchar_t>& entry = ini.GetValue(section, L"Entry", none);
    if (!entry.empty())
        bundles.push_back(entry);
    AppendPieces(ini.GetValue(section, L"Plugs", none), bundles);

    for (size_t i = 0; i < bundles.size(); ++i) {
        const TString<wchar_t> bundle = L"Bundle." + bundles[i];
        if (!ini.HasSection(bundle))
            continue;
        std::vector<TString<wchar_t>> libraries;
        AppendPieces(ini.GetValue(bundle, L"GipDep", none), libraries);
        for (size_t j = 0; j < libraries.size(); ++j) {
            // A refused name is logged and left out; the bundle's other libraries are still taken.
            if (!IsPlainLibraryName(libraries[j])) {
                KX_LOG_ERROR("Refusing UI plug-in name that is not a plain library name : " << libraries[j]);
                continue;
            }
            m_vecGipFilterList.push_back(libraries[j]);
        }
    }
    return m_vecGipFilterList;
}

} // namespace UIKit
