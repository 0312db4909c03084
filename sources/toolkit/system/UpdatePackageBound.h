// UpdatePackageBound: the one bound of an update package's size in the
// process. A descriptor announcing a larger package is refused before the
// package is asked for, by the upgraders of live update and by the update
// engine of the software-only variant alike. The program sets it at start
// from its preferences ("LiveUpdate" / "MaxPackageSize", in MiB); tests
// set smaller ones. Any thread.
#pragma once

#include "toolkit/core/Export.h"

namespace Toolkit {

struct KX_EXPORT UpdatePackageBound
{
    unsigned int maxMiB = 512;

    static UpdatePackageBound Get();
    static void Set(const UpdatePackageBound& bound);
    // The bound in bytes.
    static unsigned long long MaxPackageSize();
};

} // namespace Toolkit
