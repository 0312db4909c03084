#include "UI/toolkit/plugins/Plugin.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/navigation/EventManager.h"
#include "UI/toolkit/navigation/ShortcutManager.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

PluginParameters::PluginParameters(Toolkit::smart_ptr<Appearance, Toolkit::smart_ptr_policy> appearance)
    : m_pAppearance(appearance)
{
}

PluginParameters::~PluginParameters() {}

Plugin::Plugin(const TString<wchar_t>& name) : m_strPluginName(name) {}

Plugin::~Plugin() {}

bool Plugin::LoadDescriptor()
{
    XMLLoader loader;
    if (loader.LoadFromAppearance(m_strPluginName)) {
        Toolkit::smart_ptr<XMLNode> root(new XMLNode(loader.m_pXmlNode));
        m_pDescriptor = Toolkit::smart_ptr<PluginDescriptor, Toolkit::smart_ptr_policy>(new PluginDescriptor(root));
    }
    return !m_pDescriptor.IsNull();
}

bool Plugin::LoadItems(const TString<wchar_t>& key)
{
    XMLLoader loader;
    if (!loader.LoadFromAppearance(m_strPluginName))
        return false;
    std::vector<Toolkit::smart_ptr<XMLNode>> nodes;
    if (Toolkit::smart_ptr<TemplateManager> templates = Toolkit::Instance<TemplateManager>()) {
        loader.GetNodes(nodes, "Templates");
        for (const Toolkit::smart_ptr<XMLNode>& node : nodes)
            templates->Load(node);
    }
    if (Toolkit::smart_ptr<EventManager> events = Toolkit::Instance<EventManager>()) {
        loader.GetNodes(nodes, "Events");
        for (const Toolkit::smart_ptr<XMLNode>& node : nodes)
            events->Load(node);
    }
    if (Toolkit::smart_ptr<ShortcutManager> shortcuts = Toolkit::Instance<ShortcutManager>()) {
        loader.GetNodes(nodes, "Shortcuts");
        for (const Toolkit::smart_ptr<XMLNode>& node : nodes)
            shortcuts->Load(node, key);
    }
    return true;
}

bool Plugin::Activate()
{
    return true;
}

bool Plugin::Deactivate()
{
    return true;
}

void Plugin::GetSettingItems(SettingItems&) const {}

void Plugin::Hotkey(const TString<wchar_t>&) {}

CtrlDescriptorList Plugin::GetThumbDescriptor() const
{
    return CtrlDescriptorList();
}

CtrlDescriptorList Plugin::GetToolbarButtonDescriptor() const
{
    return CtrlDescriptorList();
}

CtrlDescriptorList Plugin::TemplateDescriptors(const wchar_t* name)
{
    CtrlDescriptorList list;
    if (Toolkit::smart_ptr<TemplateManager> templates = Toolkit::Instance<TemplateManager>()) {
        BaseCtrlDescriptorPtr descriptor = templates->Get(name);
        if (!descriptor.IsNull())
            list.push_back(descriptor);
    }
    return list;
}

TString<wchar_t> Plugin::GetPublicName() const
{
    return m_pDescriptor ? m_pDescriptor->m_name : m_strPluginName;
}

} // namespace UIKit
