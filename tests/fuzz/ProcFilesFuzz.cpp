// Target proc_files: what the dial-up jobs read from "/proc": the byte
// counters table of "/proc/net/dev" and the processes' "stat" lines. The
// input is read as both: as a counters table (from a string and, through
// the reader, from a file holding the same bytes), and line by line as
// stat lines, which then make a process table (one entry per process id,
// as "/proc" lists them).
// Properties: the reader from the file answers what the parser answers on
// the same bytes, with both counters 0 when no line is the interface's; a
// stat line read back from its fields reads the same; the processes below
// one are each taken once, never the process itself, and each descends
// from it through the table; the program below sudo is one of them.
#include "connection/LinuxPPPConnection/DialupProcesses.h"
#include "connection/LinuxPPPConnection/InterfaceCounters.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>

using namespace Connection;
using Connection::detail::ProcessEntry;

namespace {

void CheckCounters(const std::string& table)
{
    static const kxfuzz::InputFile file("-net-dev");
    InterfaceCountersReader reader(file.Write(table));
    for (const char* name : {"", "ppp0", "eth0"}) {
        uint64_t received = 1, sent = 1;
        const bool found = ParseInterfaceCounters(table, name, received, sent);
        if (!found)
            KX_FUZZ_CHECK(received == 0 && sent == 0);
        uint64_t fileReceived = 1, fileSent = 1;
        KX_FUZZ_CHECK(reader.Read(name, fileReceived, fileSent) == found);
        KX_FUZZ_CHECK(fileReceived == received && fileSent == sent);
    }
}

// The line's fields put back in stat's layout.
std::string StatLine(const ProcessEntry& e)
{
    std::string line = std::to_string(e.pid) + " (" + e.name + ") " + e.state + " " + std::to_string(e.ppid);
    for (int field = 5; field < 22; ++field)
        line += " 0";
    return line + " " + std::to_string(e.start) + " 0 0";
}

bool DescendsFrom(const std::map<int, ProcessEntry>& table, int pid, int ancestor)
{
    std::set<int> seen;
    for (auto it = table.find(pid); it != table.end() && seen.insert(it->first).second;
         it = table.find(it->second.ppid))
        if (it->second.ppid == ancestor)
            return true;
    return false;
}

void CheckProcesses(const std::string& input)
{
    std::map<int, ProcessEntry> byPid;
    for (const std::string& line : kxfuzz::Split(input, '\n')) {
        ProcessEntry entry;
        if (!Connection::detail::ParseProcessStat(line, entry))
            continue;
        KX_FUZZ_CHECK(entry.pid > 0);
        ProcessEntry again;
        KX_FUZZ_CHECK(Connection::detail::ParseProcessStat(StatLine(entry), again));
        KX_FUZZ_CHECK(again.pid == entry.pid && again.ppid == entry.ppid && again.state == entry.state &&
                      again.start == entry.start && again.name == entry.name);
        byPid.emplace(entry.pid, entry);
    }
    std::vector<ProcessEntry> table;
    for (const auto& e : byPid)
        table.push_back(e.second);
    for (const auto& e : byPid) {
        const int pid = e.first;
        const std::vector<int> below = Connection::detail::DescendantsIn(table, pid);
        KX_FUZZ_CHECK(std::set<int>(below.begin(), below.end()).size() == below.size());
        for (int p : below) {
            KX_FUZZ_CHECK(p != pid);
            KX_FUZZ_CHECK(DescendsFrom(byPid, p, pid));
        }
        const int program = Connection::detail::ProgramBelowSudoIn(table, pid);
        KX_FUZZ_CHECK(program == 0 || std::find(below.begin(), below.end(), program) != below.end());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckCounters(input);
    CheckProcesses(input);
    return 0;
}
