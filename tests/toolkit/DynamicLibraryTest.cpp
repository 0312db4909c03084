/*
 * Loads a small test module through the library wrapper and checks symbol lookup, failed loads and
 * who unloads the library. A failed load leaves an object that answers every lookup with null and
 * logs an error. The later tests also put a module registry in place, because the module registers
 * itself there when loaded and leaves it when unloaded. Captured log text and a check of the
 * process's loaded libraries show what happened.
 */
#include "toolkit/core/DynamicLibrary.h"

#include "toolkit/core/LibModuleManager.h"
#include "toolkit/core/UTF8.h"
#include "support/LoadedLibrary.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using Toolkit::DynamicLibrary;
using Toolkit::LibModuleManager;

namespace {

const TString<wchar_t> c_strModule = Toolkit::UTF8::ToUNICODE(KX_TEST_MODULE_PATH);

TEST(DynamicLibraryTest, SymbolsOfALoadedLibrary)
{
    DynamicLibrary lib(c_strModule);
    ASSERT_TRUE(lib.IsLoaded());
    EXPECT_EQ(c_strModule, lib.GetPath());
    typedef int (*Answer)();
    // The symbol comes back untyped, so the cast must match the exported function's real
    // signature; nothing checks it.
    auto answer = reinterpret_cast<Answer>(lib.GetSymbol(L"KxTestAnswer"));
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(42, answer());

    kxtest::Log().Clear();
    EXPECT_EQ(nullptr, lib.GetSymbol(L"NotExported"));
    EXPECT_EQ(nullptr, lib.GetSymbol(L""));
    EXPECT_TRUE(kxtest::Log().Text().empty()) << "a missing symbol is not an error";
    // dlerror returns the last loader error and clears it. Null here means the failed lookups left
    // no message that a later caller could take for its own.
    EXPECT_EQ(nullptr, dlerror()) << "and leaves no loader error behind";
}

TEST(DynamicLibraryTest, MissingFileGivesNullSymbolsAndALoggedError)
{
    kxtest::TempDir dir;
    DynamicLibrary lib(dir.WFile("Absent.plugin"));
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(nullptr, lib.GetSymbol(L"KxTestAnswer"));
    EXPECT_EQ(nullptr, lib.Detach());
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to load library : " + dir.WFile("Absent.plugin")));

    DynamicLibrary none;
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_EQ(nullptr, none.GetSymbol(L"KxTestAnswer"));
    // Unloading null must be harmless, since Detach returns null when nothing was loaded.
    DynamicLibrary::Unload(nullptr);
}

// An empty path names no file; it must not open the program itself, whose
// handle would find the symbols of every library loaded globally.
TEST(DynamicLibraryTest, EmptyPathLoadsNothing)
{
    // Stays loaded through the test, so a null from the second object cannot merely mean that the
    // symbol is absent from the process.
    DynamicLibrary loaded(c_strModule);
    ASSERT_NE(nullptr, loaded.GetSymbol(L"KxTestAnswer"));
    // Braces are needed: with parentheses this line would declare a function.
    DynamicLibrary lib{TString<wchar_t>()};
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(nullptr, lib.GetSymbol(L"KxTestAnswer"));
    EXPECT_EQ(nullptr, lib.GetSymbol(L"dlopen"));
    EXPECT_EQ(nullptr, lib.Detach());
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to load library"));
}

TEST(DynamicLibraryTest, NotASharedObject)
{
    kxtest::TempDir dir;
    // The file exists, so the failure comes from its content and not from a missing path.
    kxtest::WriteFile(dir.File("Garbage.plugin"), "not an ELF file");
    DynamicLibrary lib(dir.WFile("Garbage.plugin"));
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(nullptr, lib.GetSymbol(L"KxTestAnswer"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to load library"));
}

// A library loaded after the program initialised its modules registers at
// load and is initialised at once; detached, it stays loaded until its
// handle is unloaded, which unregisters and releases its module.
TEST(DynamicLibraryTest, DetachedLibraryKeepsItsModuleUntilUnloaded)
{
    // The registry must exist, and here be initialised, before the library is loaded, as the
    // module registers during the load.
    kxtest::SingletonScope<LibModuleManager> registry(new LibModuleManager);
    registry->Initialize(false);
    // If the library were still loaded, opening it again would only raise its reference count and
    // the module would not register anew.
    ASSERT_FALSE(kxtest::IsLibraryLoaded(KX_TEST_MODULE_PATH));

    void* handle = nullptr;
    {
        DynamicLibrary lib(c_strModule);
        ASSERT_TRUE(lib.IsLoaded());
        EXPECT_EQ(1u, registry->GetModuleCount());
        EXPECT_TRUE(kxtest::Log().Contains(L"test module initialised"));
        // Detach hands the handle to the caller. The object no longer counts as loaded, and its
        // destructor at the end of the block leaves the library alone.
        handle = lib.Detach();
        ASSERT_NE(nullptr, handle);
        EXPECT_FALSE(lib.IsLoaded());
    }
    EXPECT_TRUE(kxtest::IsLibraryLoaded(KX_TEST_MODULE_PATH));
    EXPECT_FALSE(kxtest::Log().Contains(L"test module released"));

    DynamicLibrary::Unload(handle);
    EXPECT_FALSE(kxtest::IsLibraryLoaded(KX_TEST_MODULE_PATH));
    EXPECT_TRUE(kxtest::Log().Contains(L"test module released"));
    EXPECT_TRUE(kxtest::Log().Contains(L"test module unloaded"));
    EXPECT_EQ(0u, registry->GetModuleCount());
}

TEST(DynamicLibraryTest, DestructorUnloads)
{
    // Without Initialize the module is registered but not initialised, and so it is not released
    // at unload either.
    kxtest::SingletonScope<LibModuleManager> registry(new LibModuleManager);
    {
        DynamicLibrary lib(c_strModule);
        EXPECT_EQ(1u, registry->GetModuleCount());
        EXPECT_FALSE(kxtest::Log().Contains(L"test module initialised")) << "registry not initialised";
    }
    EXPECT_FALSE(kxtest::IsLibraryLoaded(KX_TEST_MODULE_PATH));
    EXPECT_EQ(0u, registry->GetModuleCount());
    EXPECT_FALSE(kxtest::Log().Contains(L"test module released"));
}

} // namespace
