#include "encoding/EncodingModule.h"

#include "toolkit/LibModuleManager.h"

#include <gtest/gtest.h>

namespace {

size_t RegisteredModules()
{
    return (*Toolkit::LibModuleManager::s_pInstance)->GetModuleCount();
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

TEST(EncodingModuleTest, InitializeAndReleaseDoNothing)
{
    Encoding::EncodingModule module;
    module.Initialize();
    module.Release();
}

} // namespace
