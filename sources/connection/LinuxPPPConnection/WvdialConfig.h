// wvdial's configuration file ".wvdial_hb.conf": one "[Dialer Defaults]"
// section built from the port, the context, the checked profile values and
// the dial number. It holds the password (wvdial reads it from there), so it
// is made for the user alone and lives only for the run.
#pragma once

#include "connection/ProfileValues.h"

#include <string>

namespace Connection {

// The file's text (every line ends with a line feed). The values must have
// passed RefusedProfileValue first.
std::string BuildWvdialConfig(const std::string& port, unsigned int context, const ProfileValues& values);

// Writes `text` to `path` as a new file with mode 0600: whatever stood at
// the path before (a symbolic link included) is removed first and the file is
// created exclusively, never through a link. False, logged, when that fails.
bool WritePrivateFile(const std::string& path, const std::string& text);

// The file of one wvdial run, ".wvdial_hb.conf" in the user's local data
// folder: written private at the start, removed when the run is over (the
// object's end), so the password does not stay on disk.
class WvdialConfigFile
{
public:
    static const char* const c_szName;

    explicit WvdialConfigFile(const std::string& folder);
    ~WvdialConfigFile();

    // Creates the folder when missing (for the user alone) and writes the
    // file; false, logged, when that fails or the folder is empty or not
    // absolute (no file is written then).
    bool Write(const std::string& text);
    const std::string& Path() const { return m_Path; }

    WvdialConfigFile(const WvdialConfigFile&) = delete;
    WvdialConfigFile& operator=(const WvdialConfigFile&) = delete;

private:
    std::string m_Folder;
    std::string m_Path;
    bool m_bWritten = false;
};

} // namespace Connection
