// Text measuring for tests: a pinned font (DejaVu Sans, 11 points as
// written) and a memory device context on the test display. Widths in the
// tests come from this same context, so they hold for any pixel size the
// font renders at.
#pragma once

#include "UI/toolkit/factory/FontDescriptor.h"
#include "support/WxGui.h"
#include "uitoolkit/DescriptorFixture.h"

#include <wx/dcmemory.h>

#include <memory>
#include <string>

namespace kxtest {

// A font descriptor read from a "Font" element's attributes.
inline UIKit::FontDescriptorPtr TestFont(const std::string& attributes = "")
{
    Xml xml("<Control><Font name=\"DejaVu Sans\" ptsize=\"11\" fore=\"0,0,0,255\" " + attributes + "/></Control>");
    EXPECT_TRUE(xml.Loaded());
    return UIKit::FontDescriptorPtr(new UIKit::FontDescriptor(xml.Root()));
}

class FontDcFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        m_Font = TestFont();
        ASSERT_TRUE(m_Font->m_font->IsOk());
        ASSERT_EQ(wxString("DejaVu Sans"), m_Font->m_font->GetFaceName());
        // Made only now: a device context needs the display.
        m_Bitmap.reset(new wxBitmap(400, 100, 24));
        m_pDc.reset(new wxMemoryDC(*m_Bitmap));
    }

    wxDC& Dc() { return *m_pDc; }
    int Width(const TString<wchar_t>& text)
    {
        Dc().SetFont(*m_Font->m_font);
        return Dc().GetTextExtent(wxString(text.c_str())).x;
    }
    wxSize Extent(const TString<wchar_t>& text)
    {
        Dc().SetFont(*m_Font->m_font);
        return Dc().GetMultiLineTextExtent(wxString(text.c_str()));
    }

    UIKit::FontDescriptorPtr m_Font;
    std::unique_ptr<wxBitmap> m_Bitmap;
    std::unique_ptr<wxMemoryDC> m_pDc;
};

} // namespace kxtest
