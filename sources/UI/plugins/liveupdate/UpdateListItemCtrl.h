// UILiveUpdate::UpdateListItemCtrl: one row of the update list: the
// update's description, version and file size drawn into its text
// templates, a status line once part of it was downloaded, and a check box
// ("StatesBox") that ticks the update for download and installation. The
// data source writes the fields before the row is shown; a click on the
// box posts EVT_CHECKBOX_STATUS_CHANGED (integer: the new tick) to the
// parent. GUI thread; owned by the list.
#pragma once

#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "liveupdate/LiveUpdatePlugin.h"

namespace UIKit {
class StatesBoxCtrl;
}

namespace UILiveUpdate {

class UpdateListItemCtrl : public UIKit::ListItemCtrl
{
public:
    UpdateListItemCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~UpdateListItemCtrl() override;

    // False unless the four text templates and the check box are there.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void DrawCustom(wxDC& dc) override;
    void UpdateLayout() override;
    void OnSetState(wxCommandEvent& event);

    // Sets the tick and the check box's image with it.
    void SetTicked(bool ticked);
    bool IsTicked() const { return m_bTicked; }
    // The status line's text ("" when none is drawn).
    TString<wchar_t> StatusText() const;

    static const wxEventType EVT_CHECKBOX_STATUS_CHANGED;
    static constexpr int c_nCheckBoxId = 8048;

    unsigned int m_nUpdateId;
    TString<wchar_t> m_strDescription;
    TString<wchar_t> m_strVersion;
    unsigned long long m_u64FileSize;
    unsigned long long m_u64Downloaded;
    LiveUpdateLib::UpgradeState m_eUpgradeState;

private:
    typedef Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> TextTemplate;
    void DrawText(wxDC& dc, const TextTemplate& text, const TString<wchar_t>& label);

    TextTemplate m_pNameTemplate;
    TextTemplate m_pVersionTemplate;
    TextTemplate m_pFileSizeTemplate;
    TextTemplate m_pStatusTemplate;
    UIKit::StatesBoxCtrl* m_pCheckBox;
    bool m_bTicked;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UILiveUpdate
