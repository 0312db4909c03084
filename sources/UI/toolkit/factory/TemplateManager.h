// UIKit::TemplateManager: control templates registered by class name, read
// from the "Control" elements of a group of templates. The first
// registration of a class stays; nothing is removed. Templates are handed
// out shared, never copied. The singleton is made by the UI toolkit's
// module; GUI thread only.
#pragma once

#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>

namespace UIKit {

class KX_EXPORT TemplateManager
{
public:
    TemplateManager();
    ~TemplateManager();

    // Registers every "Control" child of the node through the control
    // factory.
    void Load(Toolkit::smart_ptr<XMLNode> node);
    // The template of that class; empty (with a warning) when none.
    BaseCtrlDescriptorPtr Get(const TString<wchar_t>& key) const;

    const std::map<TString<wchar_t>, BaseCtrlDescriptorPtr>& GetTemplates() const { return m_mapTemplates; }

    static Toolkit::smart_ptr<TemplateManager>* s_pInstance;

    TemplateManager(const TemplateManager&) = delete;
    TemplateManager& operator=(const TemplateManager&) = delete;

private:
    std::map<TString<wchar_t>, BaseCtrlDescriptorPtr> m_mapTemplates;
};

} // namespace UIKit
