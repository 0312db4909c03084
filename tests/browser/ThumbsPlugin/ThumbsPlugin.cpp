// A test UI plug-in that offers dashboard thumbnails: each template of its
// description of the classes "TestThumbs::A" to "D" is one thumbnail, a
// plain skinned button made by the toolkit's standard button generator,
// with the window id of its class (8110, 8105, 900, 15: ids the
// descriptions' vocabulary has no name for). Built
// twice, over two descriptions (KX_THUMBS_DESCRIPTION), so that the tests
// give each its own plug-in id. GUI thread.
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/generators/ButtonCtrlGenerator.h"
#include "UI/toolkit/plugins/Plugin.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/LibModule.h"
#include "toolkit/core/ModuleEntry.h"

#include <vector>

namespace TestThumbs {

const wchar_t* const c_aszClasses[] = {L"TestThumbs::A", L"TestThumbs::B", L"TestThumbs::C", L"TestThumbs::D"};
const int c_anIds[] = {8110, 8105, 900, 15};

class Module : public Toolkit::LibModule
{
public:
    void Initialize() override {}
    void Release() override {}
};

class Plugin : public UIKit::Plugin
{
public:
    explicit Plugin(const TString<wchar_t>& name) : UIKit::Plugin(name) {}

    bool Activate() override
    {
        UIKit::Plugin::Activate();
        if (!LoadDescriptor())
            return false;
        for (const wchar_t* name : c_aszClasses)
            Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
                name, UIKit::CtrlFactoryGeneratorPtr(new UIKit::ButtonCtrlGenerator));
        return true;
    }
    bool Deactivate() override
    {
        UIKit::Plugin::Deactivate();
        if (m_pDescriptor.IsNull())
            return true;
        for (const wchar_t* name : c_aszClasses)
            Toolkit::Instance<UIKit::CtrlFactory>()->RemoveGenerator(name);
        return true;
    }
    UIKit::CtrlDescriptorList GetThumbDescriptor() const override
    {
        UIKit::CtrlDescriptorList thumbnails;
        // The templates of both builds share one table: each offers its own.
        const bool high = m_strPluginName == TString<wchar_t>(L"TestThumbsHigh");
        for (size_t i = high ? 3 : 0; i < (high ? 4u : 3u); ++i)
            if (UIKit::BaseCtrlDescriptorPtr thumbnail = Toolkit::Instance<UIKit::TemplateManager>()->Get(c_aszClasses[i])) {
                thumbnail->m_id = c_anIds[i];
                thumbnails.push_back(thumbnail);
            }
        return thumbnails;
    }
};

} // namespace TestThumbs

KX_MODULE_ENTRY(TestThumbs::Module, DllTestThumbsModuleLoad, DllTestThumbsModuleUnload, TestThumbsModuleInstance)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters&)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new TestThumbs::Plugin(TString<wchar_t>(L"" KX_THUMBS_DESCRIPTION)));
    return !plugin.IsNull();
}
