// Text descriptors: a panel with a text (looked up when read), its
// placement in the control (wxWidgets alignment flags) and its font; the
// edit field adds its entry styles and input filter.
#pragma once

#include "UI/toolkit/factory/FontDescriptor.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "toolkit/core/Export.h"

namespace UIKit {

class KX_EXPORT StaticTextCtrlDescriptor : public PanelCtrlDescriptor
{
public:
    explicit StaticTextCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    // Template copy: the font descriptor is shared with the source.
    explicit StaticTextCtrlDescriptor(Toolkit::smart_ptr<StaticTextCtrlDescriptor> source);
    virtual ~StaticTextCtrlDescriptor();

    // The alignment of a "placement" text; `fallback` when it names none.
    static int32_t PlacementFromText(const TString<wchar_t>& text, int32_t fallback);

    TString<wchar_t> m_label;
    int32_t m_placement;
    FontDescriptorPtr m_pFont;
};

class KX_EXPORT EditTextCtrlDescriptor : public StaticTextCtrlDescriptor
{
public:
    enum InputFilter
    {
        FilterNone = 0,
        FilterAscii = 1,
        FilterAlpha = 2,
        FilterAlphaNum = 3,
        FilterNum = 4
    };

    explicit EditTextCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    virtual ~EditTextCtrlDescriptor();

    static InputFilter FilterFromText(const TString<wchar_t>& text);

    InputFilter m_filter;
    bool m_password;
    bool m_multiline;
    bool m_readOnly;
    bool m_border;
};

} // namespace UIKit
