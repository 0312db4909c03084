// Figures the benchmarks read about threads and samples: the processes, a
// process's threads, their context switches (how often each woke up) and
// the CPU time each has used, all from /proc, and the median of a series
// of timings.
#pragma once

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace kxtest {

// The entries of a /proc folder that are numbers (processes, threads).
inline std::set<int> NumberedEntries(const std::string& folder)
{
    std::set<int> ids;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return ids;
    while (dirent* e = readdir(dir))
        if (e->d_name[0] >= '0' && e->d_name[0] <= '9')
            ids.insert(std::atoi(e->d_name));
    closedir(dir);
    return ids;
}

// The machine's processes.
inline std::set<int> ProcessIds()
{
    return NumberedEntries("/proc");
}

// The thread ids of process `pid` ("self" for this one).
inline std::set<int> ThreadIds(const std::string& pid = "self")
{
    return NumberedEntries("/proc/" + pid + "/task");
}

// The context switches of one thread: those it asked for (it went to sleep)
// and those forced on it (the scheduler ran another thread).
struct Switches
{
    unsigned long long voluntary = 0;
    unsigned long long involuntary = 0;
};

// The context switches of one thread of `pid`; 0 once the thread is gone.
inline Switches ContextSwitchesApart(int tid, const std::string& pid = "self")
{
    std::ifstream in("/proc/" + pid + "/task/" + std::to_string(tid) + "/status");
    std::string line;
    Switches counts;
    while (std::getline(in, line)) {
        if (line.compare(0, 23, "voluntary_ctxt_switches") == 0)
            counts.voluntary = std::stoull(line.substr(line.find(':') + 1));
        else if (line.compare(0, 26, "nonvoluntary_ctxt_switches") == 0)
            counts.involuntary = std::stoull(line.substr(line.find(':') + 1));
    }
    return counts;
}

// Voluntary and involuntary context switches of one thread of `pid`; 0
// once the thread is gone.
inline unsigned long long ContextSwitches(int tid, const std::string& pid = "self")
{
    const Switches counts = ContextSwitchesApart(tid, pid);
    return counts.voluntary + counts.involuntary;
}

// The name of one thread of `pid` ("comm": the program's name unless the
// thread named itself); empty once the thread is gone.
inline std::string ThreadName(int tid, const std::string& pid = "self")
{
    std::ifstream in("/proc/" + pid + "/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// Nanoseconds of CPU one thread of this process has used (the scheduler's
// own count, finer than the clock ticks of "stat"); 0 once it is gone.
inline unsigned long long ThreadCpuNs(int tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/schedstat");
    unsigned long long ns = 0;
    in >> ns;
    return in ? ns : 0;
}

// 0 for no samples.
inline double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

} // namespace kxtest
