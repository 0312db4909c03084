// The folder tree of a PIM source: who owns which node and key, and what
// the clearing leaves (ASan reports a node or key deleted twice or never).
#include "pims/Composite.h"
#include "pims/Folders.h"
#include "pims/Item.h"
#include "pims/MacOSKey.h"
#include "pims/NotesKey.h"
#include "pims/VistaKey.h"

#include <gtest/gtest.h>

namespace {

using Pims::Component;
using Pims::Composite;
using Pims::Folders;
using Pims::PimVersion;

// A key that counts its own deletions.
class CountedKey : public Pims::NotesKey
{
public:
    explicit CountedKey(int& deleted) : m_deleted(deleted) {}
    ~CountedKey() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST(PimFoldersTest, ClearingAThreeLevelTreeLeavesAnEmptyRootThatFillsAgain)
{
    int deleted = 0;
    Folders folders;
    Composite* top = folders.AddFolder(L"Contacts", nullptr, 7, false, PimVersion::Notes);
    Composite* mid = folders.AddSubFolder(L"Work", top, nullptr, 7, PimVersion::Notes, Component::c_iOwnedItems);
    Composite* low = folders.AddSubFolderEx(L"Team", mid, nullptr, 7, false, PimVersion::Notes,
                                            Component::c_iOwnedItems);
    folders.AddItem(L"Alice", low, nullptr, 9, PimVersion::Notes, 0);
    folders.AddItem(L"Bob", mid, nullptr, 9, PimVersion::Notes, 0);
    low->AddItem(new CountedKey(deleted));
    mid->AddItem(new CountedKey(deleted));

    ASSERT_EQ(1u, folders.GetRoot()->GetChildren().size());
    EXPECT_TRUE(top->IsFolder());
    EXPECT_FALSE(top->GetOption());
    EXPECT_TRUE(mid->GetOption());
    EXPECT_FALSE(low->GetOption());
    ASSERT_EQ(2u, mid->GetChildren().size());
    EXPECT_FALSE(mid->GetChildren()[1]->IsFolder());
    EXPECT_EQ(1, mid->GetChildren()[1]->GetNodeKind());

    folders.Clear();
    EXPECT_EQ(2, deleted);
    EXPECT_TRUE(folders.GetRoot()->GetChildren().empty());
    EXPECT_FALSE(folders.GetRoot()->IsFolder());

    Composite* again = folders.AddFolder(L"Again", nullptr, 1, true, PimVersion::Vista);
    folders.AddItem(L"Carol", again, nullptr, 9, PimVersion::Vista, 0);
    EXPECT_EQ(1u, folders.GetRoot()->GetChildren().size());
}

TEST(PimFoldersTest, ClearingASubfolderEmptiesItsChildrenList)
{
    Folders folders;
    Composite* top = folders.AddFolder(L"Mail", nullptr, 1, false, PimVersion::Notes);
    Composite* sub = folders.AddSubFolder(L"Inbox", top, nullptr, 1, PimVersion::Notes, 0);
    folders.AddItem(L"m1", sub, nullptr, 2, PimVersion::Notes, 0);
    folders.AddSubFolder(L"Old", sub, nullptr, 1, PimVersion::Notes, 0);

    Composite::Clear(sub);
    // The list named deleted nodes before: the tree's own clearing at the
    // end would delete them a second time.
    EXPECT_TRUE(sub->GetChildren().empty());
    folders.AddItem(L"m2", sub, nullptr, 2, PimVersion::Notes, 0);
    EXPECT_EQ(1u, sub->GetChildren().size());
}

TEST(PimFoldersTest, FolderMadeWithoutParentIsTheCallersAndAnItemWithoutParentIsNotMade)
{
    Folders folders;
    Composite* loose = folders.AddSubFolder(L"Loose", nullptr, nullptr, 1, PimVersion::MacOS, 0);
    ASSERT_NE(nullptr, loose);
    folders.AddItem(L"child", loose, nullptr, 2, PimVersion::MacOS, 0);
    // Nothing holds such an item: it is not made (LeakSanitizer would see it).
    folders.AddItem(L"orphan", nullptr, nullptr, 2, PimVersion::MacOS, 0);
    EXPECT_TRUE(folders.GetRoot()->GetChildren().empty());
    Component::Destroy(loose);
}

TEST(PimFoldersTest, KeysAreDeletedWithTheirNodeOnlyWhenItOwnsThem)
{
    int deleted = 0;
    CountedKey kept(deleted);
    {
        Folders folders;
        Composite* owning =
            folders.AddSubFolder(L"owning", folders.GetRoot().get(), nullptr, 1, PimVersion::Notes, 1);
        Composite* lending =
            folders.AddSubFolder(L"lending", folders.GetRoot().get(), nullptr, 1, PimVersion::Notes, 0);
        owning->AddItem(new CountedKey(deleted));
        owning->AddItem(nullptr);
        lending->AddItem(&kept);
        EXPECT_EQ(1u, owning->GetItems().size());
        // Cleared once by hand, then again by the destructor: deleted once.
        owning->ItemsClear();
        EXPECT_EQ(1, deleted);
        EXPECT_TRUE(owning->GetItems().empty());
        owning->AddItem(new CountedKey(deleted));
    }
    EXPECT_EQ(2, deleted);
}

TEST(PimFoldersTest, AddingAChildToAnItemDoesNothing)
{
    Pims::Item item(L"leaf", PimVersion::Notes);
    Composite other(L"other", PimVersion::Notes);
    item.Add(&other);
    EXPECT_FALSE(item.IsFolder());
    EXPECT_EQ(nullptr, item.GetItemKey());
}

TEST(PimKeysTest, EachKeyKeepsItsIdsWhereItsSourceDoes)
{
    Pims::NotesKey notes;
    notes.SetEntryId(L"N1");
    notes.SetParentEntryId(L"N0");
    EXPECT_EQ(PimVersion::Notes, notes.GetPim());
    EXPECT_EQ(L"N1", notes.GetEntryId());
    EXPECT_EQ(L"N0", notes.GetParentEntryId());

    Pims::VistaKey vista;
    vista.SetEntryId(L"V1");
    vista.SetParentEntryId(L"V0");
    EXPECT_EQ(PimVersion::Vista, vista.GetPim());
    EXPECT_EQ(L"V1", vista.GetOwnEntryId());
    EXPECT_EQ(L"V0", vista.GetOwnParentEntryId());
    EXPECT_TRUE(vista.GetEntryId().empty());
    EXPECT_TRUE(vista.GetParentEntryId().empty());

    Pims::MacOSKey mac;
    mac.SetEntryId(L"M1");
    EXPECT_EQ(PimVersion::MacOS, mac.GetPim());
    EXPECT_EQ(L"M1", mac.GetOwnEntryId());
    EXPECT_TRUE(mac.GetEntryId().empty());
}

} // namespace
