// OwnedConnections: the uuids of the settings connections this plug-in
// added to NetworkManager's system settings, kept in a file of the user's
// private data folder (mode 0600, never through a link), so that a
// connection left behind by a run that crashed (its key included) is found
// and removed by the next one. Only these connections are ever removed by
// the plug-in on its own; another program's or the user's never are.
//
// One thread at a time (the D-Bus worker). A garbled file line is ignored.
#pragma once

#include "toolkit/core/TString.h"

#include <set>
#include <string>

namespace LinuxNMWifi {

class OwnedConnections
{
public:
    // The file in the application data folder; none (memory only) without
    // the program's folders.
    OwnedConnections();
    explicit OwnedConnections(const std::string& path);

    bool Contains(const TString<char>& uuid);
    // Recorded before the connection is added, so a crash right after
    // still finds it.
    void Add(const TString<char>& uuid);
    void Remove(const TString<char>& uuid);
    std::set<TString<char>> All();

    const std::string& Path() const { return m_strPath; }

    static const char* const c_szFileName;   // "nmwifi-connections"

private:
    void Load();
    void Save();

    std::string m_strPath;
    bool m_bLoaded;
    std::set<TString<char>> m_Uuids;
};

} // namespace LinuxNMWifi
