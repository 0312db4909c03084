// The UI toolkit's module: every singleton made once by Initialize and
// dropped by Release, an existing one kept, copies outliving the release.
#include "UI/toolkit/Appearance.h"
#include "UI/toolkit/ConfDataFile.h"
#include "UI/toolkit/EventManager.h"
#include "UI/toolkit/HotkeysManager.h"
#include "UI/toolkit/LibModule.h"
#include "UI/toolkit/PluginManager.h"
#include "UI/toolkit/SequenceManager.h"
#include "UI/toolkit/ShortcutManager.h"
#include "UI/toolkit/TransitionManager.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "support/SingletonScope.h"
#include "support/WxInit.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/LibModuleManager.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace UIKit;

// The objects every holder refers to (null for an empty holder).
std::vector<const void*> Singletons()
{
    return {Toolkit::Instance<Appearance>().get(),       Toolkit::Instance<ConfDataFile>().get(),
            Toolkit::Instance<CtrlFactory>().get(),      Toolkit::Instance<TemplateManager>().get(),
            Toolkit::Instance<EventManager>().get(),     Toolkit::Instance<HotkeysManager>().get(),
            Toolkit::Instance<TransitionManager>().get(), Toolkit::Instance<SequenceManager>().get(),
            Toolkit::Instance<ShortcutManager>().get(),  Toolkit::Instance<PluginManager>().get()};
}

TEST(UIToolkitModuleTest, RegisteredWhenTheLibraryLoads)
{
    ASSERT_TRUE(UIToolkitModule());
    Toolkit::smart_ptr<Toolkit::LibModuleManager> registry = Toolkit::Instance<Toolkit::LibModuleManager>();
    ASSERT_TRUE(registry);
    const size_t count = registry->GetModuleCount();
    DllUIToolkitModuleLoad();
    EXPECT_EQ(count, registry->GetModuleCount()) << "loading twice registers one module";
}

TEST(UIToolkitModuleTest, InitializeMakesEachSingletonOnceReleaseDropsThem)
{
    kxtest::WxScope wx;
    for (const void* s : Singletons())
        EXPECT_EQ(nullptr, s);

    // One made before stays the same object.
    EventManager* own = new EventManager;
    EventManager::s_pInstance = new Toolkit::smart_ptr<EventManager>(own);
    UIToolkitModule()->Initialize();
    const std::vector<const void*> made = Singletons();
    EXPECT_EQ(made.size(), std::set<const void*>(made.begin(), made.end()).size()) << "distinct";
    EXPECT_EQ(0u, std::set<const void*>(made.begin(), made.end()).count(nullptr));
    EXPECT_EQ(own, Toolkit::Instance<EventManager>().get());

    UIToolkitModule()->Initialize();
    EXPECT_EQ(made, Singletons()) << "a second Initialize makes nothing";

    Toolkit::smart_ptr<SequenceManager> kept = Toolkit::Instance<SequenceManager>();
    UIToolkitModule()->Release();
    for (const void* s : Singletons())
        EXPECT_EQ(nullptr, s);
    EXPECT_EQ(1, kept.GetRefCount()) << "a copy keeps its object after the release";
    EXPECT_FALSE(kept->GetCurrentSequence());
    UIToolkitModule()->Release();

    UIToolkitModule()->Initialize();
    EXPECT_NE(kept.get(), Toolkit::Instance<SequenceManager>().get()) << "fresh objects after a release";
    UIToolkitModule()->Release();
}

} // namespace
