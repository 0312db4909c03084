/*
 * Extends the text descriptor with what the button variants need, each class either reading its
 * part from XML or taking it from a source descriptor. Base constructors run first, so each level
 * adds only its own fields. Copies share image and margin objects with their source, and a null
 * source leaves those pointers null.
 */
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"

#include "UI/toolkit/appearance/XMLLoader.h"

namespace UIKit {

ButtonCtrlDescriptor::ButtonCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node)
    : StaticTextCtrlDescriptor(node), m_expandOnClick(false)
{
    XMLLoader loader(node);
    // All five descriptors are created from the same node, told apart by the state name, so after
    // XML construction none of these pointers is null.
    m_pImageEnabled = ImageDescriptorPtr(new ImageDescriptor("Enabled", node));
    m_pImageDisabled = ImageDescriptorPtr(new ImageDescriptor("Disabled", node));
    m_pImageOver = ImageDescriptorPtr(new ImageDescriptor("Over", node));
    m_pImagePressed = ImageDescriptorPtr(new ImageDescriptor("Pressed", node));
    m_pImageSelected = ImageDescriptorPtr(new ImageDescriptor("Selected", node));
    m_tooltip = loader.ReadLabel("Tooltip", "");
    m_expandOnClick = loader.ReadBool("ExpandOnClick", "", false);
}

// The cast to the text descriptor type selects the base class's copying constructor. The base part
// is therefore built before the null check in the body.
ButtonCtrlDescriptor::ButtonCtrlDescriptor(Toolkit::smart_ptr<ButtonCtrlDescriptor> source)
    : StaticTextCtrlDescriptor(source.DynamicCast<StaticTextCtrlDescriptor>()), m_expandOnClick(false)
{
    if (source.IsNull())
        return;
    m_pImageEnabled = source->m_pImageEnabled;
    m_pImageDisabled = source->m_pImageDisabled;
    m_pImageOver = source->m_pImageOver;
    m_pImagePressed = source->m_pImagePressed;
    m_pImageSelected = source->m_pImageSelected;
    m_tooltip = source->m_tooltip;
    m_expandOnClick = source->m_expandOnClick;
}

ButtonCtrlDescriptor::~ButtonCtrlDescriptor() {}

StatesBoxCtrlDescriptor::StatesBoxCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node)
    : ButtonCtrlDescriptor(node), m_stateImagePlacement(Drawing::ContentAlignment::MiddleLeft)
{
    XMLLoader loader(node);
    m_stateImageSize = loader.ReadSize("StateImage", "size");
    m_pStateImageMargin = loader.ReadPadding("StateImage", "margin");
    const TString<wchar_t> placement = loader.ReadString("StateImage", "placement");
    // Only the side counts: "TopRight" becomes MiddleRight, while "TopLeft", an empty text or any
    // text without "Right" becomes MiddleLeft.
    m_stateImagePlacement = !placement.empty() && placement.Contains(L"Right")
                                ? Drawing::ContentAlignment::MiddleRight
                                : Drawing::ContentAlignment::MiddleLeft;
    // Both dimensions must be positive before images are read. A size of 16 by 0 leaves all three
    // state image pointers null, so users of this descriptor must test them.
    if (m_stateImageSize.GetWidth() > 0 && m_stateImageSize.GetHeight() > 0) {
        std::vector<Toolkit::smart_ptr<XMLNode>> nodes;
        loader.GetNodes(nodes, "StateImage");
        // Exactly one StateImage element is accepted; with none or several the images stay null,
        // although size, margin and placement were already read.
        if (nodes.size() == 1) {
            m_pImageInactive = ImageDescriptorPtr(new ImageDescriptor("ImageInactive", nodes[0]));
            m_pImageActive = ImageDescriptorPtr(new ImageDescriptor("ImageActive", nodes[0]));
            m_pImageUnknown = ImageDescriptorPtr(new ImageDescriptor("ImageUnknown", nodes[0]));
        }
    }
}

StatesBoxCtrlDescriptor::StatesBoxCtrlDescriptor(Toolkit::smart_ptr<StatesBoxCtrlDescriptor> source)
    : ButtonCtrlDescriptor(Toolkit::smart_ptr<ButtonCtrlDescriptor>(source)),
      m_stateImagePlacement(Drawing::ContentAlignment::MiddleLeft)
{
    if (source.IsNull())
        return;
    m_stateImageSize = source->m_stateImageSize;
    // The margin is shared like the images: changing it through the copy changes the source too.
    m_pStateImageMargin = source->m_pStateImageMargin;
    m_stateImagePlacement = source->m_stateImagePlacement;
    m_pImageInactive = source->m_pImageInactive;
    m_pImageActive = source->m_pImageActive;
    m_pImageUnknown = source->m_pImageUnknown;
}

StatesBoxCtrlDescriptor::~StatesBoxCtrlDescriptor() {}

WritableDataButtonCtrlDescriptor::WritableDataButtonCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node)
    : ButtonCtrlDescriptor(node)
{
}

// The source is taken as a plain button, so the dictionary starts empty even when the source
// object is itself a writable-data descriptor.
WritableDataButtonCtrlDescriptor::WritableDataButtonCtrlDescriptor(Toolkit::smart_ptr<ButtonCtrlDescriptor> source)
    : ButtonCtrlDescriptor(source)
{
}

WritableDataButtonCtrlDescriptor::WritableDataButtonCtrlDescriptor(
    Toolkit::smart_ptr<ButtonCtrlDescriptor> source, const std::map<TString<wchar_t>, TString<wchar_t>>& values)
    : ButtonCtrlDescriptor(source)
{
    // The given values are copied in, so later changes to the caller's map have no effect here.
    for (std::map<TString<wchar_t>, TString<wchar_t>>::const_iterator it = values.begin(); it != values.end(); ++it)
        AddValue(it->first, it->second);
}

WritableDataButtonCtrlDescriptor::~WritableDataButtonCtrlDescriptor() {}

void WritableDataButtonCtrlDescriptor::AddValue(TString<wchar_t> key, TString<wchar_t> value)
{
    // An existing key has its text replaced: adding "a" with "1" and then "a" with "2" leaves one
    // entry, "2".
    m_values[key] = value;
}

TString<wchar_t> WritableDataButtonCtrlDescriptor::GetValue(TString<wchar_t> key)
{
    // Using find keeps a lookup from inserting the key, as operator[] would. A key stored with an
    // empty text looks the same to the caller as an absent one.
    std::map<TString<wchar_t>, TString<wchar_t>>::const_iterator it = m_values.find(key);
    return it == m_values.end() ? TString<wchar_t>() : it->second;
}

void WritableDataButtonCtrlDescriptor::ClearValue()
{
    m_values.clear();
}

} // namespace UIKit
