// UIKit::ListItemCtrl: one row of a list: a skinned button that draws a
// main label fitted into the rectangle of its "MainLabel" template, an
// indicator at its right edge while the pointer is over it ("NextIndicator"
// or "ModalIndicator"), a check mark in edit mode ("CheckMark") and an
// optional context toolbar child ("ContextBar"). It carries the strings the
// list sorts and filters it by, and caches its filter match for the list
// under the list's filter stamp. A missing template switches its feature
// off.
//
// The item's identifier is the list's item identifier (8062 + data-source
// row). GUI thread only; a child window owned by its list.
#pragma once

#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "toolkit/core/Export.h"

#include <cstdint>

namespace UIKit {

class ToolBar;

class KX_EXPORT ListItemCtrl : public ButtonCtrl
{
public:
    enum Indicator
    {
        NoIndicator = 0,
        NextIndicator = 1,
        ModalIndicator = 2
    };

    // Built 0 pixels wide whatever the bounds say: the list gives every item
    // its width.
    ListItemCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~ListItemCtrl() override;

    // The button's loading, then the context bar, check mark and main
    // label parts. True.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    // Fits the text into the main label (or gives it to the button without
    // one); the sort and filter strings become the text lower-cased.
    void SetControlLabel(const TString<wchar_t>& text) override;
    void OnEnterWindow(wxMouseEvent& event) override;
    void OnLeaveWindow(wxMouseEvent& event) override;
    void OnSize(wxSizeEvent& event) override;
    void DrawCustom(wxDC& dc) override;
    // Wheel turns over a row scroll its list.
    void OnMouseWheel(wxMouseEvent& event) override;

protected:
    // A button's repeat, except the second click of a double click.
    bool IsRepeatedClick(uint32_t elapsed) const override;

public:

    virtual void ShowContextBar(bool show);
    virtual bool AutoHideContextBar();
    // True while the item is enabled.
    virtual bool ShouldShowContextBar() const;
    virtual void SetSortString(const TString<wchar_t>& text);
    virtual void SetFilterString(const TString<wchar_t>& text);
    virtual TString<wchar_t> GetSortString() const;
    // True when the filter string contains `filter`, both lower-cased.
    virtual bool FilterMatch(const TString<wchar_t>& filter);
    virtual void ToggleEditMode();
    // Places the indicator, the check mark and the context bar for the
    // item's size.
    virtual void UpdateLayout();

    // 0 removes the indicator; 1 and 2 take it from their template (a
    // missing one changes nothing); other values change nothing.
    void SetIndicator(Indicator indicator);
    void SetEditMode(bool edit) { m_bEditMode = edit; }
    bool IsEditMode() const { return m_bEditMode; }

    // The list's cache of the filter match, under its filter stamp
    // (c_uNoStamp: none cached).
    uint32_t GetFilterStamp() const { return m_uFilterStamp; }
    bool GetCachedFilterMatch() const { return m_bFilterMatch; }
    void CacheFilterMatch(uint32_t stamp, bool match);

    const TString<wchar_t>& GetFormattedLabel() const { return m_strFormattedLabel; }

    // Two clicks on a row closer than this are one double click: the
    // second is no repeat, it goes to the list.
    static constexpr uint32_t c_uDoubleClickMs = 300;
    const TString<wchar_t>& GetFilterString() const { return m_strFilterString; }
    const wxRect& GetMainLabelRect() const { return m_LabelRect; }
    const wxRect& GetIndicatorRect() const { return m_IndicatorRect; }
    bool HasIndicator() const { return !m_pIndicatorImage.IsNull(); }
    const wxPoint& GetCheckMarkPosition() const { return m_CheckMarkPosition; }
    ToolBar* GetContextBar()
    {
        EnsureChildren();
        return m_pContextBar;
    }
    // A row that defers its children makes them here (the list calls it
    // for the rows it places in view, the row at its first paint or when
    // its context bar is asked for); then finds its context bar.
    void EnsureChildren();

    static constexpr uint32_t c_uNoStamp = 0xFFFFFFFF;

    // The text with A-Z lowered, other characters kept (the C locale's
    // tolower): sort strings, filter strings and the list's filter.
    static TString<wchar_t> Lowered(const TString<wchar_t>& text);

protected:
    // A label template's rectangle: its bounds less its padding.
    static wxRect LabelRectangle(const StaticTextCtrlDescriptor& label);
    // Draws a fitted text in a label template's font and placement.
    void DrawLabelText(wxDC& dc, const StaticTextCtrlDescriptor& label, const TString<wchar_t>& text,
                       const wxRect& rect);

    Toolkit::smart_ptr<StaticTextCtrlDescriptor> m_pMainLabel;

private:
    void LoadCheckMark(const BaseCtrlDescriptor& descriptor);

    TString<wchar_t> m_strFormattedLabel;
    wxRect m_LabelRect;
    wxSize m_FormattedLabelExtent;
    ImageCtrlPtr m_pIndicatorImage;
    wxRect m_IndicatorRect;
    ImageCtrlPtr m_pCheckSelected;
    ImageCtrlPtr m_pCheckUnselected;
    Toolkit::smart_ptr<ButtonCtrlDescriptor> m_pCheckMark;
    wxPoint m_CheckMarkPosition;
    uint32_t m_uFilterStamp;
    bool m_bFilterMatch;
    TString<wchar_t> m_strSortString;
    TString<wchar_t> m_strFilterString;
    bool m_bEditMode;
    ToolBar* m_pContextBar;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
