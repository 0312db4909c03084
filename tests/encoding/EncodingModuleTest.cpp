#include "encoding/EncodingModule.h"

#include "encoding/GSMCharSet.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/LibModuleManager.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

size_t RegisteredModules()
{
    return Toolkit::Instance<Toolkit::LibModuleManager>()->GetModuleCount();
}

TEST(EncodingModuleTest, LoadingRegistersOneModuleUnloadingRemovesIt)
{
    ASSERT_NE(nullptr, Toolkit::LibModuleManager::s_pInstance);
    // The library was loaded with this program, so its module is in.
    const size_t loaded = RegisteredModules();
    ASSERT_GE(loaded, 1u);

    DllencodingModuleUnload();
    EXPECT_EQ(loaded - 1, RegisteredModules());
    DllencodingModuleUnload();
    EXPECT_EQ(loaded - 1, RegisteredModules()) << "a second unload finds nothing to remove";

    DllencodingModuleLoad();
    EXPECT_EQ(loaded, RegisteredModules());
}

// The library has no singletons: the registry's passes over its module
// change nothing, log nothing, and the library keeps working after them.
TEST(EncodingModuleTest, InitializeAndReleaseDoNothing)
{
    ASSERT_NE(nullptr, EncodingModuleInstance());
    const size_t registered = RegisteredModules();
    kxtest::Log().Clear();
    for (int pass = 0; pass < 2; ++pass) {
        EncodingModuleInstance()->Initialize();
        EncodingModuleInstance()->Release();
    }
    EXPECT_EQ(registered, RegisteredModules());
    EXPECT_TRUE(kxtest::Log().Text().empty()) << "nothing to say";
    Encoding::GSMCharSet charset;
    EXPECT_EQ(0x41, charset.UnicodeToGsm(L'A')) << "the alphabet is still there";
}

} // namespace
