/*
 * Renders a picture to a requested size while keeping its borders unscaled. Both constructors
 * store picture and margins and end in Resize, which takes the picture as it is, scales it whole
 * or sends it through RenderNineSlice. The result lands in m_bitmap, the one thing Draw paints.
 * RenderNineSlice also replaces m_picture, so such resizes build on one another. Its pixels are
 * copied by BlitImage, which works on the raw wxImage buffers and can serve other images too.
 */
#include "UI/toolkit/appearance/ImageCtrl.h"

#include <algorithm>
#include <cstring>

namespace UIKit {

namespace {

// A negative margin counts as 0; cast directly, -1 would become a huge unsigned value.
unsigned int Margin(int value)
{
    return value > 0 ? static_cast<unsigned int>(value) : 0u;
}

// One piece of the source, scaled when asked, pasted into the target.
void Paste(wxImage& source, const wxRect& from, const wxSize& scaled, wxImage& target, int x, int y)
{
    // A margin of 0 makes its slices empty, and they are skipped before an image without pixels is
    // asked for.
    if (from.width <= 0 || from.height <= 0 || scaled.x <= 0 || scaled.y <= 0)
        return;
    wxImage piece = source.GetSubImage(from);
    if (piece.GetWidth() != scaled.x || piece.GetHeight() != scaled.y)
        piece.Rescale(scaled.x, scaled.y, wxIMAGE_QUALITY_NORMAL);
    ImageCtrl::BlitImage(piece, target, x, y);
}

} // namespace

ImageCtrl::ImageCtrl(const wxImage& picture, const wxSize& size, unsigned int top, unsigned int left,
                     unsigned int right, unsigned int bottom)
    : m_uLeft(left), m_uRight(right), m_uTop(top), m_uBottom(bottom), m_picture(picture)
{
    Resize(size);
}

// With a null descriptor m_picture stays invalid, so Resize returns early and Draw paints nothing.
ImageCtrl::ImageCtrl(ImageDescriptorPtr descriptor, const wxSize& size)
    : m_uLeft(0), m_uRight(0), m_uTop(0), m_uBottom(0)
{
    if (!descriptor.IsNull()) {
        m_picture = descriptor->m_image;
        m_uTop = Margin(descriptor->Top());
        m_uLeft = Margin(descriptor->Left());
        m_uRight = Margin(descriptor->Right());
        m_uBottom = Margin(descriptor->Bottom());
    }
    Resize(size);
}

ImageCtrl::~ImageCtrl() {}

void ImageCtrl::Resize(const wxSize& size)
{
    if (!m_picture.IsOk() || size.x <= 0 || size.y <= 0)
        return;
    const long long iw = m_picture.GetWidth();
    const long long ih = m_picture.GetHeight();
    if (iw == size.x && ih == size.y) {
        m_bitmap = wxBitmap(m_picture);
        return;
    }
    // Summed as long long, because two unsigned margins can exceed the range of int.
    const long long lr = static_cast<long long>(m_uLeft) + m_uRight;
    const long long tb = static_cast<long long>(m_uTop) + m_uBottom;
    // A picture without a middle row or column cannot be stretched by its
    // middle: it is scaled as a whole like one smaller than its margins.
    const bool noMargins = m_uLeft == 0 && m_uRight == 0 && m_uTop == 0 && m_uBottom == 0;
    // With margins of 10 and 10, a picture 20 wide is scaled whole and one 21 wide still has a
    // column to stretch. Whole scaling leaves m_picture untouched.
    if (noMargins || iw <= lr || ih <= tb) {
        m_bitmap = wxBitmap(m_picture.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL));
        return;
    }
    // The middle keeps at least one pixel: a width of 15 with margins of 10 and 10 is rendered 21
    // wide, so the bitmap can be larger than requested.
    const int width = size.x <= lr ? static_cast<int>(lr + 1) : size.x;
    const int height = size.y <= tb ? static_cast<int>(tb + 1) : size.y;
    RenderNineSlice(width, height);
    m_bitmap = wxBitmap(m_picture);
}

// Needs picture and target both larger than the margin sums, as Resize ensures, so that sw, sh, mw
// and mh are at least 1. With a picture 30 wide, margins of 10 and 10 and a width of 100, sw is
// 10, mw is 80 and the columns start at 0, 10 and 90.
void ImageCtrl::RenderNineSlice(int width, int height)
{
    const int L = static_cast<int>(m_uLeft), R = static_cast<int>(m_uRight);
    const int T = static_cast<int>(m_uTop), B = static_cast<int>(m_uBottom);
    const int iw = m_picture.GetWidth(), ih = m_picture.GetHeight();
    const int mw = width - L - R, mh = height - T - B;
    const int sw = iw - L - R, sh = ih - T - B;
    wxImage target(width, height, true);
    // Corners as they are, edges stretched one way, the middle both ways.
    Paste(m_picture, wxRect(0, 0, L, T), wxSize(L, T), target, 0, 0);
    Paste(m_picture, wxRect(L, 0, sw, T), wxSize(mw, T), target, L, 0);
    Paste(m_picture, wxRect(iw - R, 0, R, T), wxSize(R, T), target, width - R, 0);
    Paste(m_picture, wxRect(0, T, L, sh), wxSize(L, mh), target, 0, T);
    Paste(m_picture, wxRect(L, T, sw, sh), wxSize(mw, mh), target, L, T);
    Paste(m_picture, wxRect(iw - R, T, R, sh), wxSize(R, mh), target, width - R, T);
    Paste(m_picture, wxRect(0, ih - B, L, B), wxSize(L, B), target, 0, height - B);
    Paste(m_picture, wxRect(L, ih - B, sw, B), wxSize(mw, B), target, L, height - B);
    Paste(m_picture, wxRect(iw - R, ih - B, R, B), wxSize(R, B), target, width - R, height - B);
    // The margins still fit the new picture, since its borders were pasted at their own size.
    m_picture = target;
}

void ImageCtrl::Draw(wxDC& dc, const wxPoint& at)
{
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, at.x, at.y, true);
}

void ImageCtrl::BlitImage(wxImage& source, int x, int y, int width, int height, wxImage& target, int targetX,
                          int targetY, bool forceAlpha)
{
    if (!source.IsOk() || !target.IsOk())
        return;
    if (width == -1) {
        width = source.GetWidth();
        x = 0;
    }
    if (height == -1) {
        height = source.GetHeight();
        y = 0;
    }
    // Negative offsets copy nothing; clipping is done at the right and bottom edges only.
    if (x < 0 || y < 0 || targetX < 0 || targetY < 0)
        return;
    // A width of 50 from x 10 of a source 50 wide, pasted at 70 into a target 100 wide, becomes
    // min(50, 40, 30) = 30.
    width = std::min(width, std::min(source.GetWidth() - x, target.GetWidth() - targetX));
    height = std::min(height, std::min(source.GetHeight() - y, target.GetHeight() - targetY));
    if (width <= 0 || height <= 0)
        return;
    // InitAlpha must not be called on an image that already has alpha, hence the checks. It may
    // change the source as well, which is why that is not const.
    if (forceAlpha) {
        if (!source.HasAlpha())
            source.InitAlpha();
        if (!target.HasAlpha())
            target.InitAlpha();
    } else {
        if (source.HasAlpha() && !target.HasAlpha())
            target.InitAlpha();
        if (source.HasMask())
            target.SetMaskColour(source.GetMaskRed(), source.GetMaskGreen(), source.GetMaskBlue());
    }
    const int sw = source.GetWidth(), tw = target.GetWidth();
    const unsigned char* rgb = source.GetData();
    unsigned char* out = target.GetData();
    // Fetched only after the setup above, since InitAlpha creates the buffers these point to.
    const unsigned char* alpha = source.HasAlpha() ? source.GetAlpha() : nullptr;
    unsigned char* outAlpha = target.HasAlpha() ? target.GetAlpha() : nullptr;
    for (int row = 0; row < height; ++row) {
        // Offsets count pixels: colour takes three bytes for each, alpha one.
        const size_t from = static_cast<size_t>(y + row) * sw + x;
        const size_t to = static_cast<size_t>(targetY + row) * tw + targetX;
        std::memcpy(out + to * 3, rgb + from * 3, static_cast<size_t>(width) * 3);
        if (outAlpha && alpha)
            std::memcpy(outAlpha + to, alpha + from, static_cast<size_t>(width));
        else if (outAlpha)
            std::memset(outAlpha + to, wxALPHA_OPAQUE, static_cast<size_t>(width));
    }
}

void ImageCtrl::BlitImage(wxImage& source, wxImage& target, int targetX, int targetY)
{
    BlitImage(source, 0, 0, -1, -1, target, targetX, targetY, false);
}

} // namespace UIKit
