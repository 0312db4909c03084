// The test support's files of the source tree without CTest's variables,
// as a benchmark started by hand from build/benchmarks/bin finds them: the
// fake dial-up programs and the operator data scripts.
#include "support/ConnectionTestSupport.h"
#include "support/DialupFakes.h"
#include "support/ScopedEnv.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(SourceTreeTest, FilesAreFoundWithoutCTestsVariable)
{
    const std::string given = kxtest::SourceTree();
    kxtest::ScopedEnv env("KX_SOURCE_DIR", nullptr);
    EXPECT_EQ(given, kxtest::SourceTree()) << "the build's own source tree is the one CTest names";
    kxtest::DialupFakes fakes;
    for (const auto& program : fakes.Programs())
        EXPECT_EQ(0, ::access(program.second.c_str(), X_OK)) << program.first << " at " << program.second;
    EXPECT_EQ(0, ::access(kxtest::SourceFile("data/profils/00-schema.sql").c_str(), R_OK));
}
