// The panel family of control descriptors: the panel with its three
// background images, and the screen, frame, list, toolbar, vertical scroll
// bar and vertical scroll area built on it. Plain data read once from a
// "Control" element.
#pragma once

#include "UI/toolkit/appearance/ImageDescriptor.h"
#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/factory/FontDescriptor.h"
#include "toolkit/core/Export.h"

#include <wx/image.h>

namespace UIKit {

class KX_EXPORT PanelCtrlDescriptor : public BaseCtrlDescriptor
{
public:
    explicit PanelCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    // Template copy: the image descriptors are shared with the source.
    explicit PanelCtrlDescriptor(Toolkit::smart_ptr<PanelCtrlDescriptor> source);
    virtual ~PanelCtrlDescriptor();

    ImageDescriptorPtr m_pBackground;
    ImageDescriptorPtr m_pBackgroundDisabled;
    ImageDescriptorPtr m_pBackgroundSelected;
};

// Always describes a hidden control, whatever "visible" says.
class KX_EXPORT ScreenDescriptor : public PanelCtrlDescriptor
{
public:
    explicit ScreenDescriptor(Toolkit::smart_ptr<XMLNode> node);
    virtual ~ScreenDescriptor();

    TString<wchar_t> m_group;
    FontDescriptorPtr m_pFont;
    wxImage m_titleImage;
    TString<wchar_t> m_label;
};

class KX_EXPORT FrameCtrlDescriptor : public PanelCtrlDescriptor
{
public:
    explicit FrameCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    virtual ~FrameCtrlDescriptor();

    bool m_movable;
};

class KX_EXPORT ListCtrlDescriptor : public PanelCtrlDescriptor
{
public:
    explicit ListCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    virtual ~ListCtrlDescriptor();

    bool m_border;
    wxColour m_altBackColorOdd;
    wxColour m_altBackColorEven;
};

class KX_EXPORT ToolbarCtrlDescriptor : public PanelCtrlDescriptor
{
public:
    explicit ToolbarCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    virtual ~ToolbarCtrlDescriptor();

    bool m_autoHide;
};

class KX_EXPORT VScrollBarDescriptor : public PanelCtrlDescriptor
{
public:
    explicit VScrollBarDescriptor(Toolkit::smart_ptr<XMLNode> node);
    virtual ~VScrollBarDescriptor();

    ImageDescriptorPtr m_pThumb;
};

class KX_EXPORT VScrollCtrlDescriptor : public PanelCtrlDescriptor
{
public:
    explicit VScrollCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    virtual ~VScrollCtrlDescriptor();
};

} // namespace UIKit
