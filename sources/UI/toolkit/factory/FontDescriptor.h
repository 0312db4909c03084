// UIKit::FontDescriptor: a description's text font (child "Font" of the
// control's element) with the text colours of the enabled and disabled
// states. Fonts are drawn one point smaller than written ("Vardo Standard
// Light" becomes "Sans", two points smaller); a size that would fall to 0
// or below is 1, one above c_nMaxPointSize is that bound. Held through
// Toolkit::smart_ptr; GUI thread.
#pragma once

#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <wx/colour.h>
#include <wx/font.h>

namespace UIKit {

class KX_EXPORT FontDescriptor
{
public:
    enum FontWeight
    {
        Light = 0,
        Normal = 1,
        Bold = 2
    };

    explicit FontDescriptor(Toolkit::smart_ptr<XMLNode> node);
    ~FontDescriptor();

    // A descriptor of its own with the same colours and a copy of the font,
    // for a control that changes its font without changing the shared one.
    Toolkit::smart_ptr<FontDescriptor> Clone() const;
    // The windowing toolkit's weight for a weight value.
    static wxFontWeight ToWxWeight(FontWeight weight);

    // The weight constant of the windowing toolkit for a written weight.
    static wxFontWeight WeightFromText(const TString<wchar_t>& text);
    static wxFontStyle StyleFromText(const TString<wchar_t>& text);
    // Face and point size to create from the written face and size.
    static void Reduce(TString<wchar_t>& face, int& size);

    // The largest point size a description gets.
    static constexpr int c_nMaxPointSize = 1000;

    wxColour m_fore;
    wxColour m_disabled;
    wxFont* m_font;

private:
    FontDescriptor() : m_font(nullptr) {}

public:
    FontDescriptor(const FontDescriptor&) = delete;
    FontDescriptor& operator=(const FontDescriptor&) = delete;
};

typedef Toolkit::smart_ptr<FontDescriptor> FontDescriptorPtr;

} // namespace UIKit
