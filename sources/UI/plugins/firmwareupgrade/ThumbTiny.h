// UIFirmwareUpgrade::ThumbTiny: the firmware button of the dashboard's
// toolbar ("UIFirmwareUpgrade::ToolBarButton"). It exists only while a
// firmware file suits the selected modem: then it is enabled, shown and
// blinks (its "Selected" image every other 500 ms over the normal one);
// otherwise it is disabled and hidden, whatever the toolbar asks. Its press
// is the toolkit's toolbar button's (the click starts the firmware
// screen's transition).
//
// GUI thread; owned by its parent window. Listens to the firmware
// controller's availability events from construction to destruction.
#pragma once

#include "UI/toolkit/controls/ToolbarPushButton.h"

#include <wx/timer.h>

namespace UIFirmwareUpgrade {

class ThumbTiny : public UIKit::ToolbarPushButton
{
public:
    ThumbTiny(wxWindow* parent, int id, const wxRect& bounds);
    ~ThumbTiny() override;

    // The description's look; enabled only while firmware is available,
    // whatever the description says.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    // Shown exactly while firmware is available; returns that.
    bool Show(bool show = true) override;

    // True: the button blinks while firmware is available.
    virtual bool UseSelectImage();
    virtual void OnTimer(wxTimerEvent& event);

    void FirmwareAvailable(wxCommandEvent& event);
    void FirmwareNoAvailable(wxCommandEvent& event);
    void SetFirmwareAvailable(bool available);

    bool IsFirmwareAvailable() const { return m_bFirmwareAvailable; }
    bool IsTimerRunning() const { return m_timer.IsRunning(); }

    static constexpr int c_nBlinkMs = 500;

private:
    void OnTimerEvent(wxTimerEvent& event) { OnTimer(event); }

    bool m_bFirmwareAvailable;
    wxTimer m_timer;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIFirmwareUpgrade
