// UIKit::ImageCtrl (not a window): one pack picture with four unscaled
// margins, rendered for a requested size as a nine-slice picture: corners
// as they are, edges stretched one way, the middle both ways. Skins come
// from the appearance's cache (Appearance::ImageCtrlWithIdentifier), one
// object per name, size and margins, shared by every control that asks;
// a user that needs another size asks the cache again instead of resizing
// a shared image. Held through Toolkit::smart_ptr. GUI thread only.
#pragma once

#include "UI/toolkit/appearance/ImageDescriptor.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

namespace UIKit {

class KX_EXPORT ImageCtrl
{
public:
    ImageCtrl(const wxImage& picture, const wxSize& size, unsigned int top, unsigned int left, unsigned int right,
              unsigned int bottom);
    // The descriptor's picture and margins.
    ImageCtrl(ImageDescriptorPtr descriptor, const wxSize& size);
    virtual ~ImageCtrl();

    // Renders the picture for the size; an unusable picture or an empty
    // size keeps the previous rendering. A nine-slice rendering becomes the
    // picture later resizes start from.
    virtual void Resize(const wxSize& size);
    // Draws the rendering at the point with its mask and alpha; nothing
    // when there is none.
    virtual void Draw(wxDC& dc, const wxPoint& at);

    const wxImage& GetPicture() const { return m_picture; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }

    // Copies the area (x, y, width, height) of `source` into `target` at
    // (targetX, targetY), clipped to both. A width or height of -1 takes
    // the whole source that way. `forceAlpha` gives both an alpha channel;
    // otherwise the target gets one (and the source's mask colour) when the
    // source has it.
    static void BlitImage(wxImage& source, int x, int y, int width, int height, wxImage& target, int targetX,
                          int targetY, bool forceAlpha);
    static void BlitImage(wxImage& source, wxImage& target, int targetX, int targetY);

    ImageCtrl(const ImageCtrl&) = delete;
    ImageCtrl& operator=(const ImageCtrl&) = delete;

private:
    void RenderNineSlice(int width, int height);

    unsigned int m_uLeft;
    unsigned int m_uRight;
    unsigned int m_uTop;
    unsigned int m_uBottom;
    wxImage m_picture;
    wxBitmap m_bitmap;
};

typedef Toolkit::smart_ptr<ImageCtrl> ImageCtrlPtr;

} // namespace UIKit
