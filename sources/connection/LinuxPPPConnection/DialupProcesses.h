// The processes of a dial-up as the system shows them in "/proc": a
// process's "stat" line read into its id, parent, state, start time and
// name; the processes below one; the program that sudo runs for it. The
// line parser and the searches are pure functions over a table given as a
// parameter; reading the table is apart. ProcessHandle watches one process
// through a pidfd, whose end is an event to wait on.
//
// Any thread; a ProcessHandle is used under its owner's lock.
#pragma once

#include <string>
#include <vector>

namespace Connection {
namespace detail {

struct ProcessEntry
{
    int pid = 0;
    int ppid = 0;
    char state = 0;
    unsigned long long start = 0;  // clock ticks after boot
    std::string name;
};

// One "stat" line: "pid (name) state ppid pgrp ... starttime ..." (the
// start time is field 22). The name may hold blanks and parentheses, so it
// ends at the last ')'. False for a line cut short or not of that shape.
bool ParseProcessStat(const std::string& line, ProcessEntry& entry);

// The line of `pid`; false when the process is gone (also when it ends
// while it is read).
bool ReadProcessEntry(int pid, ProcessEntry& entry);
// Every process the system shows now.
std::vector<ProcessEntry> ReadProcessTable();

// The processes below `pid` in `table` (children, their children...),
// nearest first.
std::vector<int> DescendantsIn(const std::vector<ProcessEntry>& table, int pid);
// The first process below `pid` that is not sudo's own (sudo with a
// pseudo-terminal runs a monitor, also named sudo, between itself and the
// program); 0 when none runs yet.
int ProgramBelowSudoIn(const std::vector<ProcessEntry>& table, int pid);

// One process of this machine as a handle that cannot be mistaken for a
// later process given the same id.
class ProcessHandle
{
public:
    ProcessHandle() {}
    ~ProcessHandle() { Close(); }

    // False when the process does not exist (any more).
    bool Open(int pid);
    void Close();
    bool IsOpen() const { return m_nPid > 0; }
    int Pid() const { return m_nPid; }
    // True once the process has ended (a zombie counts as ended); true too
    // when no process is held.
    bool Ended() const;
    // The descriptor that turns readable at the end; -1 without pidfds (the
    // kernel is older than 5.3): the end is then read from "/proc".
    int Fd() const { return m_nFd; }

    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

private:
    int m_nPid = 0;
    int m_nFd = -1;
    unsigned long long m_uStart = 0;  // start time, when no pidfd
};

} // namespace detail
} // namespace Connection
