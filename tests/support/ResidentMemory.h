// The process's resident set size, for the benchmarks that report memory
// growth over many rounds of the same work.
#pragma once

#include <fstream>
#include <string>

namespace kxtest {

// In kB; 0 when /proc/self/status cannot be read.
inline long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::stol(line.substr(6));
    return 0;
}

} // namespace kxtest
