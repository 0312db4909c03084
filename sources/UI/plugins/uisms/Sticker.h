// UISMS::Sticker: a counter badge (the number of unread messages) painted
// by its owner control from its own DrawCustom. Its whole look is one
// button description: the bounds place it, the Enabled image is its
// background (prepared at the bounds' size), the font, placement and
// padding place the number. Not a window; GUI thread; held by its owner.
#pragma once

#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/dc.h>

namespace UISMS {

class Sticker
{
public:
    explicit Sticker(Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor> descriptor);
    ~Sticker();

    // 0 keeps the text shown before: owners draw the badge only while
    // their count is above 0.
    void SetCount(unsigned int count);
    // `size` is not used: the description's bounds place the badge.
    void Draw(wxDC& dc, const wxSize& size);

    const TString<wchar_t>& GetText() const { return m_text; }
    // The rectangle the number is drawn in: the bounds less the padding.
    wxRect TextRect() const;

private:
    TString<wchar_t> m_text;
    UIKit::ImageCtrlPtr m_image;
    Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor> m_descriptor;
};

typedef Toolkit::smart_ptr<Sticker, Toolkit::smart_ptr_policy> StickerPtr;

} // namespace UISMS
