/*
 * Turns an XML node into a tree of control descriptors and finds entries in it by name. The XML
 * constructor reads the node's own values, then passes nested elements to the control factory,
 * whose descriptors do the same for their children, so building one builds its whole subtree. The
 * copying constructor takes over a template's values instead. Lookups return a null pointer when
 * nothing matches.
 */
#include "UI/toolkit/factory/BaseCtrlDescriptor.h"

#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

namespace {

// Appends one descriptor for each nested node the factory can build. Without a factory the list
// stays as it was, and nodes that yield null are dropped, so the list may be shorter than the node
// list and indexes need not match.
void CreateNested(XMLLoader& loader, const char* element, CtrlDescriptorList& out)
{
    std::vector<Toolkit::smart_ptr<XMLNode>> nodes;
    loader.GetNodes(nodes, element);
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    if (!factory)
        return;
    for (size_t i = 0; i < nodes.size(); ++i) {
        BaseCtrlDescriptorPtr descriptor = factory->CreateDescriptor(nodes[i]);
        if (!descriptor.IsNull())
            out.push_back(descriptor);
    }
}

} // namespace

BaseCtrlDescriptor::BaseCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node)
    : m_id(-1), m_visible(true), m_enable(true), m_tab(true), m_hasPadding(false),
      m_parentPosition(Drawing::ContentAlignment::MiddleRight)
{
    XMLLoader loader(node);
    m_class = loader.ReadString("", "class");
    m_name = loader.ReadString("", "name");
    m_bounds = loader.ReadRect("", "bounds");
    m_id = loader.ReadId("", "id");
    m_minSize = loader.ReadSize("", "min_size");
    m_maxSize = loader.ReadSize("", "max_size");
    m_visible = loader.ReadBool("", "visible", true);
    m_enable = loader.ReadBool("", "enable", true);
    m_tab = loader.ReadBool("", "tab", true);
    m_backColor = loader.ReadColor("Color", "back");
    m_backAltColor = loader.ReadColor("Color", "back_alt");
    m_foreColor = loader.ReadColor("Color", "fore");
    m_foreSelectedColor = loader.ReadColor("Color", "foreSelected");
    const wxRect padding = loader.ReadRect("", "padding");
    // Four zeros count as no padding, so XML cannot ask for zero padding explicitly. A rectangle
    // of 0, 0, 0, 4 is enough to set the flag.
    if (padding.x != 0 || padding.y != 0 || padding.width != 0 || padding.height != 0) {
        m_padding = padding;
        m_hasPadding = true;
    }
    m_parentPosition = ParentPositionFromText(loader.ReadString("Style", "parent_position"));
    // The recursion happens here: each nested descriptor is complete, with its own children,
    // before it joins the list. It ends at nodes that have no nested elements.
    CreateNested(loader, "Control", m_controls);
    CreateNested(loader, "Template", m_templates);
}

BaseCtrlDescriptor::BaseCtrlDescriptor(BaseCtrlDescriptorPtr source)
    : m_id(-1), m_visible(true), m_enable(true), m_tab(true), m_hasPadding(false),
      m_parentPosition(Drawing::ContentAlignment::MiddleLeft)
{
    // A null source leaves the initial values: identifier -1, the three flags true, no padding,
    // MiddleLeft and empty lists.
    if (source.IsNull())
        return;
    m_class = source->m_class;
    m_name = source->m_name;
    m_id = source->m_id;
    m_bounds = source->m_bounds;
    m_minSize = source->m_minSize;
    m_maxSize = source->m_maxSize;
    m_visible = source->m_visible;
    m_enable = source->m_enable;
    m_tab = source->m_tab;
    m_backColor = source->m_backColor;
    m_backAltColor = source->m_backAltColor;
    m_foreColor = source->m_foreColor;
    m_foreSelectedColor = source->m_foreSelectedColor;
    m_hasPadding = source->m_hasPadding;
    m_padding = source->m_padding;
    m_parentPosition = source->m_parentPosition;
    // The vectors are copied but their elements are shared. Adding to one list leaves the other
    // alone, while a change made to a nested descriptor shows in both the copy and the source.
    m_controls = source->m_controls;
    m_templates = source->m_templates;
}

BaseCtrlDescriptor::~BaseCtrlDescriptor()
{
    m_templates.clear();
    m_controls.clear();
}

// Empty text and unknown text give different results: empty yields MiddleRight, a text that
// matches no table entry yields MiddleLeft. For instance "TopCenter" gives 2, while "Center" alone
// matches nothing and gives MiddleLeft, 0x10.
Drawing::ContentAlignment BaseCtrlDescriptor::ParentPositionFromText(const TString<wchar_t>& text)
{
    using Drawing::ContentAlignment;
    if (text.empty())
        return ContentAlignment::MiddleRight;
    static const struct
    {
        const wchar_t* name;
        int32_t value;
    } names[] = {{L"TopLeft", ContentAlignment::TopLeft},           {L"MiddleLeft", ContentAlignment::MiddleLeft},
                 {L"BottomLeft", ContentAlignment::BottomLeft},     {L"TopCenter", ContentAlignment::TopCenter},
                 {L"MiddleCenter", ContentAlignment::MiddleCenter}, {L"BottomCenter", ContentAlignment::BottomCenter},
                 {L"TopRight", ContentAlignment::TopRight},         {L"MiddleRight", ContentAlignment::MiddleRight},
                 {L"BottomRight", ContentAlignment::BottomRight}};
    for (const auto& n : names)
        if (text == n.name)
            return n.value;
    return ContentAlignment::MiddleLeft;
}

BaseCtrlDescriptorPtr BaseCtrlDescriptor::GetFromList(const CtrlDescriptorList& list,
                                                      const TString<wchar_t>& name) const
{
    // The first match wins, so a later entry with the same name cannot be reached by name. Null
    // entries are skipped.
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].IsNull() && list[i]->m_name == name)
            return list[i];
    return BaseCtrlDescriptorPtr();
}

BaseCtrlDescriptorPtr BaseCtrlDescriptor::GetControl(const TString<wchar_t>& name) const
{
    return GetFromList(m_controls, name);
}

// The descriptor's own templates come first, so they hide equally named ones further down. The
// deep search then goes through the nested controls in list order, finishing one control's subtree
// before the next; it does not look inside the templates themselves.
BaseCtrlDescriptorPtr BaseCtrlDescriptor::GetTemplate(const TString<wchar_t>& name, bool deep) const
{
    BaseCtrlDescriptorPtr found = GetFromList(m_templates, name);
    if (!found.IsNull() || !deep)
        return found;
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].IsNull())
            continue;
        found = m_controls[i]->GetTemplate(name, true);
        if (!found.IsNull())
            return found;
    }
    return BaseCtrlDescriptorPtr();
}

} // namespace UIKit
