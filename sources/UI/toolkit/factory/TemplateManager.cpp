#include "UI/toolkit/factory/TemplateManager.h"

#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

Toolkit::smart_ptr<TemplateManager>* TemplateManager::s_pInstance = nullptr;

TemplateManager::TemplateManager() {}

TemplateManager::~TemplateManager() {}

void TemplateManager::Load(Toolkit::smart_ptr<XMLNode> node)
{
    XMLLoader loader(node);
    std::vector<Toolkit::smart_ptr<XMLNode>> nodes;
    loader.GetNodes(nodes, "Control");
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    if (!factory)
        return;
    for (size_t i = 0; i < nodes.size(); ++i) {
        BaseCtrlDescriptorPtr descriptor = factory->CreateDescriptor(nodes[i]);
        if (descriptor.IsNull())
            continue;
        const TString<wchar_t>& key = descriptor->m_class;
        if (m_mapTemplates.find(key) != m_mapTemplates.end()) {
            KX_LOG_WARNING("Template KEY[" << key << "] already exists in the templates map");
            continue;
        }
        m_mapTemplates[key] = descriptor;
    }
}

BaseCtrlDescriptorPtr TemplateManager::Get(const TString<wchar_t>& key) const
{
    std::map<TString<wchar_t>, BaseCtrlDescriptorPtr>::const_iterator it = m_mapTemplates.find(key);
    if (it != m_mapTemplates.end())
        return it->second;
    KX_LOG_WARNING("Template KEY[" << key << "] does not exist in the templates map");
    return BaseCtrlDescriptorPtr();
}

} // namespace UIKit
