// The groups of one match, by number (element i is group i) and by name.
// Names of groups beyond the last reported one are not registered.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/regExp/Group.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Toolkit {

class KX_EXPORT GroupCollection
{
public:
    typedef smart_ptr<Group, smart_ptr_policy> GroupPtr;

    // Empty pointer when there is no group of that number.
    GroupPtr operator[](uint16_t index) const
    {
        if (index < m_Items.size())
            return m_Items[index];
        return GroupPtr();
    }

    // Empty pointer when no reported group has that name.
    GroupPtr operator[](const TString<char>& name) const
    {
        std::map<TString<char>, int32_t>::const_iterator it = m_Names.find(name);
        if (it == m_Names.end() || it->second < 0)
            return GroupPtr();
        return (*this)[static_cast<uint16_t>(it->second)];
    }

    size_t Count() const { return m_Items.size(); }

    std::vector<GroupPtr> m_Items;
    std::map<TString<char>, int32_t> m_Names;
};

} // namespace Toolkit
