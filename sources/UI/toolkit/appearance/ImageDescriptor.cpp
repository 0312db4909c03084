/*
 * Fills the descriptor from one child element; the wxRect's four fields hold the margins as top,
 * left, right, bottom.
 */
#include "UI/toolkit/appearance/ImageDescriptor.h"

#include "UI/toolkit/appearance/XMLLoader.h"

namespace UIKit {

ImageDescriptor::ImageDescriptor(const TString<char>& element, Toolkit::smart_ptr<XMLNode> node)
{
    XMLLoader loader(node);
    m_image = loader.ReadImage(element, "");
    m_name = loader.ReadString(element, "");
    m_margin = loader.ReadRect(element, "margin");
}

} // namespace UIKit
