#include "wifi/LinuxNMWifi/LibraryReference.h"

#include "toolkit/core/DynamicLibrary.h"

namespace LinuxNMWifi {

void* ReferenceOwnLibrary()
{
    return Toolkit::DynamicLibrary::OpenContaining(reinterpret_cast<const void*>(&ReferenceOwnLibrary));
}

} // namespace LinuxNMWifi
