// The list on screen: filling from a data source, selection, removal and
// sorting, the filter with its row colours, scrolling by wheel, arrows and
// thumb, and row events dispatched from another thread.
#include "UI/toolkit/lists/DataAdapterEvent.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "support/LogCapture.h"
#include "support/Wait.h"
#include "uitoolkit/ListFixture.h"

#include <algorithm>
#include <atomic>
#include <sstream>
#include <thread>

namespace {

using namespace UIKit;
using namespace std::chrono_literals;
using kxtest::list::Rows;

class ListGuiTest : public kxtest::ListGuiFixture
{
};

// A delegate that sorts from `from` in `ascending` order, preselects
// `select` and may toggle.
class Delegate : public ListCtrlDelegate
{
public:
    bool shouldSortAtIndex(unsigned int& start, bool& up) override
    {
        if (!sort)
            return false;
        start = from;
        up = ascending;
        return true;
    }
    bool shouldSelectIndex(unsigned int& row) override
    {
        if (select < 0)
            return false;
        row = static_cast<unsigned int>(select);
        return true;
    }
    bool sort = false;
    unsigned int from = 0;
    bool ascending = true;
    int select = -1;
};

TEST_F(ListGuiTest, FillingNumbersItemsByRow)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    EXPECT_EQ(8062u, list->GetFreeIndex()) << "an empty list";
    Rows rows(L"UIKit::ListItemCtrl", 3);
    list->SetDataSource(&rows);
    EXPECT_EQ((std::vector<int>{8062, 8063, 8064}), Ids(list));
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2}), rows.m_vecDecorated);
    EXPECT_EQ(8065u, list->GetFreeIndex());
    EXPECT_EQ(60u, list->GetContentHeight());
    EXPECT_EQ(L"row 0001", list->GetItems()[1]->GetSortString());
    EXPECT_FALSE(list->GetScrollArea()->IsShown()) << "60 pixels fit in 100";
    EXPECT_EQ(200, list->GetItems()[0]->GetSize().x);
    // Identifiers and positions.
    EXPECT_EQ(1u, list->TransformIdToIndex(8063));
    EXPECT_EQ(2u, list->TransformIdToIndex(2)) << "numbers below the first id pass through";
    EXPECT_EQ(ListCtrl::c_uNone, list->TransformIdToIndex(9000));
    EXPECT_EQ(8064u, list->TransformIndexToId(2));
    EXPECT_EQ(ListCtrl::c_uNone, list->TransformIndexToId(3));

    // A data source that skips to its last row stops there.
    Rows skipping(L"UIKit::ListItemCtrl", 10);
    skipping.jump = [](unsigned int& row) {
        if (row == 1)
            row = 9;
    };
    list->SetDataSource(&skipping);
    EXPECT_EQ((std::vector<int>{8062, 8063}), Ids(list));

    // A virtual data source leaves the list alone; a missing template makes
    // no items.
    list->SetDataSource(nullptr);
    EXPECT_EQ(2u, list->GetItems().size());
    Rows missing(L"No::Such", 4);
    list->SetDataSource(&missing);
    EXPECT_TRUE(list->GetItems().empty());
}

// Rows that are slots, some empty: the list shows one item per occupied
// slot, however many empty ones lie before the last, and drops the item
// the source could not fill.
TEST_F(ListGuiTest, SlotsWithGapsShowEveryOccupiedSlotOnce)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    static const std::vector<bool> occupied = {false, true, false, false, true, true, false};
    struct Slots : Rows
    {
        explicit Slots(unsigned int count) : Rows(L"UIKit::ListItemCtrl", count) {}
        bool isValidAt(unsigned int row) const override { return row < occupied.size() && occupied[row]; }
    };
    Slots slots(3);
    slots.jump = [](unsigned int& row) {
        while (row < occupied.size() && !occupied[row])
            ++row;
        if (row >= occupied.size())
            row = ListCtrl::c_uNone;
    };
    list->SetDataSource(&slots);
    ASSERT_EQ(3u, list->GetItems().size());
    EXPECT_EQ((std::vector<unsigned int>{0, 2, 5}), slots.m_vecDecorated);

    // One slot fewer occupied than counted: the last item is not kept.
    Slots fewer(4);
    fewer.jump = slots.jump;
    list->SetDataSource(&fewer);
    EXPECT_EQ(3u, list->GetItems().size());
}

TEST_F(ListGuiTest, ADataSourceThatGoesBackStopsTheFilling)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    kxtest::Log().Clear();
    Rows rows(L"UIKit::ListItemCtrl", 5);
    rows.jump = [](unsigned int& row) {
        if (row == 2)
            row = 0;
    };
    {
        // Filling without end would never return.
        kxtest::Watchdog watchdog(20s, "Populate");
        list->SetDataSource(&rows);
    }
    EXPECT_EQ((std::vector<int>{8062, 8063, 8064}), Ids(list));
    EXPECT_TRUE(kxtest::Log().Contains(L"moved the row back from 2 to 0"));
}

TEST_F(ListGuiTest, TheSelectionFollowsItsItem)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    kxtest::EventCount selected(m_pFrame, ListCtrl::EVT_ITEM_SELECTED);
    Rows rows(L"UIKit::ListItemCtrl", 5);
    Delegate delegate;
    delegate.select = 2;
    list->SetDelegate(&delegate);
    list->SetDataSource(&rows);
    EXPECT_EQ(2u, list->GetSelectedPosition());
    EXPECT_TRUE(list->GetItems()[2]->IsSelected());
    EXPECT_EQ((std::vector<unsigned int>{2}), rows.GetSelectedRows());
    ASSERT_TRUE(selected.WaitFor(1));
    EXPECT_EQ(8064, selected.Ids()[0]);
    EXPECT_EQ(2, selected.Integers()[0]);

    // A row above goes: the selection moves up with its item.
    list->RemoveItem(list->GetItems()[0]);
    EXPECT_EQ(1u, list->GetSelectedPosition());
    EXPECT_EQ(8064u, list->TransformIndexToId(list->GetSelectedPosition()));
    // A row below goes: nothing moves.
    list->RemoveItem(list->GetItems()[3]);
    EXPECT_EQ(1u, list->GetSelectedPosition());
    // The selected row goes, by a row event: nothing is selected, and the
    // parent hears of it.
    DataAdapterDataEvent remove(DataAdapterEvent::EVT_DATA_REMOVE, 2);
    list->GetEventHandler()->ProcessEvent(remove);
    EXPECT_EQ(ListCtrl::c_uNone, list->GetSelectedPosition());
    EXPECT_EQ((std::vector<int>{8063, 8065}), Ids(list));
    ASSERT_TRUE(selected.WaitFor(2));
    EXPECT_EQ(-1, selected.Ids()[1]);
    EXPECT_EQ(-1, selected.Integers()[1]);
    // Sorting and selecting afterwards stay inside the list.
    list->Sort(0, false);
    EXPECT_EQ((std::vector<int>{8065, 8063}), Ids(list));
    EXPECT_EQ(ListCtrl::c_uNone, list->GetSelectedPosition());
    list->SetSelectedItem(8063);
    EXPECT_EQ(1u, list->GetSelectedPosition());
    list->SetSelectedItem(8064);
    EXPECT_EQ(1u, list->GetSelectedPosition()) << "an identifier no item has changes nothing";

    kxtest::EventCount cleared(m_pFrame, ListCtrl::EVT_CLEAR);
    list->RemoveAllItems();
    EXPECT_EQ(ListCtrl::c_uNone, list->GetSelectedPosition());
    EXPECT_TRUE(cleared.WaitFor(1));
    list->SetDelegate(nullptr);
}

TEST_F(ListGuiTest, SortingKeepsTheSelectedItem)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    Rows rows(L"UIKit::ListItemCtrl", 6);
    Delegate delegate;
    delegate.sort = true;
    delegate.from = 2;
    delegate.ascending = false;
    delegate.select = 1;
    list->SetDelegate(&delegate);
    list->SetDataSource(&rows);
    // Positions before the start keep their order.
    EXPECT_EQ((std::vector<int>{8062, 8063, 8067, 8066, 8065, 8064}), Ids(list));
    EXPECT_EQ(2u, list->GetSortStart());
    EXPECT_FALSE(list->IsSortAscending());
    list->SetSelectedItem(8066);
    list->Sort(0, true);
    EXPECT_EQ((std::vector<int>{8062, 8063, 8064, 8065, 8066, 8067}), Ids(list));
    EXPECT_EQ(4u, list->GetSelectedPosition());
    // A start past the end (or at it) sorts nothing.
    list->Sort(6, false);
    list->Sort(40, false);
    EXPECT_EQ((std::vector<int>{8062, 8063, 8064, 8065, 8066, 8067}), Ids(list));
    EXPECT_EQ(4u, list->GetSelectedPosition());

    // In multiple selection a click toggles, and the data source hears it.
    rows.doDeselectedAll();
    delegate.beginMultiSelection();
    list->SetSelectedItem(8063);
    list->SetSelectedItem(8065);
    list->SetSelectedItem(8063);
    EXPECT_EQ((std::vector<unsigned int>{3}), rows.GetSelectedRows());
    EXPECT_FALSE(list->GetItems()[1]->IsSelected());
    EXPECT_TRUE(list->GetItems()[3]->IsSelected());
    list->SetDelegate(nullptr);
}

TEST_F(ListGuiTest, TheFilterHidesRowsAndTheColoursAlternateOverTheShownOnes)
{
    PointerAway();
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    Rows rows(L"UIKit::ListItemCtrl", 8);
    rows.label = [](unsigned int row) { return TString<wchar_t>(row % 3 == 0 ? L"Apple " : L"Pear ") + Rows::Label(row); };
    list->SetDataSource(&rows);
    ASSERT_TRUE(list->GetScrollArea()->IsShown()) << "160 pixels in 100";
    EXPECT_EQ(188, list->GetItemWidth());
    EXPECT_TRUE(Shows(list, 150, 10, kxtest::list::Odd));
    EXPECT_TRUE(Shows(list, 150, 30, kxtest::list::Even));
    EXPECT_TRUE(Shows(list, 150, 50, kxtest::list::Odd));

    // Rows 0, 3 and 6 match, typed in capitals; the others take no room.
    list->SetFilter(L"APPLE");
    EXPECT_EQ(L"apple", list->GetFilter());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{8062, 0}, {8065, 20}, {8068, 40}}), Shown(list));
    EXPECT_EQ(60u, list->GetContentHeight());
    EXPECT_FALSE(list->GetScrollArea()->IsShown());
    EXPECT_EQ(200, list->GetItemWidth());
    EXPECT_TRUE(Shows(list, 150, 10, kxtest::list::Odd));
    EXPECT_TRUE(Shows(list, 150, 30, kxtest::list::Even)) << "row 3 is the second shown";
    EXPECT_TRUE(Shows(list, 150, 50, kxtest::list::Odd));
    // The match is kept per item until the filter changes.
    for (ListItemCtrl* item : list->GetItems())
        EXPECT_EQ(item->GetFilterStamp(), list->GetItems()[0]->GetFilterStamp());
    const uint32_t stamp = list->GetItems()[0]->GetFilterStamp();
    list->SetFilter(L"apple");
    EXPECT_EQ(stamp, list->GetItems()[0]->GetFilterStamp()) << "the same text changes nothing";
    list->SetFilter(L"");
    EXPECT_EQ(8u, Shown(list).size());
}

TEST_F(ListGuiTest, AFilterTypedInASearchField)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    Rows rows(L"UIKit::ListItemCtrl", 12);
    rows.label = [](unsigned int row) { return TString<wchar_t>(row % 4 == 1 ? L"Lime " : L"Plum ") + Rows::Label(row); };
    list->SetDataSource(&rows);
    // The screen's code filters its list as the search field changes.
    EditTextCtrl* search = kxtest::Build<EditTextCtrl>(
        "<Control class=\"UIKit::EditTextCtrl\" name=\"SearchText\" bounds=\"230,228,120,18\">"
        "<BackgroundImage>gallery/edit_back.png</BackgroundImage><Label placement=\"LEFT\"></Label>"
        "<Font name=\"DejaVu Sans\" ptsize=\"9\" fore=\"0,0,0,255\"/><Style border=\"no\"/></Control>",
        m_pFrame);
    ASSERT_TRUE(search);
    search->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
        list->SetFilter(search->GetControlLabel());
        event.Skip();
    });
    search->GetTextField()->SetFocus();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return wxWindow::FindFocus() == search->GetTextField(); }));
    for (const char* key : {"L", "i", "m"})
        ASSERT_TRUE(kxtest::xdo::Key(key));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return list->GetFilter() == L"lim"; }));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{8063, 0}, {8067, 20}, {8071, 40}}), Shown(list));
    ASSERT_TRUE(kxtest::xdo::Key("BackSpace"));
    ASSERT_TRUE(kxtest::xdo::Key("BackSpace"));
    ASSERT_TRUE(kxtest::xdo::Key("BackSpace"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return list->GetFilter().empty(); }));
    EXPECT_EQ(12u, Shown(list).size());
    PointerAway();
}

TEST_F(ListGuiTest, WheelArrowsAndThumbScroll)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    Rows rows(L"UIKit::ListItemCtrl", 30);
    list->SetDataSource(&rows);
    VScrollBar* bar = list->GetScrollArea()->GetScrollBar();
    ASSERT_TRUE(list->GetScrollArea()->IsShown());
    // 600 pixels of content on a 76-pixel track, 100 of them shown.
    ASSERT_EQ(76, bar->GetTrack().height);
    EXPECT_DOUBLE_EQ(600.0 / 76, bar->GetScale());
    EXPECT_EQ(12, bar->GetThumb().height);
    EXPECT_EQ(20u, bar->GetLineStep());
    EXPECT_TRUE(Shows(bar, 6, 5, kxtest::list::Thumb));
    EXPECT_FALSE(Shows(bar, 6, 12 + 4, kxtest::list::Thumb)) << "the thumb is painted at its own height";

    // A wheel turn towards the user scrolls one row down, away from the
    // user one up; a sideways turn nothing.
    const wxPoint middle = At(list, 100, 50);
    ASSERT_TRUE(kxtest::xdo::MouseMove(middle.x, middle.y));
    kxtest::EventCount wheel(list, wxEVT_MOUSEWHEEL);
    ASSERT_TRUE(kxtest::xdo::Click(5));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return list->GetScrollPosition() != 0; }));
    EXPECT_NEAR(20, list->GetScrollPosition(), 1);
    EXPECT_NEAR(-20, list->GetItems()[0]->GetPosition().y, 1);
    ASSERT_TRUE(kxtest::xdo::Click(4));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return list->GetScrollPosition() == 0; }));
    const int before = wheel.Count();
    ASSERT_TRUE(kxtest::xdo::Click(7));
    ASSERT_TRUE(kxtest::xdo::Click(5));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return list->GetScrollPosition() != 0; }));
    EXPECT_NEAR(20, list->GetScrollPosition(), 1) << "the sideways turn moved nothing";
    EXPECT_GT(wheel.Count(), before);

    // The down arrow: one more row.
    ButtonCtrl* downButton = dynamic_cast<ButtonCtrl*>(list->GetScrollArea()->FindWindow(VScrollCtrl::c_nDownId));
    ASSERT_TRUE(downButton);
    const wxPoint down = At(downButton, 6, 6);
    ASSERT_TRUE(kxtest::xdo::MouseMove(down.x, down.y));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return downButton->IsInside(); }));
    ASSERT_TRUE(kxtest::xdo::Click(1));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return list->GetScrollPosition() > 30; }));
    EXPECT_NEAR(40, list->GetScrollPosition(), 1);

    // The thumb dragged 30 pixels down, then past the bottom.
    const int top = bar->GetThumb().y;
    const wxPoint thumb = At(bar, 6, top + 6);
    ASSERT_TRUE(kxtest::xdo::MouseMove(thumb.x, thumb.y));
    ASSERT_TRUE(kxtest::xdo::MouseDown(1));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return bar->IsDragging(); }));
    ASSERT_TRUE(kxtest::xdo::MouseMove(thumb.x, thumb.y + 30));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return bar->GetThumb().y == top + 30; }));
    EXPECT_EQ(static_cast<int>((top + 30) * bar->GetScale()), list->GetScrollPosition());
    EXPECT_TRUE(Shows(bar, 6, top + 36, kxtest::list::Thumb));
    ASSERT_TRUE(kxtest::xdo::MouseMove(thumb.x, thumb.y + 300));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return bar->GetThumb().y == 76 - 12; }));
    EXPECT_EQ(500, list->GetScrollPosition()) << "the last page (the thumb's lowest place maps to 505)";
    ASSERT_TRUE(kxtest::xdo::MouseUp(1));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !bar->IsDragging(); }));
    EXPECT_FALSE(bar->HasCapture());
    // The last row's bottom meets the list's.
    const ListItemCtrl* last = list->GetItems().back();
    EXPECT_EQ(100, last->GetPosition().y + last->GetSize().y);
}

// The navigation keys scroll the content (30 rows of 20 pixels in 100,
// the last page at 500) and leave the selection alone; a chord with Ctrl
// is the screen's.
struct ScrollKeyCase
{
    const char* name;
    int from;
    const char* key;
    int to;
};

const ScrollKeyCase c_ScrollKeyCases[] = {
    {"DownARow", 0, "Down", 20},
    {"DownToTheNextRowsTop", 30, "Down", 40},
    {"UpToTheRowsOwnTop", 30, "Up", 20},
    {"UpAtTheTop", 0, "Up", 0},
    {"DownAtTheBottom", 500, "Down", 500},
    {"PageDownABox", 0, "Page_Down", 100},
    {"PageUpABox", 250, "Page_Up", 150},
    {"PageDownToTheLastPage", 450, "Page_Down", 500},
    {"EndTheLastPage", 0, "End", 500},
    {"HomeTheTop", 300, "Home", 0},
    {"NumpadDown", 0, "KP_Down", 20},
    {"ControlEndIsTheScreens", 0, "ctrl+End", 0},
};

TEST_F(ListGuiTest, NavigationKeysScrollAndKeepTheSelection)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    Rows rows(L"UIKit::ListItemCtrl", 30);
    list->SetDataSource(&rows);
    list->SetSelectedItem(ListCtrl::c_uFirstItemId + 2);
    VScrollBar* bar = list->GetScrollArea()->GetScrollBar();
    ASSERT_TRUE(list->GetScrollArea()->IsShown());
    list->SetFocus();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return wxWindow::FindFocus() == list; }));
    kxtest::EventCount keys(list, wxEVT_KEY_DOWN);
    for (const ScrollKeyCase& c : c_ScrollKeyCases) {
        SCOPED_TRACE(c.name);
        bar->SetPos(0.0);
        if (c.from != 0)
            bar->SetPos((c.from + 0.5) / bar->GetScale());
        ASSERT_EQ(c.from, list->GetScrollPosition());
        const int before = keys.Count();
        ASSERT_TRUE(kxtest::xdo::Key(c.key));
        ASSERT_TRUE(kxtest::PumpUntil([&] { return keys.Count() > before; }));
        EXPECT_TRUE(kxtest::PumpUntil([&] { return list->GetScrollPosition() == c.to; }))
            << list->GetScrollPosition();
        EXPECT_EQ(2u, list->GetSelectedPosition());
    }
    // The last row's bottom meets the list's at the end.
    ASSERT_TRUE(kxtest::xdo::Key("End"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return list->GetScrollPosition() == 500; }));
    const ListItemCtrl* last = list->GetItems().back();
    EXPECT_EQ(100, last->GetPosition().y + last->GetSize().y);
    list->SetDataSource(nullptr);
}

TEST_F(ListGuiTest, AThousandRows)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    Rows rows(L"UIKit::ListItemCtrl", 1000);
    kxtest::EventCount paints(list->GetScrollArea()->GetScrollBar(), wxEVT_PAINT);
    list->SetDataSource(&rows);
    ASSERT_EQ(1000u, list->GetItems().size());
    EXPECT_EQ(20000u, list->GetContentHeight());
    EXPECT_EQ(9062u, list->GetFreeIndex());
    // A click low on the track jumps near the end; the last page shows the
    // last row at the bottom.
    VScrollBar* bar = list->GetScrollArea()->GetScrollBar();
    // The bar is on the screen once it was painted (a thousand windows
    // take a moment to reach the X server).
    ASSERT_TRUE(paints.WaitFor(1));
    const wxPoint low = At(bar, 6, bar->GetTrack().height - 2);
    ASSERT_TRUE(kxtest::xdo::MouseMove(low.x, low.y));
    ASSERT_TRUE(kxtest::xdo::Click(1));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return list->GetScrollPosition() > 19000; }))
        << list->GetScrollPosition() << " thumb " << bar->GetThumbPosition() << " track " << bar->GetTrack().height
        << " scale " << bar->GetScale();
    list->SetVScrollBarToBottom();
    const ListItemCtrl* last = list->GetItems().back();
    EXPECT_TRUE(last->IsShown());
    EXPECT_EQ(100, last->GetPosition().y + last->GetSize().y) << "a thumb 0 high still ends on the last page";
    // The filter finds one row among them, at the top.
    list->SetFilter(L"row 0999");
    EXPECT_EQ((std::vector<std::pair<int, int>>{{9061, 0}}), Shown(list));
    EXPECT_EQ(0, list->GetScrollPosition());
    EXPECT_DOUBLE_EQ(0.0, bar->GetThumbPosition()) << "the thumb back at the top with the content";
    PointerAway();
}

TEST_F(ListGuiTest, AClickSelectsTheRowUnderThePointer)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    Rows rows(L"UIKit::ListItemCtrl", 4);
    list->SetDataSource(&rows);
    kxtest::EventCount selected(m_pFrame, ListCtrl::EVT_ITEM_SELECTED);
    kxtest::EventCount clicks(m_pFrame, wxEVT_COMMAND_BUTTON_CLICKED);
    const wxPoint row = At(list, 60, 50);
    ASSERT_TRUE(kxtest::xdo::MouseMove(row.x, row.y));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return list->GetItems()[2]->IsInside(); }));
    ASSERT_TRUE(kxtest::xdo::Click(1));
    ASSERT_TRUE(selected.WaitFor(1));
    EXPECT_EQ(8064, selected.Ids()[0]);
    EXPECT_EQ(2, selected.Integers()[0]);
    EXPECT_EQ((std::vector<unsigned int>{2}), rows.GetSelectedRows());
    ASSERT_TRUE(clicks.WaitFor(1)) << "the click goes on to the parent";
    EXPECT_EQ(8064, clicks.Ids()[0]);
    PointerAway();
}

// Counts the double clicks a plug-in's list would act on.
class DoubleClickList : public ListCtrl
{
public:
    DoubleClickList(wxWindow* parent, int id, const wxRect& bounds, long style) : ListCtrl(parent, id, bounds, style) {}
    void OnItemDoubleClick(wxCommandEvent& event) override { doubles.push_back(event.GetId()); }
    std::vector<int> doubles;
};

class SelectionCount : public Rows
{
public:
    SelectionCount() : Rows(L"UIKit::ListItemCtrl", 3) {}
    void doSelectedIndex(unsigned int row) override
    {
        ++selections;
        Rows::doSelectedIndex(row);
    }
    int selections = 0;
};

TEST_F(ListGuiTest, DoubleClicksKeysAndHeights)
{
    m_Sample->Factory().RemoveGenerator(L"UIKit::ListCtrl");
    m_Sample->Factory().AddGenerator(
        L"UIKit::ListCtrl",
        CtrlFactoryGeneratorPtr(new ControlGenerator<ListCtrlDescriptor, DoubleClickList, GeneratorStyle::Borderless>));
    DoubleClickList* list = dynamic_cast<DoubleClickList*>(MakeList());
    ASSERT_TRUE(list);
    SelectionCount rows;
    list->SetDataSource(&rows);
    // Two clicks on one row within 300 ms: the second is a double click and
    // selects nothing again.
    auto click = [&](int id) {
        wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, id);
        event.SetEventObject(list->GetItems()[list->TransformIdToIndex(static_cast<unsigned int>(id))]);
        list->GetEventHandler()->ProcessEvent(event);
    };
    click(8063);
    click(8063);
    EXPECT_EQ(1, rows.selections);
    EXPECT_EQ((std::vector<int>{8063}), list->doubles);
    // Another row is no double click.
    click(8064);
    EXPECT_EQ(2, rows.selections);
    EXPECT_EQ(1u, list->doubles.size());

    // Keys go on to the parent; key up also as the list's own event, with
    // the modifiers' offset.
    std::vector<std::pair<long, long>> keyUps;
    m_pFrame->Bind(wxEventTypeTag<wxCommandEvent>(ListCtrl::EVT_KEYUP), [&](wxCommandEvent& event) {
        keyUps.push_back({event.GetInt(), event.GetExtraLong()});
    });
    list->SetFocus();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return wxWindow::FindFocus() == list; }));
    // F3 let go while Ctrl is still held, as a user does.
    ASSERT_TRUE(kxtest::xdo::KeyDown("ctrl"));
    ASSERT_TRUE(kxtest::xdo::Key("F3"));
    ASSERT_TRUE(kxtest::xdo::KeyUp("ctrl"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return keyUps.size() >= 2; }));
    std::ostringstream seen;
    for (const auto& k : keyUps)
        seen << k.first << "/" << k.second << " ";
    EXPECT_NE(keyUps.end(), std::find(keyUps.begin(), keyUps.end(), std::make_pair(long(WXK_F3), 308L))) << seen.str();
    EXPECT_EQ(std::make_pair(long(WXK_CONTROL), 0L), keyUps.back()) << "the flags go with each key up";

    // Rows made taller by their owner: the list is told and re-stacks them.
    for (ListItemCtrl* item : list->GetItems())
        item->SetHeight(50);
    wxCommandEvent taller(ListCtrl::EVT_UPDATE_SCROLL, -1);
    list->GetEventHandler()->ProcessEvent(taller);
    EXPECT_EQ(150u, list->GetContentHeight());
    EXPECT_EQ(100, list->GetItems()[2]->GetPosition().y);
    EXPECT_TRUE(list->GetScrollArea()->IsShown());
    list->SetVScrollBarToBottom();
    EXPECT_NEAR(50, list->GetScrollPosition(), 2) << "the last page";
    // As tall as its rows.
    list->FitHeightToItems();
    EXPECT_EQ(150, list->GetSize().y);
    EXPECT_EQ(0, list->GetScrollPosition());
    EXPECT_FALSE(list->GetScrollArea()->IsShown());
    list->SetDataSource(nullptr);
}

// A user's double click on a row: every button drops a second click this
// close, but a row's reaches the list as its double click; the screen sees
// the gesture once.
TEST_F(ListGuiTest, ARealDoubleClickReachesTheList)
{
    m_Sample->Factory().RemoveGenerator(L"UIKit::ListCtrl");
    m_Sample->Factory().AddGenerator(
        L"UIKit::ListCtrl",
        CtrlFactoryGeneratorPtr(new ControlGenerator<ListCtrlDescriptor, DoubleClickList, GeneratorStyle::Borderless>));
    DoubleClickList* list = dynamic_cast<DoubleClickList*>(MakeList());
    ASSERT_TRUE(list);
    SelectionCount rows;
    list->SetDataSource(&rows);
    kxtest::EventCount clicks(m_pFrame, wxEVT_COMMAND_BUTTON_CLICKED);
    const wxPoint row = At(list, 60, 30);
    ASSERT_TRUE(kxtest::xdo::MouseMove(row.x, row.y));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return list->GetItems()[1]->IsInside(); }));
    ASSERT_TRUE(kxtest::xdo::DoubleClick(1));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !list->doubles.empty(); })) << "the second click never arrived";
    EXPECT_EQ((std::vector<int>{8063}), list->doubles);
    EXPECT_EQ(1, rows.selections);
    EXPECT_EQ(1, clicks.Count()) << "the screen acts once on a double click";
    list->SetDataSource(nullptr);
    PointerAway();
}

TEST_F(ListGuiTest, RowEventsFromAnotherThread)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    Rows rows(L"UIKit::ListItemCtrl", 3);
    ListCtrlDelegate behind;
    list->SetDelegate(&behind);
    list->SetDataSource(&rows);
    rows.m_uCount = 4;
    std::thread source([&] {
        DataAdapterDataEvent add(DataAdapterEvent::EVT_DATA_ADD, 3);
        behind.DispatchEvent(add);
        DataAdapterDataEvent remove(DataAdapterEvent::EVT_DATA_REMOVE, 0);
        behind.DispatchEvent(remove);
        DataAdapterDataEvent update(DataAdapterEvent::EVT_DATA_UPDATE, 1);
        behind.DispatchEvent(update);
        DataAdapterDataEvent none(DataAdapterEvent::EVT_DATA_UPDATE, 40);
        behind.DispatchEvent(none);
    });
    source.join();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return rows.m_vecDecorated.size() == 5; }));
    kxtest::Settle();
    EXPECT_EQ((std::vector<int>{8063, 8064, 8065}), Ids(list));
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2, 3, 1}), rows.m_vecDecorated);
    EXPECT_EQ(60u, list->GetContentHeight());

    // Handed another delegate, the list no longer hears the first one's.
    ListCtrlDelegate other;
    list->SetDelegate(&other);
    DataAdapterDataEvent stale(DataAdapterEvent::EVT_DATA_REMOVE, 1);
    behind.DispatchEvent(stale);
    kxtest::Settle();
    EXPECT_EQ(3u, list->GetItems().size());

    // A destroyed list is gone from its delegate's listeners: later row
    // events reach no freed window.
    delete list;
    DataAdapterDataEvent late(DataAdapterEvent::EVT_DATA_ADD, 2);
    other.DispatchEvent(late);
    kxtest::Settle();
}

// A control inside a row (a plug-in's thumbnail, say) may listen to a data
// source of its own; its row events must not climb to the list around it
// and add, remove or redraw the list's rows.
TEST_F(ListGuiTest, RowEventsOfAnotherSourceHeardInsideARowLeaveTheListAlone)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    Rows rows(L"UIKit::ListItemCtrl", 3);
    list->SetDataSource(&rows);
    ASSERT_EQ(3u, list->GetItems().size());
    rows.m_uCount = 4;
    wxWindow* inner = new wxWindow(list->GetItems()[0], wxID_ANY);
    ListCtrlDelegate own;
    own.AddListener(inner);
    DataAdapterDataEvent add(DataAdapterEvent::EVT_DATA_ADD, 3);
    own.DispatchEvent(add);
    DataAdapterDataEvent remove(DataAdapterEvent::EVT_DATA_REMOVE, 1);
    own.DispatchEvent(remove);
    DataAdapterDataEvent update(DataAdapterEvent::EVT_DATA_UPDATE, 2);
    own.DispatchEvent(update);
    kxtest::Settle();
    EXPECT_EQ((std::vector<int>{8062, 8063, 8064}), Ids(list));
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2}), rows.m_vecDecorated);
    own.RemoveListener(inner);
    list->SetDataSource(nullptr);
}

TEST_F(ListGuiTest, ADelegateThatGoesFirstLeavesTheListItsOwn)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    {
        ListCtrlDelegate shortLived;
        list->SetDelegate(&shortLived);
        EXPECT_EQ(&shortLived, list->GetListDelegate());
    }
    EXPECT_EQ(static_cast<ListCtrlDelegate*>(list), list->GetListDelegate());
    Rows rows(L"UIKit::ListItemCtrl", 2);
    list->SetDataSource(&rows);
    EXPECT_EQ(2u, list->GetItems().size());
    list->SetDataSource(nullptr);
}

} // namespace
