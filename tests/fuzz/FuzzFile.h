// A file holding the input, for the fuzz targets of decoders that read
// their input from a path: one file per process in the temporary folder,
// rewritten for each input and removed when the process ends.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kxfuzz {

class InputFile
{
public:
    explicit InputFile(const std::string& suffix)
    {
        const char* dir = std::getenv("TMPDIR");
        m_Path = std::string(dir && *dir ? dir : "/tmp") + "/kx-fuzz-" + std::to_string(::getpid()) + suffix;
    }
    ~InputFile() { std::remove(m_Path.c_str()); }

    const std::string& Write(const std::string& bytes) const
    {
        std::ofstream file(m_Path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return m_Path;
    }
    const std::string& Path() const { return m_Path; }

    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

private:
    std::string m_Path;
};

} // namespace kxfuzz
