#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"

#include "UI/toolkit/appearance/XMLLoader.h"

#include <cwctype>

namespace UIKit {

int32_t StripFrameCount(const wxImage& strip, int width)
{
    // A description without "bounds" has width 0: no frames rather than a
    // division by zero.
    if (!strip.IsOk() || width <= 0)
        return 0;
    return strip.GetWidth() / width;
}

ProgressBarCtrlDescriptor::ProgressBarCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node)
    : BaseCtrlDescriptor(node), m_frameDelay(-1), m_frameCount(0), m_maximum(100), m_minimum(0),
      m_style(StyleContinue)
{
    XMLLoader loader(node);
    m_animation = loader.ReadImage("AnimatedImages", "");
    if (!m_animation.IsOk())
        m_animation = loader.ReadImage("Images", "");
    m_frameDelay = loader.ReadInt("FrameDelay", "", -1);
    m_frameCount = StripFrameCount(m_animation, m_bounds.width);
    m_maximum = loader.ReadInt("Maximum", "", 100);
    m_minimum = loader.ReadInt("Minimum", "", 0);
    m_pBackground = ImageDescriptorPtr(new ImageDescriptor("BackgroundImage", node));
    m_pProgress = ImageDescriptorPtr(new ImageDescriptor("ProgressImage", node));
    if (!m_pProgress->m_image.IsOk())
        m_pProgress = ImageDescriptorPtr(new ImageDescriptor("ForegroundImage", node));
    m_style = StyleFromText(loader.ReadString("Style", "progressStyle"), m_animation.IsOk());
}

ProgressBarCtrlDescriptor::~ProgressBarCtrlDescriptor() {}

int32_t ProgressBarCtrlDescriptor::StyleFromText(const TString<wchar_t>& text, bool hasStrip)
{
    TString<wchar_t> lower(text);
    for (wchar_t& c : lower)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    if (lower == L"continue")
        return StyleContinue;
    if (lower == L"block")
        return StyleBlock;
    if (lower == L"animation")
        return StyleAnimation;
    return hasStrip ? StyleAnimation : StyleContinue;
}

AnimatedCtrlDescriptor::AnimatedCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node)
    : BaseCtrlDescriptor(node), m_frameCount(0), m_frameDelay(-1), m_repeat(false), m_runAtStartup(false)
{
    XMLLoader loader(node);
    m_images = loader.ReadImage("Images", "");
    m_frameDelay = loader.ReadInt("FrameDelay", "", -1);
    m_repeat = loader.ReadBool("Repeat", "", false);
    m_runAtStartup = loader.ReadBool("RunAtStartup", "", false);
    m_frameCount = StripFrameCount(m_images, m_bounds.width);
}

AnimatedCtrlDescriptor::~AnimatedCtrlDescriptor() {}

SequencedImagesCtrlDescriptor::SequencedImagesCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node)
    : BaseCtrlDescriptor(node)
{
    XMLLoader loader(node);
    m_src = loader.ReadString("", "src");
}

SequencedImagesCtrlDescriptor::~SequencedImagesCtrlDescriptor() {}

} // namespace UIKit
