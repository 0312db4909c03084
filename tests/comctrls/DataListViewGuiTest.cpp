// The data list view inside a frame: its two modes and their layout, OK
// following the selection, the delegate's multiple-selection calls, the
// filter, the edit-mode button following the row count, and that it stops
// listening to a delegate it no longer has or that outlives it.
#include "ComCtrlsGuiFixture.h"

#include "UI/plugins/comctrls/DataListView.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/DataAdapterEvent.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"

namespace {

using namespace UICommonCtrls;
using kxtest::ComCtrlsGuiTest;

const char* const c_szTitleBar = R"(
  <Control class="UIKit::ToolBar" name="TitleBar" bounds="0,0,300,24">
    <Control class="UIKit::ButtonCtrl" name="Edit" bounds="2,2,40,20" id="ID_TOGGLE"><Enabled>buttons/enabled.png</Enabled></Control>
    <Control class="UIKit::EditTextCtrl" name="Filter" bounds="100,2,120,20" id="ID_FILTER"><Label></Label></Control>
  </Control>
  <Control class="UIKit::PanelCtrl" name="ListContainer" bounds="0,24,300,176">
    <Control class="UIKit::ListCtrl" name="List" bounds="0,0,300,176"/>
  </Control>)";

const char* const c_szUtilityBar = R"(
  <Control class="UIKit::ToolBar" name="UtilityBar" bounds="0,0,300,30">
    <Control class="UIKit::ButtonCtrl" name="OK" bounds="2,2,60,26" id="ID_OK"><Enabled>buttons/enabled.png</Enabled></Control>
    <Control class="UIKit::ButtonCtrl" name="Cancel" bounds="70,2,60,26" id="ID_CANCEL"><Enabled>buttons/enabled.png</Enabled></Control>
  </Control>)";

// Rows that exist only as counts: the view asks nothing else, and the
// list is not filled from them.
class Counts : public UIKit::ListCtrlDataSource
{
public:
    explicit Counts(unsigned int rows) : UIKit::ListCtrlDataSource(L""), m_uRows(rows) {}
    bool VirtualDataSource() const override { return true; }
    unsigned int getRowCount() override { return m_uRows; }
    unsigned int m_uRows;
};

class Selection : public UIKit::ListCtrlDelegate
{
public:
    explicit Selection(bool multi = false) { m_bMultiSelection = multi; }
    void beginMultiSelection() override { ++begins; }
    void cancelMultiSelection() override { ++cancels; }
    void applyMultiSelection() override { ++applies; }
    void Toggle()
    {
        wxCommandEvent toggle(DataListView::EVT_TOGGLE_EDIT_MODE);
        DispatchEvent(toggle);
        kxtest::Settle();
    }
    int begins = 0, cancels = 0, applies = 0;
};

class DataListViewGuiTest : public ComCtrlsGuiTest
{
protected:
    DataListView* View(bool utilityBar = true)
    {
        std::string text = std::string("<Control class=\"UICommonCtrls::DataListView\" name=\"View\" bounds=\"0,30,300,200\">") +
                           c_szTitleBar + (utilityBar ? c_szUtilityBar : "") + "</Control>";
        // Built by this binary's generator: the toggle event type is the
        // one of the code that makes the view.
        DataListViewGenerator generator;
        view = generator.DoCreateControl(kxtest::Describe(text), frame, -1);
        if (view) {
            list = UIKit::Util::FindControl<UIKit::ListCtrl>(view, L"List", true);
            container = UIKit::Util::FindControl<UIKit::PanelCtrl>(view, L"ListContainer", true);
            utility = UIKit::Util::FindControl<UIKit::ToolBar>(view, L"UtilityBar", true);
            title = UIKit::Util::FindControl<UIKit::ToolBar>(view, L"TitleBar", true);
            frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { screenButtons.push_back(e.GetId()); });
        }
        return view;
    }
    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(click);
    }
    bool Enabled(UIKit::ToolBar* bar, int id)
    {
        for (UIKit::ButtonCtrl* item : bar->GetItems())
            if (item->GetId() == id)
                return item->IsEnabled();
        return false;
    }
    void SelectedEvent()
    {
        wxCommandEvent selected(UIKit::ListCtrl::EVT_ITEM_SELECTED);
        view->GetEventHandler()->ProcessEvent(selected);
    }

    DataListView* view = nullptr;
    UIKit::ListCtrl* list = nullptr;
    UIKit::PanelCtrl* container = nullptr;
    UIKit::ToolBar* utility = nullptr;
    UIKit::ToolBar* title = nullptr;
    std::vector<int> screenButtons;
};

TEST_F(DataListViewGuiTest, EditModeMakesRoomForTheUtilityBarAndOkFollowsTheSelection)
{
    ASSERT_TRUE(View());
    ASSERT_TRUE(list && container && utility && title);
    EXPECT_EQ(wxPoint(0, 200), utility->GetPosition()) << "parked below the view";
    EXPECT_FALSE(Enabled(utility, 8020));
    Selection delegate;
    Counts rows(5);
    view->SetDelegate(&delegate);
    view->SetDataSource(&rows);
    EXPECT_FALSE(view->IsEditMode());

    view->ToggleEditMode();
    EXPECT_TRUE(view->IsEditMode());
    EXPECT_TRUE(list->IsEditMode());
    EXPECT_TRUE(utility->IsShown());
    EXPECT_EQ(wxPoint(0, 170), utility->GetPosition());
    EXPECT_EQ(146, list->GetSize().y);
    EXPECT_EQ(146, container->GetSize().y);
    EXPECT_EQ(1, delegate.begins);
    EXPECT_FALSE(Enabled(utility, 8020)) << "nothing selected";

    rows.doSelectedIndex(2);
    SelectedEvent();
    EXPECT_TRUE(Enabled(utility, 8020));
    rows.doDeselectedAll();
    SelectedEvent();
    EXPECT_FALSE(Enabled(utility, 8020));

    rows.doSelectedIndex(1);
    Press(8020);
    EXPECT_EQ(1, delegate.applies);
    EXPECT_FALSE(view->IsEditMode());
    EXPECT_FALSE(utility->IsShown());
    EXPECT_EQ(176, list->GetSize().y);
    EXPECT_EQ(176, container->GetSize().y);
    EXPECT_EQ(std::vector<int>{8020}, screenButtons) << "the screen's own OK runs too";

    view->ToggleEditMode();
    Press(8021);
    EXPECT_EQ(1, delegate.cancels);
    EXPECT_EQ(0 + 1, delegate.applies);
    EXPECT_EQ(2, delegate.begins);
    EXPECT_FALSE(view->IsEditMode());
}

TEST_F(DataListViewGuiTest, OkOutsideEditModeOnlyReachesTheScreen)
{
    ASSERT_TRUE(View());
    Selection delegate;
    Counts rows(3);
    view->SetDelegate(&delegate);
    view->SetDataSource(&rows);
    Press(8020);
    Press(8021);
    EXPECT_EQ(0, delegate.applies);
    EXPECT_EQ(0, delegate.cancels);
    EXPECT_FALSE(view->IsEditMode());
    EXPECT_EQ((std::vector<int>{8020, 8021}), screenButtons);
}

TEST_F(DataListViewGuiTest, WithoutUtilityBarTheLayoutStaysButTheModeToggles)
{
    ASSERT_TRUE(View(false));
    Selection delegate;
    view->SetDelegate(&delegate);
    const wxSize before = list->GetSize();
    delegate.Toggle();
    EXPECT_TRUE(view->IsEditMode());
    EXPECT_TRUE(list->IsEditMode());
    EXPECT_EQ(1, delegate.begins);
    EXPECT_EQ(before, list->GetSize());
    Press(8031);
    EXPECT_FALSE(view->IsEditMode());
    EXPECT_EQ(before, list->GetSize());
}

TEST_F(DataListViewGuiTest, ADelegateAskingForMultipleSelectionStartsInEditMode)
{
    ASSERT_TRUE(View());
    Selection delegate(true);
    Counts rows(2);
    view->SetDelegate(&delegate);
    view->SetDataSource(&rows);
    EXPECT_TRUE(view->IsEditMode());
    EXPECT_EQ(1, delegate.begins);
    view->SetDataSource(&rows);
    EXPECT_TRUE(view->IsEditMode()) << "already in edit mode: no second toggle";
    EXPECT_EQ(1, delegate.begins);
}

TEST_F(DataListViewGuiTest, EditButtonFollowsTheRowCountAndTheFilterReachesTheList)
{
    ASSERT_TRUE(View());
    Selection delegate;
    Counts rows(0);
    view->SetDelegate(&delegate);
    view->SetDataSource(&rows);
    UIKit::DataAdapterStatusEvent status(UIKit::DataAdapterEvent::EVT_STATUS_CHANGED);
    delegate.DispatchEvent(status);
    kxtest::Settle();
    EXPECT_FALSE(Enabled(title, 8031));
    rows.m_uRows = 4;
    delegate.DispatchEvent(status);
    kxtest::Settle();
    EXPECT_TRUE(Enabled(title, 8031));

    wxCommandEvent typed(wxEVT_TEXT, 8033);
    typed.SetString("kx");
    view->GetEventHandler()->ProcessEvent(typed);
    EXPECT_EQ(L"kx", std::wstring(list->GetFilter()));

    UIKit::Control* filter = UIKit::Util::FindControl<UIKit::Control>(title, L"Filter", true);
    ASSERT_TRUE(filter);
    filter->SetControlLabel(L"typed");
    Selection other;
    view->SetDelegate(&other);
    EXPECT_EQ(L"", std::wstring(filter->GetControlLabel())) << "a new delegate clears the filter";
    view->SetDelegate(nullptr);
}

// A delegate the view no longer has must not reach it: its toggles are
// not the view's any more; once the view is gone, a delegate that lives
// on dispatches to nobody.
TEST_F(DataListViewGuiTest, LeavesTheDispatcherOfADelegateItNoLongerHas)
{
    ASSERT_TRUE(View());
    Selection first, second;
    view->SetDelegate(&first);
    first.Toggle();
    ASSERT_TRUE(view->IsEditMode());
    view->SetDelegate(&second);
    first.Toggle();
    EXPECT_TRUE(view->IsEditMode()) << "the old delegate's toggle reached the view";
    second.Toggle();
    EXPECT_FALSE(view->IsEditMode());

    wxWeakRef<wxWindow> gone(view);
    view->Destroy();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !gone; }));
    second.Toggle();
    second.Toggle();
}

} // namespace
