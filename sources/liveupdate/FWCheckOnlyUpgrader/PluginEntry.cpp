// The entry of a check-only upgrader: the build chooses the vendor
// (KX_CHECK_ONLY_VENDOR 1 Sierra, 2 Huawei, 3 LGE).
#include "liveupdate/FWCheckOnlyUpgrader/CheckOnlyPlugin.h"

#include "toolkit/core/Export.h"

#if KX_CHECK_ONLY_VENDOR == 1
namespace FWSierraUpgrader {
class FWSierraPlugin final : public FWCheckOnlyUpgrader::CheckOnlyPlugin
{
public:
    FWSierraPlugin() : CheckOnlyPlugin(FWCheckOnlyUpgrader::Vendor::Sierra) {}
};
} // namespace FWSierraUpgrader
typedef FWSierraUpgrader::FWSierraPlugin BuiltPlugin;
#elif KX_CHECK_ONLY_VENDOR == 2
namespace FWHuaweiUpgrader {
class FWHuaweiPlugin final : public FWCheckOnlyUpgrader::CheckOnlyPlugin
{
public:
    FWHuaweiPlugin() : CheckOnlyPlugin(FWCheckOnlyUpgrader::Vendor::Huawei) {}
};
} // namespace FWHuaweiUpgrader
typedef FWHuaweiUpgrader::FWHuaweiPlugin BuiltPlugin;
#elif KX_CHECK_ONLY_VENDOR == 3
namespace FWLGEUpgrader {
class FWLGEPlugin final : public FWCheckOnlyUpgrader::CheckOnlyPlugin
{
public:
    FWLGEPlugin() : CheckOnlyPlugin(FWCheckOnlyUpgrader::Vendor::LGE) {}
};
} // namespace FWLGEUpgrader
typedef FWLGEUpgrader::FWLGEPlugin BuiltPlugin;
#else
#error "KX_CHECK_ONLY_VENDOR: 1 Sierra, 2 Huawei or 3 LGE"
#endif

KX_PLUGIN_ENTRY bool GetUpgrader(LiveUpdateLib::LiveUpdatePluginPtr& upgrader, int&)
{
    upgrader = LiveUpdateLib::LiveUpdatePluginPtr(new BuiltPlugin());
    return true;
}
