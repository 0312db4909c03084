#include "toolkit/system/UpdatePackageBound.h"

#include <mutex>

namespace Toolkit {

namespace {

std::mutex s_BoundMutex;
UpdatePackageBound s_PackageBound;

} // namespace

UpdatePackageBound UpdatePackageBound::Get()
{
    std::lock_guard<std::mutex> lock(s_BoundMutex);
    return s_PackageBound;
}

void UpdatePackageBound::Set(const UpdatePackageBound& bound)
{
    std::lock_guard<std::mutex> lock(s_BoundMutex);
    s_PackageBound = bound;
}

unsigned long long UpdatePackageBound::MaxPackageSize()
{
    return static_cast<unsigned long long>(Get().maxMiB) * 1024 * 1024;
}

} // namespace Toolkit
