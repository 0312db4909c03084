// The interface of the loader's test plug-ins: each object tells its name
// and counts live objects, so tests see when a library's object is gone.
#pragma once

#include "toolkit/core/SmartPtr.h"

#include <string>

namespace kxtest {

class ProbePlugin
{
public:
    virtual ~ProbePlugin() {}
    virtual std::string Name() const = 0;
};

typedef Toolkit::smart_ptr<ProbePlugin> ProbePluginPtr;

} // namespace kxtest
