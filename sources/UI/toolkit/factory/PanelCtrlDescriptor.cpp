#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

#include "UI/toolkit/appearance/XMLLoader.h"

namespace UIKit {

PanelCtrlDescriptor::PanelCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node) : BaseCtrlDescriptor(node)
{
    m_pBackground = ImageDescriptorPtr(new ImageDescriptor("BackgroundImage", node));
    m_pBackgroundDisabled = ImageDescriptorPtr(new ImageDescriptor("Disabled", node));
    m_pBackgroundSelected = ImageDescriptorPtr(new ImageDescriptor("Selected", node));
}

PanelCtrlDescriptor::PanelCtrlDescriptor(Toolkit::smart_ptr<PanelCtrlDescriptor> source)
    : BaseCtrlDescriptor(BaseCtrlDescriptorPtr(source))
{
    if (source.IsNull())
        return;
    m_pBackground = source->m_pBackground;
    m_pBackgroundDisabled = source->m_pBackgroundDisabled;
    m_pBackgroundSelected = source->m_pBackgroundSelected;
}

PanelCtrlDescriptor::~PanelCtrlDescriptor() {}

ScreenDescriptor::ScreenDescriptor(Toolkit::smart_ptr<XMLNode> node) : PanelCtrlDescriptor(node)
{
    XMLLoader loader(node);
    m_group = loader.ReadString("", "group");
    m_pFont = FontDescriptorPtr(new FontDescriptor(node));
    m_titleImage = loader.ReadImage("Title", "");
    m_label = loader.ReadLabel("Label", "");
    m_visible = false;
}

ScreenDescriptor::~ScreenDescriptor() {}

FrameCtrlDescriptor::FrameCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node) : PanelCtrlDescriptor(node)
{
    XMLLoader loader(node);
    m_movable = loader.ReadBool("", "movable", true);
}

FrameCtrlDescriptor::~FrameCtrlDescriptor() {}

ListCtrlDescriptor::ListCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node) : PanelCtrlDescriptor(node)
{
    XMLLoader loader(node);
    m_border = loader.ReadBool("Style", "border", false);
    m_altBackColorOdd = loader.ReadColor("Color", "altBackColorOdd");
    m_altBackColorEven = loader.ReadColor("Color", "altBackColorEven");
}

ListCtrlDescriptor::~ListCtrlDescriptor() {}

ToolbarCtrlDescriptor::ToolbarCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node) : PanelCtrlDescriptor(node)
{
    XMLLoader loader(node);
    m_autoHide = loader.ReadBool("Style", "autohide", false);
}

ToolbarCtrlDescriptor::~ToolbarCtrlDescriptor() {}

VScrollBarDescriptor::VScrollBarDescriptor(Toolkit::smart_ptr<XMLNode> node) : PanelCtrlDescriptor(node)
{
    m_pThumb = ImageDescriptorPtr(new ImageDescriptor("Thumb", node));
}

VScrollBarDescriptor::~VScrollBarDescriptor() {}

VScrollCtrlDescriptor::VScrollCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node) : PanelCtrlDescriptor(node) {}

VScrollCtrlDescriptor::~VScrollCtrlDescriptor() {}

} // namespace UIKit
