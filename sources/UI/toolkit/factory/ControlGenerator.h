// UIKit::ControlGenerator: the pattern every standard generator follows.
// DoCreateDescriptor reads a Descriptor from the node; DoCreateControl
// builds a Ctrl under the parent with the given id (-1: the descriptor's),
// at the descriptor's bounds, loads it, and hides it when the descriptor
// says so. A control whose loading fails is destroyed at once and null is
// returned, so no half-built window stays under the parent.
//
// Stateless; the control factory owns the generators. GUI thread only.
#pragma once

#include "UI/toolkit/factory/ICtrlFactoryGenerator.h"

#include <wx/defs.h>

namespace UIKit {

// Borderless: the window style wxBORDER_NONE as the constructor's fourth
// argument (panels, lists). WithoutWorker: false as that argument (screens
// that run no background query).
enum class GeneratorStyle
{
    Plain,
    Borderless,
    WithoutWorker
};

template <class Descriptor, class Ctrl, GeneratorStyle Style = GeneratorStyle::Plain>
class ControlGenerator : public ICtrlFactoryGenerator
{
public:
    BaseCtrlDescriptorPtr DoCreateDescriptor(Toolkit::smart_ptr<XMLNode> node) override
    {
        return BaseCtrlDescriptorPtr(new Descriptor(node));
    }

    Ctrl* DoCreateControl(BaseCtrlDescriptorPtr descriptor, wxWindow* parent, int id) override
    {
        if (descriptor.IsNull())
            return nullptr;
        Ctrl* control = Construct(parent, id == -1 ? descriptor->m_id : id, descriptor->m_bounds);
        if (!control->LoadDescriptor(descriptor)) {
            delete control;
            return nullptr;
        }
        if (!descriptor->m_visible)
            control->Show(false);
        return control;
    }

protected:
    // The construction; generators with another extra argument override it.
    virtual Ctrl* Construct(wxWindow* parent, int id, const wxRect& bounds)
    {
        if constexpr (Style == GeneratorStyle::Borderless)
            return new Ctrl(parent, id, bounds, wxBORDER_NONE);
        else if constexpr (Style == GeneratorStyle::WithoutWorker)
            return new Ctrl(parent, id, bounds, false);
        else
            return new Ctrl(parent, id, bounds);
    }
};

} // namespace UIKit
