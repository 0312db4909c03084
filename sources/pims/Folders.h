// Pims::Folders: builds the folder tree of a PIM source under a root
// folder named "root", which owns everything appended to it.
//
// Threads: none of its own; one thread at a time. Ownership: the root is
// held by the builder; a folder made without a parent belongs to the
// caller (delete it with Pims::Component::Destroy). An item needs a parent:
// without one nothing is made.
#pragma once

#include "pims/Composite.h"
#include "pims/PimVersion.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Pims {

class KX_EXPORT Folders
{
public:
    Folders();
    // Clears the tree, then lets the root go.
    ~Folders();

    // A folder (option as given, items not owned) appended to the root.
    Composite* AddFolder(const TString<wchar_t>& name, void* key, int32_t objectType, bool option,
                         PimVersion::Pim pim);
    // A folder with the option set; appended to `parent` when one is given.
    Composite* AddSubFolder(const TString<wchar_t>& name, Composite* parent, void* key, int32_t objectType,
                            PimVersion::Pim pim, int32_t itemsType);
    Composite* AddSubFolderEx(const TString<wchar_t>& name, Composite* parent, void* key, int32_t objectType,
                              bool option, PimVersion::Pim pim, int32_t itemsType);
    // An item appended to `parent`; nothing without a parent.
    void AddItem(const TString<wchar_t>& name, Composite* parent, void* key, int32_t objectType,
                 PimVersion::Pim pim, int32_t itemsType);

    // Everything below the root goes; the root stays.
    void Clear();

    const Toolkit::smart_ptr<Composite>& GetRoot() const { return m_pRoot; }

    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

private:
    Toolkit::smart_ptr<Composite> m_pRoot;
};

} // namespace Pims
