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

} // namespace Connection
