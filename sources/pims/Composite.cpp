#include "pims/Composite.h"

namespace Pims {

Composite::Composite(const TString<wchar_t>& name, PimVersion::Pim pim) : Component(name, pim), m_bOption(false) {}

Composite::~Composite()
{
    ClearAll();
}

void Composite::Add(Component* child)
{
    m_vChildren.push_back(child);
}

void Composite::Clear(Composite* folder)
{
    if (!folder)
        return;
    // Taken out first: a child folder's own clearing must not see a list
    // that still names nodes being deleted.
    std::vector<Component*> children;
    children.swap(folder->m_vChildren);
    for (Component* child : children)
        Component::Destroy(child);
}

void Composite::ClearAll()
{
    Clear(this);
}

} // namespace Pims
