// The version check's reading of the package database (dpkg's "available"
// file): which NetworkManager version its first NetworkManager record
// carries. Pure reading of text; the file is opened by the caller.
#pragma once

#include <istream>
#include <string>

namespace LinuxNMWifi {

// Where the package database is: Wifi::PluginsHelper's, set only by code.
std::string PackageDatabasePath();

// Reads dpkg records, one "Field: value" line each, records separated by
// any line that begins a new "Source: " or "Package: " field:
//
//   Package: network-manager
//   Source: network-manager
//   Version: 0.7.1-1ubuntu4
//
// The first record that a line beginning with "Source: network-manager" or
// "Package: networkmanager" opens is examined (only at the beginning of a
// line); true when a "Version: " line of it begins with `prefix` right
// after those nine characters. A later "Source: " or "Package: " line ends
// the record; the end of the text, or no such record, gives false. So an
// epoch ("1:0.7...") matches no prefix, and "0.70" matches "0.7".
bool FirstNetworkManagerRecordHasVersion(std::istream& in, const std::string& prefix);

} // namespace LinuxNMWifi
