#include "UI/toolkit/factory/FontDescriptor.h"

#include "UI/toolkit/appearance/XMLLoader.h"

#include <algorithm>

namespace UIKit {

FontDescriptor::FontDescriptor(Toolkit::smart_ptr<XMLNode> node) : m_font(nullptr)
{
    XMLLoader loader(node);
    m_fore = loader.ReadColor("Font", "fore");
    m_disabled = loader.ReadColor("Font", "disabled");
    if (m_disabled == wxNullColour)
        m_disabled = m_fore;
    TString<wchar_t> face = loader.ReadString("Font", "name");
    int size = loader.ReadInt("Font", "ptsize", 10);
    Reduce(face, size);
    const wxFontWeight weight = WeightFromText(loader.ReadString("Font", "weight"));
    const wxFontStyle style = StyleFromText(loader.ReadString("Font", "style"));
    m_font = new wxFont;
    m_font->Create(size, wxFONTFAMILY_DEFAULT, style, weight, false, wxString(face.c_str()),
                   wxFONTENCODING_DEFAULT);
}

FontDescriptor::~FontDescriptor()
{
    delete m_font;
}

Toolkit::smart_ptr<FontDescriptor> FontDescriptor::Clone() const
{
    Toolkit::smart_ptr<FontDescriptor> copy(new FontDescriptor());
    copy->m_fore = m_fore;
    copy->m_disabled = m_disabled;
    copy->m_font = m_font ? new wxFont(*m_font) : nullptr;
    return copy;
}

wxFontWeight FontDescriptor::ToWxWeight(FontWeight weight)
{
    if (weight == Light)
        return wxFONTWEIGHT_LIGHT;
    if (weight == Bold)
        return wxFONTWEIGHT_BOLD;
    return wxFONTWEIGHT_NORMAL;
}

void FontDescriptor::Reduce(TString<wchar_t>& face, int& size)
{
    // Wide arithmetic: the written size may be any 32-bit number.
    long long reduced = size;
    if (face == L"Vardo Standard Light") {
        face = L"Sans";
        reduced -= 2;
    } else {
        reduced -= 1;
    }
    // wxWidgets asserts on a point size below 1, and past some millions
    // points it asserts and leaves a font of size 0.
    size = static_cast<int>(std::min<long long>(std::max<long long>(reduced, 1), c_nMaxPointSize));
}

wxFontWeight FontDescriptor::WeightFromText(const TString<wchar_t>& text)
{
    if (text == L"LIGHT")
        return wxFONTWEIGHT_LIGHT;
    if (text == L"BOLD")
        return wxFONTWEIGHT_BOLD;
    return wxFONTWEIGHT_NORMAL;
}

wxFontStyle FontDescriptor::StyleFromText(const TString<wchar_t>& text)
{
    return text == L"ITALIC" ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL;
}

} // namespace UIKit
