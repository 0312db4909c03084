// UILiveUpdate::ThumbTiny: the live update button of the dashboard's
// toolbar ("UILiveUpdate::ToolBarButton"). It acts on the press (pushes
// itself in the toolbar, posts its click to its parent, which starts the
// live update screen's transition) and blinks (its "Selected" image every
// other 500 ms over the normal one) while the controller has updates
// waiting, as each of its status events says. Enabled whatever modem is
// there. GUI thread; owned by its parent window.
#pragma once

#include "UI/toolkit/device/DeviceEventsButtonCtrl.h"

#include <wx/timer.h>

namespace UILiveUpdate {

class ThumbTiny : public UIKit::DeviceEventsButtonCtrl
{
public:
    ThumbTiny(wxWindow* parent, int id, const wxRect& bounds);
    ~ThumbTiny() override;

    void DrawCustom(wxDC& dc) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;

    virtual bool UseSelectImage();
    virtual void OnTimer(wxTimerEvent& event);
    virtual void OnUpdateStatusChanged(wxCommandEvent& event);
    void OnPushButton(wxCommandEvent& event);
    void OnRaiseButton(wxCommandEvent& event);

    bool IsBlinking() const { return m_bBlinking; }
    bool IsTimerRunning() const { return m_timerBlink.IsRunning(); }
    bool IsPushed() const { return m_bPushed; }

    static constexpr int c_nBlinkMs = 500;
    static constexpr int c_nMainToolbarId = 8001;

private:
    void Repaint();
    void OnTimerEvent(wxTimerEvent& event) { OnTimer(event); }
    void OnStatusEvent(wxCommandEvent& event) { OnUpdateStatusChanged(event); }

    wxTimer m_timerBlink;
    bool m_bBlinking;
    bool m_bPushed;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UILiveUpdate
