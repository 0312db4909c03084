// UIIContact::Thumb: the contacts entry of the dashboard's home screen: the
// toolbar button's states and enabling, with an icon, a title and a
// description from its templates; it acts on the release.
// GUI thread; a child window of the home screen.
#pragma once

#include "UI/plugins/icontact/FeaturedButtonCtrl.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"

namespace UIIContact {

class Thumb : public FeaturedButtonCtrl
{
public:
    Thumb(wxWindow* parent, int id, const wxRect& bounds);
    ~Thumb() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void DrawCustom(wxDC& dc) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;

    // The rectangle a text template is laid out in: its bounds less its
    // padding.
    static wxRect TextRect(const UIKit::StaticTextCtrlDescriptor& text);

private:
    void DrawText(wxDC& dc, const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text);

    Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor> m_icon;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_title;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_description;
};

} // namespace UIIContact
