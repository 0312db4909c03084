// Button descriptors: a text descriptor with one image per state, a tooltip
// and an expand-on-click flag; the states box adds a small state image
// (inactive, active, unknown) with its size, margin and side; the
// writable-data button adds a dictionary of texts that code fills at run
// time.
#pragma once

#include "UI/toolkit/appearance/ImageDescriptor.h"
#include "UI/toolkit/appearance/Padding.h"
#include "UI/toolkit/factory/ContentAlignment.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "toolkit/core/Export.h"

#include <map>

namespace UIKit {

class KX_EXPORT ButtonCtrlDescriptor : public StaticTextCtrlDescriptor
{
public:
    explicit ButtonCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    // Template copy: image descriptors shared with the source.
    explicit ButtonCtrlDescriptor(Toolkit::smart_ptr<ButtonCtrlDescriptor> source);
    virtual ~ButtonCtrlDescriptor();

    ImageDescriptorPtr m_pImageEnabled;
    ImageDescriptorPtr m_pImageDisabled;
    ImageDescriptorPtr m_pImageOver;
    ImageDescriptorPtr m_pImagePressed;
    ImageDescriptorPtr m_pImageSelected;
    TString<wchar_t> m_tooltip;
    bool m_expandOnClick;
};

class KX_EXPORT StatesBoxCtrlDescriptor : public ButtonCtrlDescriptor
{
public:
    explicit StatesBoxCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    explicit StatesBoxCtrlDescriptor(Toolkit::smart_ptr<StatesBoxCtrlDescriptor> source);
    virtual ~StatesBoxCtrlDescriptor();

    ImageDescriptorPtr m_pImageInactive;
    ImageDescriptorPtr m_pImageActive;
    ImageDescriptorPtr m_pImageUnknown;
    wxSize m_stateImageSize;
    Toolkit::smart_ptr<Padding> m_pStateImageMargin;
    Drawing::ContentAlignment m_stateImagePlacement;
};

// The dictionary is not locked: callers on several threads serialise.
class KX_EXPORT WritableDataButtonCtrlDescriptor : public ButtonCtrlDescriptor
{
public:
    explicit WritableDataButtonCtrlDescriptor(Toolkit::smart_ptr<XMLNode> node);
    explicit WritableDataButtonCtrlDescriptor(Toolkit::smart_ptr<ButtonCtrlDescriptor> source);
    WritableDataButtonCtrlDescriptor(Toolkit::smart_ptr<ButtonCtrlDescriptor> source,
                                     const std::map<TString<wchar_t>, TString<wchar_t>>& values);
    virtual ~WritableDataButtonCtrlDescriptor();

    void AddValue(TString<wchar_t> key, TString<wchar_t> value);
    // Empty when the key is absent.
    TString<wchar_t> GetValue(TString<wchar_t> key);
    void ClearValue();

    std::map<TString<wchar_t>, TString<wchar_t>> m_values;
};

} // namespace UIKit
