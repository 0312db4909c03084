#include "pims/Component.h"

#include "pims/BaseKey.h"
#include "pims/Composite.h"
#include "pims/Item.h"

namespace Pims {

Component::Component(const TString<wchar_t>& name, PimVersion::Pim)
    : m_strName(name), m_pItemKey(nullptr), m_iObjectType(0), m_iFolderItemsType(0), m_bFolder(false),
      m_iNodeKind(0)
{
}

Component::~Component()
{
    ItemsClear();
}

void Component::Add(Component*) {}

void Component::AddItem(void* item)
{
    if (item)
        m_vItems.push_back(item);
}

void Component::ItemsClear()
{
    if (m_iFolderItemsType == c_iOwnedItems) {
        for (void* item : m_vItems)
            delete static_cast<BaseKey*>(item);
    }
    m_vItems.clear();
}

void Component::Destroy(Component* node)
{
    if (!node)
        return;
    if (node->IsFolder())
        delete static_cast<Composite*>(node);
    else
        delete static_cast<Item*>(node);
}

} // namespace Pims
