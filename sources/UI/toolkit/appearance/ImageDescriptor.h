// UIKit::ImageDescriptor: an image reference, one child element of a
// control's element: its text names a pack graphic, its "margin" gives the
// borders (top, left, right, bottom) that keep their size when the image is
// stretched. Plain data, held through Toolkit::smart_ptr.
#pragma once

#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace UIKit {

class KX_EXPORT ImageDescriptor
{
public:
    // Reads the child `element` of `node`.
    ImageDescriptor(const TString<char>& element, Toolkit::smart_ptr<XMLNode> node);

    int Top() const { return m_margin.x; }
    int Left() const { return m_margin.y; }
    int Right() const { return m_margin.width; }
    int Bottom() const { return m_margin.height; }

    wxImage m_image;
    TString<wchar_t> m_name;
    wxRect m_margin;
};

typedef Toolkit::smart_ptr<ImageDescriptor> ImageDescriptorPtr;

} // namespace UIKit
