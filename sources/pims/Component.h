// Pims::Component: one node of a PIM source's folder tree: its display
// name, the source's opaque handle and object type, and the keys of its
// items. A node whose folder items type is c_iOwnedItems owns its keys
// (Pims::BaseKey objects) and deletes them with itself.
//
// Threads: none of its own; a tree is used by one thread at a time.
// Ownership: nodes are made by Pims::Folders and belong to the folder they
// are appended to. There is no virtual destructor: the folder that deletes
// a node knows its concrete class from the folder flag.
#pragma once

#include "pims/PimVersion.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <vector>

namespace Pims {

class Composite;

class KX_EXPORT Component
{
public:
    // The folder items type under which a node owns its item keys.
    static const int32_t c_iOwnedItems = 1;

    Component(const TString<wchar_t>& name, PimVersion::Pim pim);
    ~Component();

    // Adding a child to a plain node does nothing.
    virtual void Add(Component* child);

    const TString<wchar_t>& GetName() const { return m_strName; }
    void SetItemKey(void* key) { m_pItemKey = key; }
    void* GetItemKey() const { return m_pItemKey; }
    void SetObjectType(int32_t type) { m_iObjectType = type; }
    int32_t GetObjectType() const { return m_iObjectType; }
    void SetFolderItemsType(int32_t type) { m_iFolderItemsType = type; }
    int32_t GetFolderItemsType() const { return m_iFolderItemsType; }
    bool IsFolder() const { return m_bFolder; }
    void SetNodeKind(int32_t kind) { m_iNodeKind = kind; }
    int32_t GetNodeKind() const { return m_iNodeKind; }

    // Appends a key; an empty pointer is ignored.
    void AddItem(void* item);
    const std::vector<void*>& GetItems() const { return m_vItems; }
    // Deletes the keys when the node owns them, and empties the list either
    // way, so a key is deleted once however often this runs.
    void ItemsClear();

    // Deletes a node made by the builders as the class its folder flag
    // names (a folder with its whole subtree).
    static void Destroy(Component* node);

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

protected:
    TString<wchar_t> m_strName;
    void* m_pItemKey;
    int32_t m_iObjectType;
    int32_t m_iFolderItemsType;
    bool m_bFolder;
    std::vector<void*> m_vItems;
    int32_t m_iNodeKind;
};

} // namespace Pims
