// scripts/lib/xvfb.sh, the display scripts/run and scripts/screenshots start
// when there is none: a free number that another server takes a moment
// earlier is left to it, since that server's socket shows while ours is
// still failing and goes when its owner ends.
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kxtest {
namespace {

// Stands in for Xvfb on PATH: asked first, it plays the server that loses
// the race (another's lock and socket appear, it fails a little later);
// then the real one. Like a server, it takes the lock only when there is
// none and never replaces a socket: a real server that started on the same
// number meanwhile keeps its files. The state file names the number once
// both are the stand-in's own.
const char* const c_szFakeXvfb = R"(#!/bin/bash
n=${1#:}
if [ ! -e "$KX_FAKE_STATE" ]; then
  touch "$KX_FAKE_STATE"
  (set -o noclobber; printf '%10d\n' 1 > "/tmp/.X$n-lock") 2>/dev/null || exit 1
  python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "/tmp/.X11-unix/X$n" 2>/dev/null ||
    { rm -f "/tmp/.X$n-lock"; exit 1; }
  echo "$n" > "$KX_FAKE_STATE"
  sleep 2
  echo "Fatal server error: Server is already active for display $n" >&2
  exit 1
fi
exec /usr/bin/Xvfb "$@"
)";

TEST(XvfbScriptGuiTest, ADisplayAnotherServerTookIsLeftToIt)
{
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/tmp/.X11-unix", W_OK) != 0)
        GTEST_SKIP() << "no Xvfb or no /tmp/.X11-unix to write to";
    TempDir dir;
    ASSERT_EQ(0, ::mkdir(dir.File("bin").c_str(), 0755));
    WriteFile(dir.File("bin/Xvfb"), c_szFakeXvfb);
    ASSERT_EQ(0, ::chmod(dir.File("bin/Xvfb").c_str(), 0755));

    std::string out;
    const int status = RunCommand(
        {"env", "PATH=" + dir.File("bin") + ":" + std::getenv("PATH"), "KX_FAKE_STATE=" + dir.File("taken"), "bash",
         "-c",
         ". \"$0\"; kx_start_xvfb \"$1\" || exit 3; echo \"$DISPLAY\"; xdpyinfo > /dev/null && echo answered;"
         " kill \"$xvfb_pid\"; wait \"$xvfb_pid\"",
         SourceTreeFile("scripts/lib/xvfb.sh"), dir.File("xvfb.log")},
        &out);
    std::string taken = ReadFile(dir.File("taken"));
    while (!taken.empty() && taken.back() == '\n')
        taken.pop_back();
    if (!taken.empty()) {
        ::unlink(("/tmp/.X" + taken + "-lock").c_str());
        ::unlink(("/tmp/.X11-unix/X" + taken).c_str());
    }
    ASSERT_FALSE(taken.empty()) << "the stand-in never took a number of its own\n" << out;
    EXPECT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find(":" + taken + "\n")) << out;
    EXPECT_NE(std::string::npos, out.find("answered")) << out;
}

// The scripts run one program after another on their display. A server
// that resets as its last client leaves drops every client that connects
// during the reset, and the next program cannot open the display; its root
// window's properties go with the reset, which shows it from outside.
TEST(XvfbScriptGuiTest, TheDisplayOutlivesItsLastClient)
{
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xprop", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb or no xprop";
    TempDir dir;

    std::string out;
    const int status = RunCommand(
        {"bash", "-c",
         ". \"$0\"; kx_start_xvfb \"$1\" || exit 3; rc=0;"
         " for i in 1 2 3 4 5; do"
         "   xprop -root -f KX_TEST_MARK 8s -set KX_TEST_MARK \"kept$i\" || { echo \"set $i refused\"; rc=1; };"
         "   xprop -root KX_TEST_MARK | grep -q \"kept$i\" || { echo \"mark $i lost\"; rc=1; };"
         " done;"
         " kill \"$xvfb_pid\"; wait \"$xvfb_pid\"; exit $rc",
         SourceTreeFile("scripts/lib/xvfb.sh"), dir.File("xvfb.log")},
        &out);
    EXPECT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find("lost")) << out;
}

} // namespace
} // namespace kxtest
