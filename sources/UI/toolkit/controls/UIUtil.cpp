// The colour-layer helpers of UIKit::Util (the painting layer's translucent
// background colours).
#include "UI/toolkit/controls/UIUtil.h"

#include <algorithm>

namespace UIKit {

void Util::GetBitmapAlphaColor(wxBitmap& bitmap, const wxColour& colour, const wxSize& size)
{
    if (size.x <= 0 || size.y <= 0 || !colour.IsOk()) {
        bitmap = wxBitmap();
        return;
    }
    wxImage image(size.x, size.y, false);
    image.SetRGB(wxRect(0, 0, size.x, size.y), colour.Red(), colour.Green(), colour.Blue());
    image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    const size_t pixels = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    std::fill(alpha, alpha + pixels, colour.Alpha());
    // The default depth keeps the alpha channel: a bitmap of the screen's
    // 24 bits would drop it and paint the colour opaque.
    bitmap = wxBitmap(image);
}

void Util::DrawAlphaColor(wxDC& dc, const wxColour& colour, const wxSize& size)
{
    wxBitmap bitmap;
    GetBitmapAlphaColor(bitmap, colour, size);
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, 0, 0, true);
}

} // namespace UIKit
