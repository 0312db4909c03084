// UIKit::ButtonCtrl: the skinned push button. One image per state
// (enabled, disabled, over, pressed, selected) and a one-line label in the
// descriptor's font; a click sends wxEVT_COMMAND_BUTTON_CLICKED (its id,
// itself as object, integer -1) through its own handler, at most once per
// 500 ms. Base of the states box, the list rows and the toolbar buttons.
// GUI thread; a child window owned by its parent.
//
// Click handlers must not delete windows synchronously (use CallAfter or
// a posted event): the native event that led to the click is still being
// dispatched to the button. The button itself touches nothing of its own
// once a handler has run, should the handler destroy it all the same.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "toolkit/core/Export.h"

#include <cstdint>

namespace UIKit {

class ImageCtrl;

class KX_EXPORT ButtonCtrl : public PanelCtrl
{
public:
    ButtonCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~ButtonCtrl() override;

    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Refuses (false, logged, nothing loaded) a descriptor that is not a
    // button's.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    // Cuts the text to the label rectangle with an ellipsis.
    void SetControlLabel(const TString<wchar_t>& text) override;
    void OnSize(wxSizeEvent& event) override;
    void DrawCustom(wxDC& dc) override;

    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnLeftUp(wxMouseEvent& event);
    // Acts as a click now: no interval, pressed or pointer test.
    virtual void OnApplyControl(wxCommandEvent& event);

    bool IsPressed() const { return m_bPressed; }
    const wxRect& GetLabelRect() const { return m_LabelRect; }
    // Shown in the place of a button whose click is being handled: the
    // pointer's next click there within c_uClickInterval is that double
    // click's second half, a repeat here too.
    void TakeClickInItsPlace();

    // Clicks closer than this to the end of the previous one are dropped.
    static constexpr uint32_t c_uClickInterval = 500;
    // The id of spacers: never a hand cursor.
    static constexpr int c_nSpacerId = 8032;

protected:
    // True when a click `elapsed` ms after the end of the previous one is
    // dropped as a repeat: within c_uClickInterval (included).
    virtual bool IsRepeatedClick(uint32_t elapsed) const;
    // The descriptor as a button's; empty before a successful load.
    const Toolkit::smart_ptr<ButtonCtrlDescriptor>& ButtonDescriptor() const { return m_pButtonDescriptor; }
    // Draws the state image the flags choose (disabled, selected, pressed,
    // over, enabled; a missing one falls through).
    void DrawStateImage(wxDC& dc);
    // Text colour and font of the descriptor's font for the enabled state.
    void SelectLabelFont(wxDC& dc);
    // The fitted label in its font and placement inside the label
    // rectangle; nothing without a label.
    void DrawFittedLabel(wxDC& dc);
    // A dashboard toolbar button: its images as the toolbar's buttons draw
    // them (`pushed` while the toolbar holds it down), then its label.
    void DrawToolbarFace(wxDC& dc, bool pushed);
    // The appearance's cached rendering of an image at a size; empty
    // without an image.
    static ImageCtrlPtr StateImage(const ImageDescriptorPtr& image, const wxSize& size);

private:
    void LoadStateImages(const wxSize& size);
    void SendClick();
    // Whether `event`, a release, happened over the button.
    bool ReleasedInside(const wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnLeftDownEvent(wxMouseEvent& event) { OnLeftDown(event); }
    void OnLeftUpEvent(wxMouseEvent& event) { OnLeftUp(event); }

    Toolkit::smart_ptr<ButtonCtrlDescriptor> m_pButtonDescriptor;
    wxRect m_LabelRect;
    bool m_bPressed;
    ImageCtrlPtr m_pDisabledImage;
    ImageCtrlPtr m_pOverImage;
    ImageCtrlPtr m_pPressedImage;
    ImageCtrlPtr m_pSelectedImage;
    uint32_t m_uLastClick;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
