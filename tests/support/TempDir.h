// A fresh temporary folder per test, removed with everything in it.
#pragma once

#include <string>
#include <vector>

namespace kxtest {

class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    std::wstring WPath() const;
    std::wstring WFile(const std::string& name) const;

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

private:
    std::string m_Path;
};

// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
// The names in a folder (no "." or ".."), sorted; empty when it cannot be
// read.
std::vector<std::string> ListFolder(const std::string& path);
// Runs argv and returns its exit status; its standard output in `out`.
int RunCommand(const std::vector<std::string>& argv, std::string* out = nullptr);

} // namespace kxtest
