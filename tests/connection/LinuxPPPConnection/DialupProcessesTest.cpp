// The process table as the dial-up jobs read it: "stat" lines (proc(5)) as
// the kernel writes them, names with blanks and parentheses, lines cut
// short; the processes below sudo, with and without its monitor.
#include "connection/LinuxPPPConnection/DialupProcesses.h"

#include <gtest/gtest.h>

#include <unistd.h>

using Connection::detail::DescendantsIn;
using Connection::detail::ParseProcessStat;
using Connection::detail::ProcessEntry;
using Connection::detail::ProgramBelowSudoIn;

namespace {

// Fields 5 to 21 of a line, then the start time (field 22) and what follows.
const std::string c_Middle = " 4123 4123 0 -1 4194560 950 0 0 0 1 0 0 0 20 0 1 0 ";

ProcessEntry Entry(int pid, int ppid, const std::string& name)
{
    ProcessEntry e;
    e.pid = pid;
    e.ppid = ppid;
    e.state = 'S';
    e.name = name;
    return e;
}

} // namespace

TEST(DialupProcessesTest, StatLinesAsTheKernelWritesThem)
{
    struct Case
    {
        const char* name;
        std::string line;
        bool parsed;
        int pid, ppid;
        char state;
        unsigned long long start;
        const char* comm;
    } cases[] = {
        {"pppd below sudo", "4123 (pppd) S 4120" + c_Middle + "98765 123 456\n", true, 4123, 4120, 'S', 98765, "pppd"},
        {"a zombie", "77 (sudo) Z 1" + c_Middle + "5 0\n", true, 77, 1, 'Z', 5, "sudo"},
        {"a name with blanks and ')'", "9 (a) b (c)) R 2" + c_Middle + "42\n", true, 9, 2, 'R', 42, "a) b (c)"},
        {"the last field the start time", "5 (sh) S 4" + c_Middle + "12", true, 5, 4, 'S', 12, "sh"},
        {"cut before the start time", "5 (sh) S 4" + c_Middle, false, 0, 0, 0, 0, ""},
        {"cut in the middle", "5 (sh) S 4 4123 4123", false, 0, 0, 0, 0, ""},
        {"no parent", "5 (sh) S", false, 0, 0, 0, 0, ""},
        {"no end of name", "5 (sh S 4" + c_Middle + "12", false, 0, 0, 0, 0, ""},
        {"no id", "(sh) S 4" + c_Middle + "12", false, 0, 0, 0, 0, ""},
        {"empty", "", false, 0, 0, 0, 0, ""},
        {"an id past what a process id holds", "4073704020 (sudo) S 1" + c_Middle + "12", false, 0, 0, 0, 0, ""},
        {"a parent past what a process id holds", "5 (sh) S 2147483648" + c_Middle + "12", false, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessEntry e;
        ASSERT_EQ(c.parsed, ParseProcessStat(c.line, e));
        if (!c.parsed)
            continue;
        EXPECT_EQ(c.pid, e.pid);
        EXPECT_EQ(c.ppid, e.ppid);
        EXPECT_EQ(c.state, e.state);
        EXPECT_EQ(c.start, e.start);
        EXPECT_EQ(c.comm, e.name);
    }
    // Every valid line cut at every length: refused, never misread.
    const std::string whole = "4123 (pppd) S 4120" + c_Middle + "98765";
    for (size_t n = 0; n + 5 < whole.size(); ++n) {
        ProcessEntry e;
        EXPECT_FALSE(ParseProcessStat(whole.substr(0, n), e) && e.start == 98765) << n;
    }
}

TEST(DialupProcessesTest, TheProgramBelowSudoAndWhatRunsBelowIt)
{
    // 100 sudo -> 101 pppd -> 102 sh -> 103 chat; 200 sudo -> 201 sudo
    // (monitor) -> 202 pppd; 300 sudo alone; 50 unrelated.
    const std::vector<ProcessEntry> table = {
        Entry(50, 1, "bash"),    Entry(103, 102, "chat"), Entry(100, 10, "sudo"), Entry(101, 100, "pppd"),
        Entry(102, 101, "sh"),   Entry(200, 10, "sudo"),  Entry(201, 200, "sudo"), Entry(202, 201, "pppd"),
        Entry(300, 10, "sudo"),
    };
    EXPECT_EQ(101, ProgramBelowSudoIn(table, 100));
    EXPECT_EQ(202, ProgramBelowSudoIn(table, 200));
    EXPECT_EQ(0, ProgramBelowSudoIn(table, 300));
    EXPECT_EQ(0, ProgramBelowSudoIn(table, 999));
    EXPECT_EQ((std::vector<int>{102, 103}), DescendantsIn(table, 101));
    EXPECT_EQ((std::vector<int>{201, 202}), DescendantsIn(table, 200));
    EXPECT_TRUE(DescendantsIn(table, 300).empty());

    // A table read while processes came and went may hold a loop.
    const std::vector<ProcessEntry> loop = {Entry(1, 3, "a"), Entry(2, 1, "b"), Entry(3, 2, "c")};
    EXPECT_EQ((std::vector<int>{2, 3}), DescendantsIn(loop, 1));
}

TEST(DialupProcessesTest, ThisProcessReadsAsItselfAndAHandleSeesAnEnd)
{
    Connection::detail::ProcessEntry self;
    ASSERT_TRUE(Connection::detail::ReadProcessEntry(getpid(), self));
    EXPECT_EQ(getpid(), self.pid);
    EXPECT_EQ(getppid(), self.ppid);
    EXPECT_GT(self.start, 0u);

    Connection::detail::ProcessHandle handle;
    EXPECT_TRUE(handle.Ended());  // none held
    ASSERT_TRUE(handle.Open(getpid()));
    EXPECT_FALSE(handle.Ended());
    EXPECT_FALSE(handle.Open(0));
}
