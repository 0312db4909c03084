#include "support/SqliteCli.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kxtest {

std::string SqliteQuery(const std::string& path, const std::string& sql)
{
    std::string out;
    // A program under test may be writing the file: wait for its lock
    // instead of failing on it.
    int status = RunCommand({"sqlite3", "-batch", "-cmd", ".timeout 10000", path, sql}, &out);
    EXPECT_EQ(0, status) << "sqlite3 " << path << " \"" << sql << "\"\n" << out;
    return out;
}

int FileMode(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

bool PathExists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace kxtest
