#include "pims/Profiles.h"

namespace ProfilesManagement {

void Profiles::Add(const TString<wchar_t>& name)
{
    if (!name.empty())
        push_back(name);
}

} // namespace ProfilesManagement
