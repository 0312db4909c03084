// UIKit::StatesBoxCtrl: a button with a three-state image beside its text
// (0 active, 1 inactive, anything else unknown). A click is a button click
// and leaves the state alone: the owner writes m_state and repaints. GUI
// thread.
#pragma once

#include "UI/toolkit/appearance/Padding.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/factory/ContentAlignment.h"
#include "toolkit/core/Export.h"

namespace UIKit {

class KX_EXPORT StatesBoxCtrl : public ButtonCtrl
{
public:
    StatesBoxCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~StatesBoxCtrl() override;

    // False, with nothing loaded, for a descriptor of another class.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    // The button's label, then the text fitted beside the state image; an
    // empty text keeps the previous one.
    void SetControlLabel(const TString<wchar_t>& text) override;
    void OnSize(wxSizeEvent& event) override;
    void DrawCustom(wxDC& dc) override;

    const wxPoint& GetStateImagePosition() const { return m_StateImagePosition; }
    const wxRect& GetTextRect() const { return m_TextRect; }
    const TString<wchar_t>& GetText() const { return m_strText; }

    static constexpr int32_t c_nActive = 0;
    static constexpr int32_t c_nInactive = 1;
    static constexpr int32_t c_nUnknown = 2;

    int32_t m_state;

private:
    void PlaceStateImage();

    wxSize m_StateImageSize;
    wxPoint m_StateImagePosition;
    Toolkit::smart_ptr<Padding> m_pMargin;
    Drawing::ContentAlignment m_Placement;
    ImageCtrlPtr m_pActiveImage;
    ImageCtrlPtr m_pInactiveImage;
    ImageCtrlPtr m_pUnknownImage;
    Toolkit::smart_ptr<StatesBoxCtrlDescriptor> m_pStatesDescriptor;
    TString<wchar_t> m_strText;
    wxRect m_TextRect;
};

} // namespace UIKit
