// scripts/lib/cores.sh, which sizes the test run and the build: nproc,
// lowered to a control group's CPU quota (cgroup v2 "cpu.max", v1
// "cpu.cfs_quota_us" over "cpu.cfs_period_us", rounded up), read here from
// a folder laid out as the groups are mounted.
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace kxtest {
namespace {

int UsableCores(const std::string& root)
{
    std::string out;
    if (RunCommand({"bash", "-c", "set -euo pipefail; . \"$0\"; kx_usable_cores \"$1\"",
                    SourceTreeFile("scripts/lib/cores.sh"), root},
                   &out) != 0)
        return -2;
    return std::atoi(out.c_str());
}

TEST(CoresScriptTest, AQuotaLowersNprocAndNoQuotaLeavesIt)
{
    std::string nproc;
    ASSERT_EQ(0, RunCommand({"nproc"}, &nproc));
    const int cpus = std::atoi(nproc.c_str());
    ASSERT_GT(cpus, 0);
    struct Case
    {
        const char* name;
        const char* cpuMax;   // cgroup v2, nullptr: no file
        const char* v1Quota;  // cgroup v1 cpu/cpu.cfs_quota_us, nullptr: no file
        int expected;         // before the nproc bound
    } cases[] = {
        {"no control group files", nullptr, nullptr, cpus},
        {"v2 two cores", "200000 100000\n", nullptr, 2},
        {"v2 one and a half cores round up", "150000 100000\n", nullptr, 2},
        {"v2 no limit", "max 100000\n", nullptr, cpus},
        {"v2 garbled", "lots\n", nullptr, cpus},
        {"v1 three cores", nullptr, "300000\n", 3},
        {"v1 no limit", nullptr, "-1\n", cpus},
        {"the lower of v2 and v1", "400000 100000\n", "100000\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        if (c.cpuMax)
            WriteFile(root.File("cpu.max"), c.cpuMax);
        if (c.v1Quota) {
            ASSERT_EQ(0, ::mkdir(root.File("cpu").c_str(), 0755));
            WriteFile(root.File("cpu/cpu.cfs_quota_us"), c.v1Quota);
            WriteFile(root.File("cpu/cpu.cfs_period_us"), "100000\n");
        }
        EXPECT_EQ(std::min(c.expected, cpus), UsableCores(root.Path()));
    }
}

} // namespace
} // namespace kxtest
