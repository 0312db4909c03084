#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"

#include "UI/toolkit/appearance/XMLLoader.h"

namespace UIKit {

StaticTextCtrlDescriptor::StaticTextCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node)
    : PanelCtrlDescriptor(node), m_placement(0x900)
{
    XMLLoader loader(node);
    m_label = loader.ReadLabel("Label", "");
    m_placement = PlacementFromText(loader.ReadString("Label", "placement"), 0x900);
    m_pFont = FontDescriptorPtr(new FontDescriptor(node));
}

StaticTextCtrlDescriptor::StaticTextCtrlDescriptor(Toolkit::smart_ptr<StaticTextCtrlDescriptor> source)
    : PanelCtrlDescriptor(Toolkit::smart_ptr<PanelCtrlDescriptor>(source)), m_placement(0x900)
{
    if (source.IsNull())
        return;
    m_label = source->m_label;
    m_placement = source->m_placement;
    m_pFont = source->m_pFont;
}

StaticTextCtrlDescriptor::~StaticTextCtrlDescriptor() {}

int32_t StaticTextCtrlDescriptor::PlacementFromText(const TString<wchar_t>& text, int32_t fallback)
{
    static const struct
    {
        const wchar_t* name;
        int32_t value;
    } names[] = {{L"LEFT", 0x800},       {L"CENTER", 0x900},       {L"RIGHT", 0xa00},
                 {L"TopLeft", 0x0},      {L"TopCenter", 0x100},    {L"TopRight", 0x200},
                 {L"MiddleLeft", 0x800}, {L"MiddleCenter", 0x900}, {L"MiddleRight", 0xa00},
                 {L"BottomLeft", 0x400}, {L"BottomCenter", 0x500}, {L"BottomRight", 0x600}};
    for (const auto& n : names)
        if (text == n.name)
            return n.value;
    return fallback;
}

EditTextCtrlDescriptor::EditTextCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node)
    : StaticTextCtrlDescriptor(node), m_filter(FilterNone), m_password(false), m_multiline(false),
      m_readOnly(false), m_border(true)
{
    XMLLoader loader(node);
    m_password = loader.ReadBool("Style", "password", false);
    m_multiline = loader.ReadBool("Style", "multiline", false);
    m_readOnly = loader.ReadBool("Style", "readonly", false);
    m_border = loader.ReadBool("Style", "border", true);
    m_filter = FilterFromText(loader.ReadString("Filter", ""));
}

EditTextCtrlDescriptor::~EditTextCtrlDescriptor() {}

EditTextCtrlDescriptor::InputFilter EditTextCtrlDescriptor::FilterFromText(const TString<wchar_t>& text)
{
    if (text == L"Ascii")
        return FilterAscii;
    if (text == L"Alpha")
        return FilterAlpha;
    if (text == L"AlphaNum")
        return FilterAlphaNum;
    if (text == L"Num")
        return FilterNum;
    return FilterNone;
}

} // namespace UIKit
