// Test entry: installs a capturing process logger for every test and prints
// the captured log when a test fails.
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new kxtest::LogCaptureEnvironment());
    ::testing::UnitTest::GetInstance()->listeners().Append(new kxtest::LogCapturePrinter());
    return RUN_ALL_TESTS();
}
