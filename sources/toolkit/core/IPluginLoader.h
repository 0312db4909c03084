// IPluginLoader: the one way the system loads code at run time. A loader is
// set up with a folder, a file pattern or a list of plug-in names, an
// unmangled entry symbol and a parameter; Load opens each candidate library,
// calls its entry
//
//   extern "C" bool Entry(Toolkit::smart_ptr<T>& plugin, P& parameter);
//
// and keeps the objects it returns. Each library stays loaded exactly as long
// as the object it produced (a PluginAction is chained onto its pointer).
//
// Only files of the given folder are ever opened: a name of the list that
// carries a wildcard or a path separator, and a pattern that carries a path
// separator, select nothing (such texts may come from a database). A
// pattern that is in fact a plug-in name read from outside (PluginName)
// follows the name rule: no wildcard either.
//
// An optional entry (SetEntryOptional) is for a pattern that also matches
// files of another kind of plug-in: a file without the entry is passed over
// in silence. An entry that is there and fails is an error either way.
//
// No lock: the caller serialises use of a loader and of its results.
#pragma once

#include "toolkit/system/Directory.h"
#include "toolkit/core/DynamicLibrary.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/PluginAction.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace Toolkit {

template <class T, class P>
class IPluginLoader
{
public:
    typedef smart_ptr<T, smart_ptr_policy> PluginPtr;
    typedef bool (*EntryFunction)(PluginPtr&, P&);

    // What the pattern of the pattern form is.
    enum PatternKind
    {
        FilePattern, // the program's own pattern: wildcards allowed
        PluginName,  // a name from a database or a file: a bare file name
    };

    // Pattern form: every plain file of `folder` matching `pattern`.
    IPluginLoader(const TString<wchar_t>& pattern, const TString<wchar_t>& entry, P& parameter,
                  const TString<wchar_t>& folder, PatternKind kind = FilePattern)
        : m_strFilePattern(pattern), m_strEntryPoint(entry), m_pParameter(&parameter), m_strFolder(folder),
          m_ePatternKind(kind)
    {
    }

    // List form: for each name, the one file of `folder` whose name ends
    // with it. A name that ends no file name, or several, loads nothing and
    // is logged (a plug-in the configuration asks for is missing).
    IPluginLoader(const std::vector<TString<wchar_t>>& names, const TString<wchar_t>& entry, P& parameter,
                  const TString<wchar_t>& folder)
        : m_GipFilterList(names), m_strEntryPoint(entry), m_pParameter(&parameter), m_strFolder(folder),
          m_ePatternKind(PluginName)
    {
    }

    virtual ~IPluginLoader() { m_Results.clear(); }

    // Whether a matching file may lack the entry without an error logged.
    void SetEntryOptional(bool optional) { m_bEntryOptional = optional; }

    // Loads every candidate; returns the number of plug-in objects now in
    // the results (those of an earlier Load are released first).
    int Load()
    {
        m_Results.clear();
        Directory dir(m_strFolder);
        std::vector<TString<wchar_t>> candidates;
        if (m_GipFilterList.empty() && m_strFilePattern.empty()) {
            KX_LOG_ERROR("Neither the FilePattern neither the GipFilterList are set! => aborting the current load ...");
            return 0;
        }
        if (m_GipFilterList.empty()) {
            if (m_ePatternKind == PluginName && !IsSafePluginName(m_strFilePattern)) {
                KX_LOG_ERROR("Refused plug-in name [" << m_strFilePattern << "]");
                return 0;
            }
            if (HasSeparator(m_strFilePattern) || HasParentReference(m_strFilePattern)) {
                KX_LOG_ERROR("Refused plug-in file pattern [" << m_strFilePattern << "]");
                return 0;
            }
            dir.GetFiles(m_strFilePattern, candidates, 0);
        } else {
            for (const TString<wchar_t>& name : m_GipFilterList) {
                if (!IsSafePluginName(name)) {
                    KX_LOG_ERROR("Refused plug-in name [" << name << "]");
                    continue;
                }
                std::vector<TString<wchar_t>> matches;
                const int found = dir.GetFiles(TString<wchar_t>(L"*") + name, matches, 0);
                if (found == 1)
                    candidates.push_back(matches.front());
                else
                    KX_LOG_ERROR("Plug-in name [" << name << "] matches " << found << " files in ["
                                                  << dir.GetPath() << "]: none loaded");
            }
        }

        PluginPtr plugin;
        for (const TString<wchar_t>& file : candidates) {
            TString<wchar_t> path = dir.GetPath();
            if (path.empty() || path[path.size() - 1] != L'/')
                path += L"/";
            path += file;
            DynamicLibrary library(path);
            EntryFunction entry = reinterpret_cast<EntryFunction>(library.GetSymbol(m_strEntryPoint));
            if (!entry && m_bEntryOptional && library.IsLoaded())
                continue;
            if (entry && entry(plugin, *m_pParameter) && plugin) {
                PluginPtr loaded(plugin);
                loaded.AddCustomAction(new PluginAction(library.Detach()));
                m_Results.push_back(loaded);
                plugin = PluginPtr();
            } else {
                // Nothing of the library may outlive it.
                plugin = PluginPtr();
                KX_LOG_ERROR("Not Found symbol SYMBOL[" << m_strEntryPoint << "] PLUGIN[" << file << "]");
            }
        }
        return static_cast<int>(m_Results.size());
    }

    const std::vector<PluginPtr>& GetResults() const { return m_Results; }

    // A bare file name: no wildcard, no path separator, no parent folder.
    static bool IsSafePluginName(const TString<wchar_t>& name)
    {
        if (name.empty() || HasSeparator(name) || HasParentReference(name))
            return false;
        return name.find_first_of(L"*?[]") == TString<wchar_t>::npos;
    }

    std::vector<PluginPtr> m_Results;
    TString<wchar_t> m_strFilePattern;
    std::vector<TString<wchar_t>> m_GipFilterList;
    TString<wchar_t> m_strEntryPoint;
    P* m_pParameter;
    TString<wchar_t> m_strFolder;
    PatternKind m_ePatternKind;
    bool m_bEntryOptional = false;

private:
    static bool HasSeparator(const TString<wchar_t>& text)
    {
        return text.find_first_of(L"/\\") != TString<wchar_t>::npos;
    }
    static bool HasParentReference(const TString<wchar_t>& text) { return text.find(L"..") != TString<wchar_t>::npos; }
};

} // namespace Toolkit
