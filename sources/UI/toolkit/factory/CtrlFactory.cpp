#include "UI/toolkit/factory/CtrlFactory.h"

namespace UIKit {

Toolkit::smart_ptr<CtrlFactory>* CtrlFactory::s_pInstance = nullptr;

CtrlFactory::CtrlFactory() {}

CtrlFactory::~CtrlFactory() {}

bool CtrlFactory::AddGenerator(const TString<wchar_t>& name, CtrlFactoryGeneratorPtr generator)
{
    return m_mapGenerators.insert(std::make_pair(name, generator)).second;
}

bool CtrlFactory::RemoveGenerator(const TString<wchar_t>& name)
{
    return m_mapGenerators.erase(name) > 0;
}

CtrlFactoryGeneratorPtr CtrlFactory::GetGenerator(const TString<wchar_t>& name) const
{
    std::map<TString<wchar_t>, CtrlFactoryGeneratorPtr>::const_iterator it = m_mapGenerators.find(name);
    if (it == m_mapGenerators.end())
        return CtrlFactoryGeneratorPtr();
    return it->second;
}

BaseCtrlDescriptorPtr CtrlFactory::CreateDescriptor(Toolkit::smart_ptr<XMLNode> node)
{
    const TString<wchar_t> name = node.IsNull() ? TString<wchar_t>() : node->m_classAttribute;
    CtrlFactoryGeneratorPtr generator = GetGenerator(name);
    if (generator.IsNull())
        return BaseCtrlDescriptorPtr();
    return generator->DoCreateDescriptor(node);
}

Control* CtrlFactory::CreateControl(BaseCtrlDescriptorPtr descriptor, wxWindow* parent, int id)
{
    if (descriptor.IsNull())
        return nullptr;
    CtrlFactoryGeneratorPtr generator = GetGenerator(descriptor->m_class);
    if (generator.IsNull())
        return nullptr;
    return generator->DoCreateControl(descriptor, parent, id);
}

Control* CtrlFactory::CreateControl(CtrlFactoryGeneratorPtr generator, BaseCtrlDescriptorPtr descriptor,
                                    wxWindow* parent, int id)
{
    if (generator.IsNull())
        return nullptr;
    return generator->DoCreateControl(descriptor, parent, id);
}

void CtrlFactory::CreateControls(std::vector<Control*>& controls, const CtrlDescriptorList& descriptors,
                                 wxWindow* parent, int id)
{
    controls.clear();
    for (size_t i = 0; i < descriptors.size(); ++i) {
        Control* control = CreateControl(descriptors[i], parent, id);
        if (control)
            controls.push_back(control);
    }
}

} // namespace UIKit
