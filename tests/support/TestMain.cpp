// Test entry: installs a capturing process logger for every test and prints
// the captured log when a test fails. A test that still runs shortly before
// CTest's time-out (KX_TEST_TIMEOUT, seconds) prints every thread's stack
// and the log captured so far, so a hang is diagnosed from the run's output.
#include "support/HangReport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Started once per test program (CTest runs one test, or one unit suite,
// per process).
void WatchForHang()
{
    const char* value = std::getenv("KX_TEST_TIMEOUT");
    const int timeout = value ? std::atoi(value) : 0;
    // Long enough for gdb to print before CTest kills the process.
    const int margin = timeout >= 60 ? 20 : timeout / 3;
    if (timeout <= 0 || margin <= 0)
        return;
    kxtest::AllowStackReports();
    std::thread([timeout, margin] {
        std::this_thread::sleep_for(std::chrono::seconds(timeout - margin));
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "\nHANG: %s.%s still runs %d s before its time-out; every thread's stack:\n",
                     test ? test->test_suite_name() : "?", test ? test->name() : "?", margin);
        kxtest::PrintAllStacks();
        std::fprintf(stderr, "HANG: the log captured so far:\n%s\n", kxtest::CapturedLogText().c_str());
        std::fflush(stderr);
    }).detach();
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new kxtest::LogCaptureEnvironment());
    ::testing::UnitTest::GetInstance()->listeners().Append(new kxtest::LogCapturePrinter());
    WatchForHang();
    return RUN_ALL_TESTS();
}
