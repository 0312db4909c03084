// The SMS plug-in's two dashboard buttons, bound to the conversation list
// controller of the selected device and enabled only while there is one:
// - UISMS::ThumbTiny, the toolbar button: acts on the press (pushes itself
//   in the toolbar, posts its click to its parent) and blinks (its
//   "Selected" image every other 500 ms) while the device has unread
//   messages;
// - UISMS::Thumb, the home-screen thumbnail: acts on the release, draws an
//   icon, a title, a description and the unread count on a badge.
// Both count the unread messages of the device's cache at each status event
// of the controller, and bind again when the selected device changes or a
// controller is made for it.
// GUI thread; child windows owned by their parents.
#pragma once

#include "UI/plugins/uisms/MainStateController.h"
#include "UI/plugins/uisms/Sticker.h"
#include "UI/toolkit/device/DeviceEventsButtonCtrl.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"

#include <wx/timer.h>

namespace UISMS {

class ThumbTiny : public UIKit::DeviceEventsButtonCtrl
{
public:
    enum ThumbType
    {
        ThumbHome = 0,
        ThumbToolbar = 1
    };

    ThumbTiny(wxWindow* parent, int id, const wxRect& bounds, ThumbType type = ThumbHome);
    ~ThumbTiny() override;

    void DrawCustom(wxDC& dc) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void OnEnableWithDeviceFeatures(wxCommandEvent& event) override;

    virtual void OnTimer(wxTimerEvent& event);
    virtual void OnItemAdded(wxCommandEvent&) {}
    virtual void OnItemRemoved(wxCommandEvent&) {}
    virtual void OnItemUpdated(wxCommandEvent&) {}
    virtual void OnDataStatusChanged(wxCommandEvent& event);
    // A controller made for a device: the selected one may have it now.
    virtual void OnControlerChanged(wxCommandEvent& event);
    void OnPushButton(wxCommandEvent& event);
    void OnRaiseButton(wxCommandEvent& event);

    // Binds to the selected device's controller (none: disabled).
    void GetSelectedController();

    unsigned int GetUnreadCount() const { return m_unreadCount; }
    bool IsBlinking() const { return m_blinkTimer.IsRunning(); }
    const SmsControllerPtr& GetBoundController() const { return m_controller; }

    // The blink period.
    static constexpr int c_nBlinkMs = 500;
    // The dashboard's main toolbar.
    static constexpr int c_nMainToolbarId = 8001;

protected:
    // The click of either button: pushed look, the toolbar's push, the
    // click posted to the parent.
    void Click();

private:
    void Repaint();
    void OnTimerEvent(wxTimerEvent& event) { OnTimer(event); }
    void OnStatusEvent(wxCommandEvent& event) { OnDataStatusChanged(event); }
    void OnControlerEvent(wxCommandEvent& event) { OnControlerChanged(event); }

    SmsControllerPtr m_controller;
    const ThumbType m_type;
    unsigned int m_unreadCount;
    wxTimer m_blinkTimer;
    bool m_pushed;

    wxDECLARE_EVENT_TABLE();
};

class Thumb : public ThumbTiny
{
public:
    Thumb(wxWindow* parent, int id, const wxRect& bounds);
    ~Thumb() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void DrawCustom(wxDC& dc) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void OnDataStatusChanged(wxCommandEvent& event) override;

    const StickerPtr& GetBadge() const { return m_sticker; }

private:
    void DrawText(wxDC& dc, const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text);

    Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor> m_icon;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_title;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_description;
    StickerPtr m_sticker;
};

} // namespace UISMS
