// UIKit::ConfDataFile: the common description file, an INI file that groups
// UI plug-in libraries into bundles ("Bundle.<name>", key "GipDep") and
// names the bundles to load (section "MainBundle" or
// "MainBundle.<selector>", keys "Entry" and "Plugs"). It yields the filter
// list of UI plug-in libraries, computed once on first demand.
//
// A name in the list is a library's file name only: a name with a path
// separator, a wildcard or a ".." is dropped (logged), so the list can never
// point the plug-in loader outside its folder.
//
// The singleton is made by the UI toolkit's module; GUI thread only.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace UIKit {

class KX_EXPORT ConfDataFile
{
public:
    ConfDataFile();
    virtual ~ConfDataFile();

    // Only stores; the file is read by GetGipFilterList.
    void LoadFromFile(const TString<wchar_t>& path);
    void SetBundleSelector(TString<wchar_t> selector);

    const std::vector<TString<wchar_t>>& GetGipFilterList();
    // Computes the list with `selector` unless it is already computed.
    const std::vector<TString<wchar_t>>& GetGipFilterList(TString<wchar_t> selector);

    const TString<wchar_t>& GetFilePath() const { return m_strFilePath; }
    const TString<wchar_t>& GetBundleSelector() const { return m_strBundleSelector; }

    // True for a plain library file name: not empty, no "/" or "\", no
    // wildcard, not "." or "..".
    static bool IsPlainLibraryName(const TString<wchar_t>& name);

    static Toolkit::smart_ptr<ConfDataFile, Toolkit::smart_ptr_policy>* s_pInstance;

    ConfDataFile(const ConfDataFile&) = delete;
    ConfDataFile& operator=(const ConfDataFile&) = delete;

private:
    TString<wchar_t> m_strFilePath;
    TString<wchar_t> m_strBundleSelector;
    std::vector<TString<wchar_t>> m_vecGipFilterList;
};

} // namespace UIKit
