// The UI toolkit's module: every singleton made once by Initialize and
// dropped by Release, an existing one kept, copies outliving the release.
#include "UI/toolkit/controls/AppController.h"
#include "UI/toolkit/app/LibModule.h"
#include "UI/toolkit/app/SingleAppInstance.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "UI/toolkit/controls/HotkeysManager.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/navigation/EventManager.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/ShortcutManager.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/popups/NotifPopupManager.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "support/SingletonScope.h"
#include "support/WxInit.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/LibModuleManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using namespace UIKit;

// The objects every holder refers to (null for an empty holder).
std::vector<const void*> Singletons()
{
    // Raw addresses are taken from temporary smart pointers, so the list keeps no object alive and
    // does not disturb the reference counts checked later. The order is fixed, which lets two
    // lists be compared place by place. ScreenManager and AppController are not among them.
    return {Toolkit::Instance<Appearance>().get(),       Toolkit::Instance<ConfDataFile>().get(),
            Toolkit::Instance<CtrlFactory>().get(),      Toolkit::Instance<TemplateManager>().get(),
            Toolkit::Instance<EventManager>().get(),     Toolkit::Instance<HotkeysManager>().get(),
            Toolkit::Instance<TransitionManager>().get(), Toolkit::Instance<SequenceManager>().get(),
            Toolkit::Instance<ShortcutManager>().get(),  Toolkit::Instance<PluginManager>().get(),
            Toolkit::Instance<DCControler>().get(),      Toolkit::Instance<MainSettingsController>().get(),
            Toolkit::Instance<NotifPopupManager>().get(), Toolkit::Instance<SingleApplicationInstance>().get()};
}

TEST(UIToolkitModuleTest, RegisteredWhenTheLibraryLoads)
{
    ASSERT_TRUE(UIToolkitModule());
    Toolkit::smart_ptr<Toolkit::LibModuleManager> registry = Toolkit::Instance<Toolkit::LibModuleManager>();
    ASSERT_TRUE(registry);
    // The count is taken after the library has registered itself, so the explicit load call below
    // is already the second one.
    const size_t count = registry->GetModuleCount();
    DllUIToolkitModuleLoad();
    EXPECT_EQ(count, registry->GetModuleCount()) << "loading twice registers one module";
}

TEST(UIToolkitModuleTest, InitializeMakesEachSingletonOnceReleaseDropsThem)
{
    kxtest::WxScope wx;
    // Needs a process in which no earlier test left a singleton behind; this is why the tests here
    // end with Release.
    for (const void* s : Singletons())
        EXPECT_EQ(nullptr, s);

    // One made before stays the same object.
    EventManager* own = new EventManager;
    // A holder is a heap-allocated smart pointer behind the static s_pInstance. Setting it by hand
    // stands for a singleton made before the module was initialized.
    EventManager::s_pInstance = new Toolkit::smart_ptr<EventManager>(own);
    UIToolkitModule()->Initialize();
    const std::vector<const void*> made = Singletons();
    // The set drops duplicates, so equal sizes mean no two holders share an object. A single null
    // would still pass that check, hence the separate count of nulls.
    EXPECT_EQ(made.size(), std::set<const void*>(made.begin(), made.end()).size()) << "distinct";
    EXPECT_EQ(0u, std::set<const void*>(made.begin(), made.end()).count(nullptr));
    EXPECT_EQ(own, Toolkit::Instance<EventManager>().get());

    UIToolkitModule()->Initialize();
    EXPECT_EQ(made, Singletons()) << "a second Initialize makes nothing";

    // This copy outlives the holder. A count of 1 after Release shows that the holder and any
    // other singleton that used the manager have let go of it.
    Toolkit::smart_ptr<SequenceManager> kept = Toolkit::Instance<SequenceManager>();
    UIToolkitModule()->Release();
    for (const void* s : Singletons())
        EXPECT_EQ(nullptr, s);
    EXPECT_EQ(1, kept.GetRefCount()) << "a copy keeps its object after the release";
    EXPECT_FALSE(kept->GetCurrentSequence());
    // Released twice in a row on purpose: the second call meets holders that are already empty.
    UIToolkitModule()->Release();

    UIToolkitModule()->Initialize();
    // Comparing addresses is sound because kept still owns the old object, so the allocator cannot
    // hand its address to the new one.
    EXPECT_NE(kept.get(), Toolkit::Instance<SequenceManager>().get()) << "fresh objects after a release";
    UIToolkitModule()->Release();
}

// Which holders are still set when a probe goes, by class.
typedef std::map<std::string, bool> Held;

// Reads the static holder pointers directly, as it is called from destructors in the middle of
// Release and should report the holders just as they stand at that moment.
Held HeldNow()
{
    return {{"CtrlFactory", CtrlFactory::s_pInstance != nullptr},
            {"EventManager", EventManager::s_pInstance != nullptr},
            {"ScreenManager", ScreenManager::s_pInstance != nullptr},
            {"PluginManager", PluginManager::s_pInstance != nullptr},
            {"ConfDataFile", ConfDataFile::s_pInstance != nullptr},
            {"Appearance", Appearance::s_pInstance != nullptr},
            {"AppController", AppController::s_pInstance != nullptr}};
}

// Singletons installed before Initialize (which keeps them) that note,
// when they go, which others are still there.
class ConfProbe : public ConfDataFile
{
public:
    // The map belongs to the test and is held by reference, since the probe is already destroyed
    // when the result is read. The map must therefore outlive the Release call.
    explicit ConfProbe(Held& seen) : m_Seen(seen) {}
    // Runs before the base destructor, so the picture is taken before ConfDataFile's own cleanup
    // starts.
    ~ConfProbe() override { m_Seen = HeldNow(); }
    Held& m_Seen;
};

class AppearanceProbe : public Appearance
{
public:
    explicit AppearanceProbe(Held& seen) : m_Seen(seen) {}
    ~AppearanceProbe() override { m_Seen = HeldNow(); }
    Held& m_Seen;
};

// The configuration goes after the managers and the plug-ins, the
// appearance after it, the application controller last of these.
TEST(UIToolkitModuleTest, ReleaseKeepsTheConfigurationAndAppearanceToTheEnd)
{
    kxtest::WxScope wx;
    Held atConf, atAppearance;
    // Both probes go in before Initialize, or it would make ordinary objects instead. Release must
    // drop the last reference to each: if something still held one, its destructor would not have
    // run and its map would be empty in the comparisons below.
    ConfDataFile::s_pInstance = new Toolkit::smart_ptr<ConfDataFile>(new ConfProbe(atConf));
    Appearance::s_pInstance = new Toolkit::smart_ptr<Appearance>(new AppearanceProbe(atAppearance));
    UIToolkitModule()->Initialize();
    UIToolkitModule()->Release();

    // ConfDataFile reads false inside its own destructor, so its holder pointer is cleared before
    // the object is destroyed. Appearance and AppController are still in place at this point.
    EXPECT_EQ((Held{{"CtrlFactory", false},
                    {"EventManager", false},
                    {"ScreenManager", false},
                    {"PluginManager", false},
                    {"ConfDataFile", false},
                    {"Appearance", true},
                    {"AppController", true}}),
              atConf);
    // Differs from the first picture in one entry, Appearance, which by now has cleared its own
    // holder as well. AppController still being set shows that it goes later.
    EXPECT_EQ((Held{{"CtrlFactory", false},
                    {"EventManager", false},
                    {"ScreenManager", false},
                    {"PluginManager", false},
                    {"ConfDataFile", false},
                    {"Appearance", false},
                    {"AppController", true}}),
              atAppearance);
}

} // namespace
