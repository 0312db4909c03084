// UICommonCtrls::DataListView: a list panel for any plug-in's screens: a
// title bar ("TitleBar": edit-mode button 8031, filter field 8033), the
// list ("List", inside "ListContainer") and a utility bar ("UtilityBar":
// OK 8020, Cancel 8021) shown only in edit mode (multiple selection). The
// enclosing screen hands down its delegate and data source; the view
// passes both to its list and runs the delegate's multiple-selection
// calls. It listens to its delegate's dispatcher only while that delegate
// is its own: a new delegate or the view's end takes it off, so a delegate
// outliving the view never posts to a destroyed window. Whether the
// delegate is still there is asked of the list (a list delegate that goes
// first hands its lists back their own); a view without its "List"
// listens to no delegate.
//
// GUI thread only: the layout step is the worker routine but is only ever
// called directly (it moves windows). Owns none of its pointers: the
// windows are its children, the delegate and data source the screen's.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/WorkerCtrl.h"

namespace UIKit {
class IDataSource;
class IDelegate;
class ListCtrl;
class ListCtrlDelegate;
class ToolBar;
} // namespace UIKit

namespace UICommonCtrls {

class DataListView : public UIKit::PanelCtrl, public UIKit::WorkerCtrl
{
public:
    DataListView(wxWindow* parent, int id, const wxRect& bounds);
    ~DataListView() override;

    // The panel's loading, then the named parts; OK disabled and the
    // utility bar parked just below the view. True.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void SetDelegate(UIKit::IDelegate* delegate) override;
    void SetDataSource(UIKit::IDataSource* dataSource) override;
    void ToggleEditMode();
    // The layout of the current mode; GUI thread.
    void OnDoWork() override;

    bool IsEditMode() const { return m_bEditMode; }
    UIKit::ListCtrlDelegate* GetListDelegate() const { return m_pDelegate; }

    static const wxEventType EVT_TOGGLE_EDIT_MODE;
    static constexpr long c_lStyle = 0x200000;
    static constexpr int c_nEditModeId = 8031;
    static constexpr int c_nFilterId = 8033;
    static constexpr int c_nOkId = 8020;
    static constexpr int c_nCancelId = 8021;

private:
    void OnWorkerThreadFinished(wxCommandEvent& event);
    void OnToggleEditMode(wxCommandEvent& event);
    void OnToggleEditModeEvent(wxCommandEvent& event);
    void TextFilterChange(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnListItemSelected(wxCommandEvent& event);
    void OnProgress(wxCommandEvent& event);
    void OnDataStatusChanged(wxCommandEvent& event);
    // In edit mode: the delegate applies or cancels its selection, and the
    // mode ends. Nothing outside edit mode.
    void EndMultiSelection(bool apply);
    // OK enabled exactly while rows are selected; nothing without the
    // utility bar or a data source.
    void UpdateOk();
    // Stops listening to the delegate's dispatcher.
    void LeaveDelegate();

    UIKit::ToolBar* m_pTitleBar;
    UIKit::ToolBar* m_pUtilityBar;
    UIKit::ListCtrl* m_pList;
    UIKit::PanelCtrl* m_pListContainer;
    bool m_bEditMode;
    UIKit::ListCtrlDelegate* m_pDelegate;
    UIKit::IDataSource* m_pDataSource;

    wxDECLARE_EVENT_TABLE();
};

class DataListViewGenerator : public UIKit::ControlGenerator<UIKit::PanelCtrlDescriptor, DataListView>
{
};

} // namespace UICommonCtrls
