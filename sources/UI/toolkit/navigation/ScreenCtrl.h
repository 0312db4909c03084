// UIKit::ScreenCtrl: one full page of the dashboard, a skinned panel made
// from its description inside the dashboard's screen placeholder and shown
// one at a time (the screen manager finds or makes it by name). Every
// button click that travels up to it and that it does not handle itself
// becomes an identifier for the navigation (SequenceManager::DoEvent); a
// derived screen that handles an identifier in its own table takes it
// first. The dashboard calls ScreenSlideEnter when the screen becomes the
// current one and ScreenSlideLeave when another replaces it.
//
// OK and Cancel go to the screen's delegate, add, delete and edit to its
// data source (its own built-in ones unless handed others, which it hands
// down to every control inside, lists included). Enter presses OK, Escape
// Cancel, Tab walks the edit fields; the wheel scrolls the screen's list.
// A screen built to use its worker runs one background query (OnDoWork)
// each time it slides in, showing "ProgressPanel" in place of "List" and
// "View" meanwhile.
//
// GUI thread only, but OnDoWork, which runs on the worker thread and
// reaches the screen only through the worker's posted events. Owned by its
// parent window (the placeholder). The screen stops its worker in its own
// destructor, before any part a derived OnDoWork may read is gone; a
// derived screen whose OnDoWork reads its own fields calls Stop() in its
// destructor as well.
#pragma once

#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/lists/DataSource.h"
#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/navigation/WorkerCtrl.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <wx/event.h>

#include <vector>

namespace UIKit {

class ButtonCtrl;
class EditTextCtrl;
class ListCtrl;

class KX_EXPORT ScreenCtrl : public PanelCtrl, public WorkerCtrl, public IDelegate, public IDataSource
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
    // Showing a hidden screen starts the press guard (ScreenClickGuard).
    bool Show(bool show = true) override;
    // Kept (null: the screen's own) and handed to every control inside.
    void SetDelegate(IDelegate* delegate) override;
    void SetDataSource(IDataSource* dataSource) override;
    // The search field, else the first visible list, else the first
    // visible edit field takes the focus.
    void OnSetFocus(wxFocusEvent& event) override;
    // Runs that rule (a derived screen's own included) at once: the focus
    // event comes only while the frame is the active window, and a screen
    // entered in a frame that is not (no window manager, another program
    // in front) would leave its list without the keys. The screen itself
    // takes the focus when the rule gives it to nothing inside.
    void SetFocus() override;
    void OnKillFocus(wxFocusEvent& event) override;
    // The screen's list scrolls, wherever the pointer is on the screen.
    void OnMouseWheel(wxMouseEvent& event) override;
    // The screen's own data source never fills a list.
    bool VirtualDataSource() const override;

    virtual IDelegate* GetDelegate() const;
    virtual IDataSource* GetDataSource() const;

    // The screen shown before this one slid in.
    virtual void SetCallerScreen(const TString<wchar_t>& name);
    virtual const TString<wchar_t>& GetCallerScreen() const;
    // The animation the dashboard handed over when the screen slid in.
    virtual void SetNativeAnimation(Animation animation);
    virtual Animation GetNativeAnimation() const;
    // The screen becomes the current one: a worker screen whose worker is
    // idle shows its progress at once and asks for one piece of work.
    virtual void ScreenSlideEnter();
    // Another screen replaced this one; does nothing here.
    virtual void ScreenSlideLeave();
    // Hands the identifier to the sequence manager.
    virtual void DoEvent(int id);
    // The background query, on the worker thread; nothing here.
    void OnDoWork() override;
    // Progress shown, OK, Cancel and edit disabled (worker screens only).
    virtual void OnWorkerThreadStarted(wxCommandEvent& event);
    // Progress hidden, OK and Cancel enabled, the list and view shown.
    virtual void OnWorkerThreadFinished(wxCommandEvent& event);
    // Nothing here; derived screens react to their list's selection.
    virtual void OnListItemSelected(wxCommandEvent& event);
    virtual void OnOK(wxCommandEvent& event);
    virtual void OnCancel(wxCommandEvent& event);
    virtual void OnAdd(wxCommandEvent& event);
    virtual void OnDelete(wxCommandEvent& event);
    virtual void OnEdit(wxCommandEvent& event);
    virtual void OnEnter(wxCommandEvent& event);
    virtual void OnTab(wxCommandEvent& event);
    virtual void OnEsc(wxCommandEvent& event);

    bool UsesWorker() const { return m_bUsesWorker; }

    // A button click: DoEvent with the button's identifier.
    void OnEvent(wxCommandEvent& event);

    static void SetDelegateRecursive(wxWindow* window, IDelegate* delegate);
    static void SetDataSourceRecursive(wxWindow* window, IDataSource* dataSource);
    // Every window from this one up to the screen is shown.
    bool IsCtrlVisible(wxWindow* window) const;
    // The edit fields (resp. lists) inside, depth first in window order.
    static void BuildEditCtrlList(wxWindow* window, std::vector<EditTextCtrl*>& fields);
    static void BuildListCtrlList(wxWindow* window, std::vector<ListCtrl*>& lists);

    static constexpr int c_nOkId = 8020;
    static constexpr int c_nCancelId = 8021;
    static constexpr int c_nAddId = 8025;
    static constexpr int c_nDeleteId = 8026;
    static constexpr int c_nEditId = 8027;

    ScreenCtrl(const ScreenCtrl&) = delete;
    ScreenCtrl& operator=(const ScreenCtrl&) = delete;

protected:
    bool m_bUsesWorker;
    IDelegate* m_pDelegate;
    IDataSource* m_pDataSource;
    TString<wchar_t> m_strCallerScreen;
    Animation m_nativeAnimation;

private:
    // Focus to an edit field, its whole text selected unless it keeps it.
    static void FocusField(EditTextCtrl* field);
    // The button with that identifier when it is enabled and shown.
    ButtonCtrl* UsableButton(int id);

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
