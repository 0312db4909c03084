// UIIContact::FeaturedButtonCtrl: the contacts plug-in's toolbar button.
// Enabled only while the selected device has a phonebook (SIM or device)
// and a live contacts adapter; it draws one state image, acts on the press
// (pushed in the dashboard's toolbar, its click posted to its parent, which
// opens the plug-in) and looks pushed while the toolbar holds it so.
// GUI thread; a child window of the toolbar.
#pragma once

#include "UI/toolkit/device/DeviceEventsButtonCtrl.h"

namespace UIIContact {

class FeaturedButtonCtrl : public UIKit::DeviceEventsButtonCtrl
{
public:
    FeaturedButtonCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~FeaturedButtonCtrl() override;

    void DrawCustom(wxDC& dc) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void OnEnableWithDeviceFeatures(wxCommandEvent& event) override;

    void OnPushButton(wxCommandEvent& event);
    void OnRaiseButton(wxCommandEvent& event);

    bool IsPushed() const { return m_pushed; }

    // The dashboard's main toolbar.
    static constexpr int c_nMainToolbarId = 8001;

protected:
    // Pushed look on; the toolbar's push; the click posted to the parent.
    void Click();
    void Repaint();

    bool m_pushed;

private:
    wxDECLARE_EVENT_TABLE();
};

} // namespace UIIContact
