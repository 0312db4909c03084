// The appearance's cache of rendered skins: one ImageCtrl per picture name,
// size and margins for the whole program, never pruned. GUI thread only.
#include "UI/toolkit/appearance/Appearance.h"

#include "toolkit/core/ILogger.h"

#include <algorithm>
#include <functional>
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

size_t Appearance::ReferenceHash::operator()(const ReferenceKey& key) const
{
    const size_t h = std::hash<const void*>()(key.reference);
    return h ^ (std::hash<long long>()((static_cast<long long>(key.width) << 32) ^ key.height) + 0x9e3779b9 + (h << 6));
}

ImageCtrlPtr Appearance::ImageCtrlWithIdentifier(ImageDescriptorPtr descriptor, const wxSize& size)
{
    if (descriptor.IsNull() || descriptor->m_name.empty())
        return ImageCtrlPtr();
    const ReferenceKey byReference{descriptor.get(), size.x, size.y};
    std::unordered_map<ReferenceKey, ReferenceEntry, ReferenceHash>::const_iterator known =
        m_mapImageCtrlsByReference.find(byReference);
    // A reference written to since (its name or margins) is looked up anew.
    if (known != m_mapImageCtrlsByReference.end() && known->second.name == descriptor->m_name &&
        known->second.margin == descriptor->m_margin)
        return known->second.image;
    const TString<wchar_t> key = ImageCtrlKey(*descriptor, size);
    std::map<TString<wchar_t>, ImageCtrlPtr>::const_iterator cached = m_mapImageCtrls.find(key);
    if (cached != m_mapImageCtrls.end()) {
        m_mapImageCtrlsByReference[byReference] =
            ReferenceEntry{descriptor->m_name, descriptor->m_margin, cached->second};
        return cached->second;
    }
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
    m_mapImageCtrlsByReference[byReference] = ReferenceEntry{descriptor->m_name, descriptor->m_margin, image};
    return image;
}

} // namespace UIKit
