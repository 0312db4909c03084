// UIKit::CtrlFactory: control generators registered by control class name.
// Turns "Control" elements into descriptors and descriptors into controls
// through the generator of their class; knows no control class itself. The
// first registration of a name stays. The singleton is made by the UI
// toolkit's module; GUI thread only, no lock.
#pragma once

#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/factory/ICtrlFactoryGenerator.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>
#include <type_traits>
#include <vector>

namespace UIKit {

// The controls are a layer above: CreateControl<T> needs Control complete
// only where it is used, beside T's own header.
class Control;

class KX_EXPORT CtrlFactory
{
public:
    CtrlFactory();
    ~CtrlFactory();

    // False, changing nothing, when the name is taken. An empty generator
    // is a registration too.
    bool AddGenerator(const TString<wchar_t>& name, CtrlFactoryGeneratorPtr generator);
    bool RemoveGenerator(const TString<wchar_t>& name);
    CtrlFactoryGeneratorPtr GetGenerator(const TString<wchar_t>& name) const;

    // The descriptor built by the generator of the node's "class"; empty
    // when there is none.
    BaseCtrlDescriptorPtr CreateDescriptor(Toolkit::smart_ptr<XMLNode> node);
    Control* CreateControl(BaseCtrlDescriptorPtr descriptor, wxWindow* parent, int id);
    Control* CreateControl(CtrlFactoryGeneratorPtr generator, BaseCtrlDescriptorPtr descriptor, wxWindow* parent,
                           int id);
    // One control per descriptor, failures left out, order kept.
    void CreateControls(std::vector<Control*>& controls, const CtrlDescriptorList& descriptors, wxWindow* parent,
                        int id);

    // A control of type T from the template registered under `name`; null
    // when there is no such template or the control is not a T.
    template <class T>
    T* CreateControl(const TString<wchar_t>& name, wxWindow* parent, int id);

    const std::map<TString<wchar_t>, CtrlFactoryGeneratorPtr>& GetGenerators() const { return m_mapGenerators; }

    static Toolkit::smart_ptr<CtrlFactory>* s_pInstance;

    CtrlFactory(const CtrlFactory&) = delete;
    CtrlFactory& operator=(const CtrlFactory&) = delete;

private:
    std::map<TString<wchar_t>, CtrlFactoryGeneratorPtr> m_mapGenerators;
};

template <class T>
T* CtrlFactory::CreateControl(const TString<wchar_t>& name, wxWindow* parent, int id)
{
    BaseCtrlDescriptorPtr descriptor;
    if (Toolkit::smart_ptr<TemplateManager> templates = Toolkit::Instance<TemplateManager>())
        descriptor = templates->Get(name);
    if (descriptor.IsNull()) {
        KX_LOG_ERROR(" => Missing Interface Descriptor '" << name << "' !");
        return nullptr;
    }
    Control* control = CreateControl(descriptor, parent, id);
    if (std::is_same<T, Control>::value || control == nullptr)
        return static_cast<T*>(control);
    return dynamic_cast<T*>(control);
}

} // namespace UIKit
