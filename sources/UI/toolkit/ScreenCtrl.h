// UIKit::ScreenCtrl: one full page of the dashboard, a skinned panel made
// from its description inside the dashboard's screen placeholder and shown
// one at a time (the screen manager finds or makes it by name). Every
// button click that travels up to it and that it does not handle itself
// becomes an identifier for the navigation (SequenceManager::DoEvent); a
// derived screen that handles an identifier in its own table takes it
// first. The dashboard calls ScreenSlideEnter when the screen becomes the
// current one and ScreenSlideLeave when another replaces it.
//
// Here: the navigation side of a screen. The delegate and data source that
// OK, Cancel, add, delete and edit go to, the keys (Enter, Escape, Tab),
// the wheel and the background query run on each slide join this class
// with the lists and the screen worker.
//
// GUI thread only. Owned by its parent window (the placeholder).
#pragma once

#include "UI/toolkit/IDashboard.h"
#include "UI/toolkit/PanelCtrl.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <wx/event.h>

namespace UIKit {

class KX_EXPORT ScreenCtrl : public PanelCtrl
{
public:
    // The rectangle is not used: a screen takes its bounds from its
    // description. `usesWorker`: the screen runs a background query each
    // time it slides in.
    ScreenCtrl(wxWindow* parent, int id, const wxRect& rect, bool usesWorker);
    virtual ~ScreenCtrl();

    // The panel's loading (children included), then hidden and placed at
    // the description's bounds. True.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;

    // The screen shown before this one slid in.
    virtual void SetCallerScreen(const TString<wchar_t>& name);
    virtual const TString<wchar_t>& GetCallerScreen() const;
    // The animation the dashboard handed over when the screen slid in.
    virtual void SetNativeAnimation(Animation animation);
    virtual Animation GetNativeAnimation() const;
    // The screen becomes the current one; does nothing here.
    virtual void ScreenSlideEnter();
    // Another screen replaced this one; does nothing here.
    virtual void ScreenSlideLeave();
    // Hands the identifier to the sequence manager.
    virtual void DoEvent(int id);

    bool UsesWorker() const { return m_bUsesWorker; }

    // A button click: DoEvent with the button's identifier.
    void OnEvent(wxCommandEvent& event);

    ScreenCtrl(const ScreenCtrl&) = delete;
    ScreenCtrl& operator=(const ScreenCtrl&) = delete;

protected:
    bool m_bUsesWorker;
    TString<wchar_t> m_strCallerScreen;
    Animation m_nativeAnimation;

private:
    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
