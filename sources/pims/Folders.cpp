#include "pims/Folders.h"

#include "pims/Item.h"

namespace Pims {

Folders::Folders() : m_pRoot(new Composite(L"root", PimVersion::Unknown))
{
    // The root is no folder of the source: flag false, it owns no items.
    m_pRoot->SetNodeKind(0);
}

Folders::~Folders()
{
    Clear();
}

Composite* Folders::AddFolder(const TString<wchar_t>& name, void* key, int32_t objectType, bool option,
                              PimVersion::Pim pim)
{
    Composite* folder = new Composite(name, pim);
    folder->SetNodeKind(0);
    folder->SetFolderFlag(true);
    folder->SetItemKey(key);
    folder->SetObjectType(objectType);
    folder->SetOption(option);
    m_pRoot->Add(folder);
    return folder;
}

Composite* Folders::AddSubFolder(const TString<wchar_t>& name, Composite* parent, void* key, int32_t objectType,
                                 PimVersion::Pim pim, int32_t itemsType)
{
    return AddSubFolderEx(name, parent, key, objectType, true, pim, itemsType);
}

Composite* Folders::AddSubFolderEx(const TString<wchar_t>& name, Composite* parent, void* key,
                                   int32_t objectType, bool option, PimVersion::Pim pim, int32_t itemsType)
{
    Composite* folder = new Composite(name, pim);
    folder->SetNodeKind(0);
    folder->SetFolderFlag(true);
    folder->SetItemKey(key);
    folder->SetObjectType(objectType);
    folder->SetOption(option);
    folder->SetFolderItemsType(itemsType);
    if (parent)
        parent->Add(folder);
    return folder;
}

void Folders::AddItem(const TString<wchar_t>& name, Composite* parent, void* key, int32_t objectType,
                      PimVersion::Pim pim, int32_t itemsType)
{
    // Nothing would hold an item made without a parent.
    if (!parent)
        return;
    Item* item = new Item(name, pim);
    item->SetNodeKind(1);
    item->SetItemKey(key);
    item->SetObjectType(objectType);
    item->SetFolderItemsType(itemsType);
    parent->Add(item);
}

void Folders::Clear()
{
    if (m_pRoot)
        m_pRoot->ClearAll();
}

} // namespace Pims
