// UIKit::BaseCtrlDescriptor: the root of every control descriptor, the
// in-memory form of one "Control" element: class, name, identifier,
// geometry, flags, colours, padding, parent position, nested controls and
// local templates. Built once from XML (nested elements through the control
// factory, depth first) or copied from a template, then only read. Held
// through Toolkit::smart_ptr. GUI thread.
#pragma once

#include "UI/toolkit/factory/ContentAlignment.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <vector>

namespace UIKit {

class BaseCtrlDescriptor;
typedef Toolkit::smart_ptr<BaseCtrlDescriptor> BaseCtrlDescriptorPtr;
typedef std::vector<BaseCtrlDescriptorPtr> CtrlDescriptorList;

class KX_EXPORT BaseCtrlDescriptor
{
public:
    explicit BaseCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    // Template copy: own values, shared nested descriptors.
    explicit BaseCtrlDescriptor(BaseCtrlDescriptorPtr source);
    virtual ~BaseCtrlDescriptor();

    // Nested descriptor of that name (direct children only).
    BaseCtrlDescriptorPtr GetControl(const TString<wchar_t>& name) const;
    // Local template of that name; `deep` also searches the nested
    // descriptors, depth first.
    BaseCtrlDescriptorPtr GetTemplate(const TString<wchar_t>& name, bool deep) const;
    BaseCtrlDescriptorPtr GetFromList(const CtrlDescriptorList& list, const TString<wchar_t>& name) const;

    // The value of a "parent_position" text.
    static Drawing::ContentAlignment ParentPositionFromText(const TString<wchar_t>& text);

    TString<wchar_t> m_class;
    TString<wchar_t> m_name;
    int32_t m_id;
    wxRect m_bounds;
    wxSize m_minSize;
    wxSize m_maxSize;
    bool m_visible;
    bool m_enable;
    bool m_tab;
    wxColour m_backColor;
    wxColour m_backAltColor;
    wxColour m_foreColor;
    wxColour m_foreSelectedColor;
    bool m_hasPadding;
    wxRect m_padding;
    Drawing::ContentAlignment m_parentPosition;
    CtrlDescriptorList m_controls;
    CtrlDescriptorList m_templates;
};

} // namespace UIKit
