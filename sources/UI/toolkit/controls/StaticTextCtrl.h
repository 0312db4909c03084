// UIKit::StaticTextCtrl: the skinned text label. A panel showing one text,
// fitted (word-wrapped) to its own size in the descriptor's font, colours
// and placement. It takes no keyboard focus and is transparent for the
// mouse: its presses, releases and enter/leave movements go to its parent
// window, in the parent's coordinates, so a text laid over a button, a row
// or a frame does not swallow the parent's clicks or drags.
//
// The fitted text (with the breaks and ellipses fitting inserted) is the
// control label; the text last set is kept only to see it set again. A
// resize does not refit: the next different text is fitted to the new
// size. GUI thread only.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/factory/FontDescriptor.h"

namespace UIKit {

class KX_EXPORT StaticTextCtrl : public PanelCtrl
{
public:
    StaticTextCtrl(wxWindow* parent, int id, const wxRect& rect);
    virtual ~StaticTextCtrl();

    bool AcceptsFocus() const override { return false; }
    // False, logged and nothing loaded for a descriptor that is no text
    // descriptor.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    // Fits and shows a display text (not a string-table key); setting the
    // text already set does nothing.
    void SetControlLabel(const TString<wchar_t>& text) override;
    void OnEnterWindow(wxMouseEvent& event) override;
    void OnLeaveWindow(wxMouseEvent& event) override;
    void DrawCustom(wxDC& dc) override;

    bool HasTransparentBackground() override { return true; }
    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnLeftUp(wxMouseEvent& event);

    // Refits the shown text in that weight. The control draws with its own
    // copy of the font from then on: controls sharing the descriptor's font
    // keep theirs.
    void SetWeight(FontDescriptor::FontWeight weight);

    const wxRect& GetTextRect() const { return m_textRect; }
    int GetAlignment() const { return m_nAlignment; }
    FontDescriptorPtr GetFont() const { return m_pFont; }
    // How often a text was fitted; for tests.
    unsigned int GetFitCount() const { return m_uFits; }

    // The rectangle a text is fitted to in a control of `size`: 2 pixels
    // in from each side, or the padding (top, left, right, bottom as
    // written) with the 2-pixel loss kept in the width and height.
    static wxRect TextRect(const wxSize& size, bool hasPadding, const wxRect& padding);

private:
    // The mouse event handed to the parent, in the parent's coordinates.
    void ForwardToParent(wxMouseEvent& event);

    TString<wchar_t> m_strText;
    wxRect m_textRect;
    int m_nAlignment;
    // The weight last set; -1 before any.
    int m_nWeight;
    FontDescriptorPtr m_pFont;
    unsigned int m_uFits;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
