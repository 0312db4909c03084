// The PIM road: the tests' PIM plug-in found by its type's file pattern in
// a plug-in folder of its own, through the real loader and the registry
// that the library's module makes.
#include "contacts/ContactsModule.h"
#include "contacts/PersistentContactAdapters.h"

#include "support/LoadedLibrary.h"
#include "support/ProgramFoldersScope.h"

#include "toolkit/core/Instance.h"

#include <gtest/gtest.h>

using namespace Contacts;

namespace {

const std::string c_PimFile = std::string(KX_PIM_PLUGIN_DIR) + "/KXTestOutlookContactsAdapter.plugin";

class ContactsPimTest : public ::testing::Test
{
protected:
    ContactsPimTest() : folders(KX_PIM_PLUGIN_DIR) { module.Initialize(); }
    ~ContactsPimTest() override { module.Release(); }

    Toolkit::smart_ptr<PersistentContactAdapters> Registry()
    {
        return Toolkit::Instance<PersistentContactAdapters>();
    }

    kxtest::ProgramFoldersScope folders;
    LibModule module;
};

} // namespace

TEST_F(ContactsPimTest, OnlyTheTypeWithAPluginIsLoadedImportedAndAsked)
{
    ASSERT_TRUE(Registry());
    EXPECT_FALSE(ContactAdapter::CreateInstance(static_cast<PimType>(3)));
    EXPECT_FALSE(ContactAdapter::CreateInstance(PimVista));
    Registry()->InitAndImportAllPim();
    EXPECT_FALSE(Registry()->GetAdapter(PimMacOS));
    PersistentContactAdapterPtr outlook = Registry()->GetAdapter(PimOutlook);
    ASSERT_TRUE(outlook);
    EXPECT_EQ(outlook.get(), Registry()->GetAdapter(PimOutlook).get());

    ContactPtr paula = Registry()->GetPimContactWithPhoneNumber(L"06 12 34 56 78");
    ASSERT_TRUE(paula) << "imported and indexed by InitAndImportAllPim";
    EXPECT_EQ(L"Paula Pim", std::wstring(paula->GetFullName()));
    EXPECT_TRUE(paula->GetPhoto()->HasBytes());
    EXPECT_FALSE(Registry()->GetPimContactWithPhoneNumber(L"0611111111"));
    EXPECT_TRUE(kxtest::IsFileMapped(c_PimFile));
}

TEST_F(ContactsPimTest, ContactInfoOfAnEmptyOrUnknownDeviceLeavesTheOutValues)
{
    ContactPtr contact;
    PhotoPtr photo;
    EXPECT_FALSE(Registry()->GetContactInfo(Devices::DevicePtr(), L"0612345678", contact, photo));
    EXPECT_FALSE(contact);
    EXPECT_FALSE(photo);
    EXPECT_FALSE(Registry()->HasAdapter(42ULL));
}

TEST_F(ContactsPimTest, ModuleKeepsItsRegistryAndMakesANewOneAfterRelease)
{
    auto first = Registry();
    module.Initialize();
    EXPECT_EQ(first.get(), Registry().get());
    module.Release();
    EXPECT_FALSE(Registry());
    module.Initialize();
    ASSERT_TRUE(Registry());
    EXPECT_NE(first.get(), Registry().get());
}
