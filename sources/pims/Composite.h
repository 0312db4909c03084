// Pims::Composite: a folder of the tree; it owns its children. Clearing a
// folder deletes its whole subtree depth first and empties its children
// list, so no pointer to a deleted node stays behind.
// Threads and ownership as Pims::Component's.
#pragma once

#include "pims/Component.h"

#include <vector>

namespace Pims {

class KX_EXPORT Composite final : public Component
{
public:
    Composite(const TString<wchar_t>& name, PimVersion::Pim pim);
    // Deletes what the folder still holds.
    ~Composite();

    // Appends the child (an empty pointer too; the clearing skips it); the
    // folder owns it from now on.
    void Add(Component* child) override;

    // Deletes every descendant of `folder` and empties its children list.
    static void Clear(Composite* folder);
    // The same for this folder; the folder itself stays and can be filled
    // again.
    void ClearAll();

    const std::vector<Component*>& GetChildren() const { return m_vChildren; }
    void SetFolderFlag(bool folder) { m_bFolder = folder; }
    void SetOption(bool option) { m_bOption = option; }
    bool GetOption() const { return m_bOption; }

private:
    std::vector<Component*> m_vChildren;
    bool m_bOption;
};

} // namespace Pims
