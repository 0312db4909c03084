// One source, built as several test plug-ins (KX_PROBE_NAME, KX_PROBE_FAIL).
#include "ProbePlugin.h"

namespace {

class Probe : public kxtest::ProbePlugin
{
public:
    std::string Name() const override { return KX_PROBE_NAME; }
};

} // namespace

extern "C" bool GetProbePlugin(kxtest::ProbePluginPtr& plugin, int& calls)
{
    ++calls;
#ifdef KX_PROBE_FAIL
    plugin = kxtest::ProbePluginPtr();
    return false;
#else
    plugin = kxtest::ProbePluginPtr(new Probe());
    return true;
#endif
}
