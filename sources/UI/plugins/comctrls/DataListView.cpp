#include "UI/plugins/comctrls/DataListView.h"

#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/DataAdapterEvent.h"
#include "UI/toolkit/lists/DataSource.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"

#include <wx/textctrl.h>

namespace UICommonCtrls {

const wxEventType DataListView::EVT_TOGGLE_EDIT_MODE = wxNewEventType();

// The progress events are taken so that they stop here; the view shows no
// progress of its own.
wxBEGIN_EVENT_TABLE(DataListView, UIKit::PanelCtrl)
    wx__DECLARE_EVT1(UIKit::WorkerCtrl::EVT_WORKER_THREAD_FINISHED, wxID_ANY,
                     wxCommandEventHandler(DataListView::OnWorkerThreadFinished))
    wx__DECLARE_EVT1(DataListView::EVT_TOGGLE_EDIT_MODE, wxID_ANY,
                     wxCommandEventHandler(DataListView::OnToggleEditModeEvent))
    wx__DECLARE_EVT1(wxEVT_TEXT, DataListView::c_nFilterId, wxCommandEventHandler(DataListView::TextFilterChange))
    wx__DECLARE_EVT1(wxEVT_BUTTON, DataListView::c_nEditModeId, wxCommandEventHandler(DataListView::OnToggleEditMode))
    wx__DECLARE_EVT1(wxEVT_BUTTON, DataListView::c_nCancelId, wxCommandEventHandler(DataListView::OnCancel))
    wx__DECLARE_EVT1(wxEVT_BUTTON, DataListView::c_nOkId, wxCommandEventHandler(DataListView::OnOK))
    wx__DECLARE_EVT1(UIKit::ListCtrl::EVT_ITEM_SELECTED, wxID_ANY, wxCommandEventHandler(DataListView::OnListItemSelected))
    wx__DECLARE_EVT1(UIKit::DataAdapterEvent::EVT_WORKING_PROGRESS_INIT_BEGIN, wxID_ANY,
                     wxCommandEventHandler(DataListView::OnProgress))
    wx__DECLARE_EVT1(UIKit::DataAdapterEvent::EVT_WORKING_PROGRESS_INIT_END, wxID_ANY,
                     wxCommandEventHandler(DataListView::OnProgress))
    wx__DECLARE_EVT1(UIKit::DataAdapterEvent::EVT_WORKING_PROGRESS_BEGIN, wxID_ANY,
                     wxCommandEventHandler(DataListView::OnProgress))
    wx__DECLARE_EVT1(UIKit::DataAdapterEvent::EVT_WORKING_PROGRESS_END, wxID_ANY,
                     wxCommandEventHandler(DataListView::OnProgress))
    wx__DECLARE_EVT1(UIKit::DataAdapterEvent::EVT_WORKING_PROGRESS, wxID_ANY,
                     wxCommandEventHandler(DataListView::OnProgress))
    wx__DECLARE_EVT1(UIKit::DataAdapterEvent::EVT_WORKING_PROGRESS_SPINNING, wxID_ANY,
                     wxCommandEventHandler(DataListView::OnProgress))
    wx__DECLARE_EVT1(UIKit::DataAdapterEvent::EVT_WORKING_PROGRESS_ERROR, wxID_ANY,
                     wxCommandEventHandler(DataListView::OnProgress))
    wx__DECLARE_EVT1(UIKit::DataAdapterEvent::EVT_STATUS_CHANGED, wxID_ANY,
                     wxCommandEventHandler(DataListView::OnDataStatusChanged))
wxEND_EVENT_TABLE()

DataListView::DataListView(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::PanelCtrl(parent, id, bounds, c_lStyle), m_pTitleBar(nullptr), m_pUtilityBar(nullptr), m_pList(nullptr),
      m_pListContainer(nullptr), m_bEditMode(false), m_pDelegate(nullptr), m_pDataSource(nullptr)
{
}

DataListView::~DataListView()
{
    LeaveDelegate();
    Stop();
}

// The list tells whether the delegate is still there: a delegate that
// goes first hands its lists back their own, and the list outlives this
// body (children go after their parent's destructor).
void DataListView::LeaveDelegate()
{
    if (m_pDelegate && m_pList && m_pList->GetListDelegate() == m_pDelegate)
        m_pDelegate->RemoveListener(this);
    m_pDelegate = nullptr;
}

bool DataListView::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::PanelCtrl::LoadDescriptor(descriptor);
    m_pTitleBar = UIKit::Util::FindControl<UIKit::ToolBar>(this, L"TitleBar", true);
    m_pUtilityBar = UIKit::Util::FindControl<UIKit::ToolBar>(this, L"UtilityBar", true);
    m_pList = UIKit::Util::FindControl<UIKit::ListCtrl>(this, L"List", true);
    m_pListContainer = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"ListContainer", true);
    if (m_pUtilityBar) {
        m_pUtilityBar->EnableItem(c_nOkId, false);
        m_pUtilityBar->Move(0, GetSize().y);
    }
    if (m_pList)
        m_pList->SetFocus();
    return true;
}

void DataListView::SetDelegate(UIKit::IDelegate* delegate)
{
    LeaveDelegate();
    m_pDelegate = dynamic_cast<UIKit::ListCtrlDelegate*>(delegate);
    if (!m_pList)
        return;
    // Listened to only through a list, which knows when it goes.
    if (m_pDelegate)
        m_pDelegate->AddListener(this);
    m_pList->SetDelegate(delegate);
    if (m_pTitleBar) {
        if (auto* filter = dynamic_cast<UIKit::Control*>(m_pTitleBar->FindWindow(c_nFilterId)))
            filter->SetControlLabel(L"");
    }
}

void DataListView::SetDataSource(UIKit::IDataSource* dataSource)
{
    m_pDataSource = dataSource;
    if (m_pList)
        m_pList->SetDataSource(dataSource);
    if (m_pDelegate && m_pDelegate->shouldDoMultiSelection() && !m_bEditMode)
        ToggleEditMode();
}

void DataListView::ToggleEditMode()
{
    m_bEditMode = !m_bEditMode;
    OnDoWork();
    if (m_pList)
        m_pList->ToggleEditMode();
    UpdateOk();
    if (m_pDelegate && m_bEditMode)
        m_pDelegate->beginMultiSelection();
}

// Sizes change by the bar's height on each toggle: the modes alternate
// strictly, so they come back to where they started.
void DataListView::OnDoWork()
{
    if (!m_pList || !m_pUtilityBar)
        return;
    const int bar = m_pUtilityBar->GetSize().y;
    const int change = m_bEditMode ? -bar : bar;
    m_pUtilityBar->Show(m_bEditMode);
    if (m_bEditMode)
        m_pUtilityBar->Move(0, GetSize().y - bar);
    for (wxWindow* window : {static_cast<wxWindow*>(m_pList), static_cast<wxWindow*>(m_pListContainer)}) {
        if (!window)
            continue;
        const wxRect r = window->GetRect();
        window->SetSize(r.x, r.y, r.width, r.height + change);
    }
}

void DataListView::OnWorkerThreadFinished(wxCommandEvent&) {}

void DataListView::OnToggleEditMode(wxCommandEvent&)
{
    ToggleEditMode();
}

// The list listens to the same delegate and passes its copy up to the
// view: only the copy posted to the view itself toggles.
void DataListView::OnToggleEditModeEvent(wxCommandEvent& event)
{
    if (!event.GetPropagatedFrom())
        ToggleEditMode();
}

void DataListView::TextFilterChange(wxCommandEvent& event)
{
    if (m_pList)
        m_pList->SetFilter(TString<wchar_t>(event.GetString().wc_str()));
}

// Both go on to the screen, whose own OK and Cancel then run.
void DataListView::OnCancel(wxCommandEvent& event)
{
    EndMultiSelection(false);
    event.Skip();
}

void DataListView::OnOK(wxCommandEvent& event)
{
    EndMultiSelection(true);
    event.Skip();
}

void DataListView::EndMultiSelection(bool apply)
{
    if (!m_bEditMode)
        return;
    if (m_pDelegate) {
        if (apply)
            m_pDelegate->applyMultiSelection();
        else
            m_pDelegate->cancelMultiSelection();
    }
    ToggleEditMode();
}

void DataListView::OnListItemSelected(wxCommandEvent& event)
{
    UpdateOk();
    event.Skip();
}

void DataListView::UpdateOk()
{
    if (m_pUtilityBar && m_pDataSource)
        m_pUtilityBar->EnableItem(c_nOkId, m_pDataSource->getSelectedRowCount() != 0);
}

void DataListView::OnProgress(wxCommandEvent&) {}

void DataListView::OnDataStatusChanged(wxCommandEvent&)
{
    if (m_pDataSource && m_pTitleBar)
        m_pTitleBar->EnableItem(c_nEditModeId, m_pDataSource->getRowCount() != 0);
}

} // namespace UICommonCtrls
