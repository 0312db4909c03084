// The connect plug-in's two dashboard buttons, both enabled only while a
// connection is on offer (FeaturedButtonCtrl):
// - Wifi3GConnect::Thumb, the thumbnail: the button with an icon, a title
//   and a description drawn from the templates of its own description;
// - Wifi3GConnect::ThumbTiny, the toolbar button: acts on the press (pushes
//   itself in the toolbar and sends its click to its parent), is drawn
//   pressed while the toolbar has it pushed and carries the "Selected"
//   image as an overlay while the last progress event said connected.
// GUI thread; child windows owned by their parents.
#pragma once

#include "UI/plugins/wifi3gconnect/FeaturedButtonCtrl.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace Wifi3GConnect {

class Thumb : public FeaturedButtonCtrl
{
public:
    Thumb(wxWindow* parent, int id, const wxRect& bounds);
    ~Thumb() override;

    // The button's loading, then the "Icon", "Title" and "Description"
    // templates, each optional.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void DrawCustom(wxDC& dc) override;

    // The template's bounds less its padding.
    static wxRect TextRect(const UIKit::StaticTextCtrlDescriptor& text);

private:
    void DrawText(wxDC& dc, const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text);

    Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor> m_pIconDescriptor;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pTitleDescriptor;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pDescriptionDescriptor;
};

class ThumbTiny : public FeaturedButtonCtrl
{
public:
    ThumbTiny(wxWindow* parent, int id, const wxRect& bounds);
    ~ThumbTiny() override;

    void DrawCustom(wxDC& dc) override;
    void OnLeftDown(wxMouseEvent& event) override;
    // Nothing: the press was the click.
    void OnLeftUp(wxMouseEvent& event) override;
    void OnConnectionProgressEvent(wxCommandEvent& event) override;
    void OnPushButton(wxCommandEvent& event);
    void OnRaiseButton(wxCommandEvent& event);

    bool IsPushed() const { return m_bPressed; }

    // The dashboard's main toolbar.
    static constexpr int c_nMainToolbarId = 8001;

private:
    void Repaint();

    unsigned int m_eStatus;
    bool m_bPressed;

    wxDECLARE_EVENT_TABLE();
};

class ThumbGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, Thumb>
{
};

class ThumbTinyGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, ThumbTiny>
{
};

} // namespace Wifi3GConnect
