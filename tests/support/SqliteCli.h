// Looks at database files from outside, with the sqlite3 command-line tool,
// so tests check what really reached the file.
#pragma once

#include <string>

namespace kxtest {

// Output of `sqlite3 -batch <path> <sql>`: rows one a line, columns
// separated by "|". Fails the running test when the tool fails.
std::string SqliteQuery(const std::string& path, const std::string& sql);

// Permission bits of a file or folder (for instance 0600); -1 when missing.
int FileMode(const std::string& path);

bool PathExists(const std::string& path);

} // namespace kxtest
