// The appearance's cache of rendered skins: one ImageCtrl per picture name,
// size and margins for the whole program, never pruned. GUI thread only.
#include "UI/toolkit/appearance/Appearance.h"

#include "toolkit/core/ILogger.h"

#include <algorithm>
#include <string>

namespace UIKit {

TString<wchar_t> Appearance::ImageCtrlKey(const ImageDescriptor& descriptor, const wxSize& size)
{
    // Asked for each state image of each control made (a list's hundreds
    // of rows): plain appends, no stream.
    std::wstring key(descriptor.m_name.c_str());
    key += L"[" + std::to_wstring(size.x) + L"x" + std::to_wstring(size.y) + L"," +
           std::to_wstring(descriptor.Left()) + L"." + std::to_wstring(descriptor.Top()) + L"." +
           std::to_wstring(descriptor.Right()) + L"." + std::to_wstring(descriptor.Bottom()) + L"]";
    return TString<wchar_t>(key);
}

ImageCtrlPtr Appearance::ImageCtrlWithIdentifier(ImageDescriptorPtr descriptor, const wxSize& size)
{
    if (descriptor.IsNull() || descriptor->m_name.empty())
        return ImageCtrlPtr();
    const TString<wchar_t> key = ImageCtrlKey(*descriptor, size);
    std::map<TString<wchar_t>, ImageCtrlPtr>::const_iterator cached = m_mapImageCtrls.find(key);
    if (cached != m_mapImageCtrls.end())
        return cached->second;
    std::map<TString<wchar_t>, wxImage>::const_iterator picture = m_mapGraphics.find(descriptor->m_name);
    if (picture == m_mapGraphics.end()) {
        KX_LOG_ERROR("Missing image with identifier : " << descriptor->m_name);
        return ImageCtrlPtr();
    }
    // A negative margin (a written typo) keeps nothing unscaled.
    const auto margin = [](int value) { return static_cast<unsigned int>(std::max(value, 0)); };
    ImageCtrlPtr image(new ImageCtrl(picture->second, size, margin(descriptor->Top()), margin(descriptor->Left()),
                                     margin(descriptor->Right()), margin(descriptor->Bottom())));
    m_mapImageCtrls[key] = image;
    return image;
}

} // namespace UIKit
