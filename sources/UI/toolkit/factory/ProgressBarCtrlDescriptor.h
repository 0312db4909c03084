// Image-carrying control descriptors: the progress bar (background and
// progress images, an optional animation strip, range and style), the
// animation (an image strip with its timing) and the sequenced images (a
// source name). A strip holds its frames side by side, each as wide as the
// control's bounds; with no usable bounds width it counts 0 frames.
#pragma once

#include "UI/toolkit/appearance/ImageDescriptor.h"
#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "toolkit/core/Export.h"

#include <wx/image.h>

namespace UIKit {

class KX_EXPORT ProgressBarCtrlDescriptor : public BaseCtrlDescriptor
{
public:
    enum Style
    {
        StyleBlock = 1,
        StyleContinue = 2,
        StyleAnimation = 3
    };

    explicit ProgressBarCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    virtual ~ProgressBarCtrlDescriptor();

    static int32_t StyleFromText(const TString<wchar_t>& text, bool hasStrip);

    ImageDescriptorPtr m_pBackground;
    ImageDescriptorPtr m_pProgress;
    wxImage m_animation;
    int32_t m_frameDelay;
    int32_t m_frameCount;
    int32_t m_maximum;
    int32_t m_minimum;
    int32_t m_style;
};

class KX_EXPORT AnimatedCtrlDescriptor : public BaseCtrlDescriptor
{
public:
    explicit AnimatedCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    virtual ~AnimatedCtrlDescriptor();

    wxImage m_images;
    int32_t m_frameCount;
    int32_t m_frameDelay;
    bool m_repeat;
    bool m_runAtStartup;
};

class KX_EXPORT SequencedImagesCtrlDescriptor : public BaseCtrlDescriptor
{
public:
    explicit SequencedImagesCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    virtual ~SequencedImagesCtrlDescriptor();

    TString<wchar_t> m_src;
};

// Frames of a strip for a control of the given width; 0 without a strip or
// without a positive width.
KX_EXPORT int32_t StripFrameCount(const wxImage& strip, int width);

} // namespace UIKit
