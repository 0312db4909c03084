// List rows and the scroll bar on screen: the bar's scale, steps and
// bounds (a track without height and steps before any content send
// nothing), the plain row's parts, the checked row's states and events,
// the labeled row's detail text, the container row folding, and the
// generators the standard set registers for them.
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/VScrollBar.h"
#include "UI/toolkit/controls/VScrollCtrl.h"
#include "UI/toolkit/lists/LabeledListItemCtrl.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "uitoolkit/ListFixture.h"

#include <wx/tooltip.h>
#include <wx/weakref.h>

#include <cmath>
#include <typeinfo>

namespace {

using namespace UIKit;
using kxtest::list::Rows;

// Builds bars and lists on the gallery's frame, drives them by direct calls, by events handed to
// their handlers and by the real pointer, then checks geometry, painted pixels and the events
// sent. A direct call on a bar has its effect before the next line, so its result is checked at
// once. Pointer input comes through the event queue, so those tests pump until a condition holds
// before they go on. Positions sent by a bar gather in a vector that starts empty in each test, as
// gtest makes a new fixture object for every one.
class ListItemsGuiTest : public kxtest::ListGuiFixture
{
protected:
    // A bar `height` high at (240, 228) of the gallery, its content
    // positions recorded.
    VScrollBar* Bar(int height)
    {
        std::ostringstream xml;
        xml << "<Control class=\"UIKit::VScrollBar\" name=\"Bar\" bounds=\"240,228,12," << height
            << "\"><Thumb>thumb.png</Thumb></Control>";
        VScrollBar* bar = kxtest::Build<VScrollBar>(xml.str(), m_pFrame);
        // EXPECT rather than ASSERT: gtest's fatal assertions return without a value and so
        // compile only in void functions. A failed build therefore comes back as null, and each
        // caller has to assert on the pointer itself.
        EXPECT_TRUE(bar);
        if (bar)
            bar->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent& e) { m_vecSent.push_back(e.GetPosition()); });
        return bar;
    }
    // Content positions in the order sent, not thumb positions: with a scale of 3, a thumb at 10
    // is recorded as 30. Bars made in the same test all append here.
    std::vector<int> m_vecSent;
};

TEST_F(ListItemsGuiTest, TheScrollBarsScaleStepsAndBounds)
{
    VScrollBar* bar = Bar(100);
    ASSERT_TRUE(bar);
    // Ten rows of 30 shown in 100 on a track of 100.
    bar->SetScroll(300, 10, 100);
    // Scale is content over track, 300 / 100 = 3. The thumb is the track divided by it, 33.3 cut
    // to 33, and the line step is the content over its rows, 300 / 10 = 30.
    EXPECT_DOUBLE_EQ(3.0, bar->GetScale());
    EXPECT_EQ(33, bar->GetThumb().height);
    EXPECT_EQ(30u, bar->GetLineStep());
    // Setting up the content alone reports no position, so the entries that follow come from the
    // steps.
    EXPECT_TRUE(m_vecSent.empty());
    bar->OnDown();
    // One line of 30 in the content is 30 / 3 = 10 on the track.
    EXPECT_DOUBLE_EQ(10.0, bar->GetThumbPosition());
    EXPECT_EQ((std::vector<int>{30}), m_vecSent);
    bar->SetPos(10.0);
    EXPECT_EQ(1u, m_vecSent.size()) << "the same position sends nothing";
    bar->SetPos(-40.0);
    EXPECT_EQ(0, m_vecSent.back()) << "above the top stops at 0";
    bar->SetVScrollBarToBottom();
    // The thumb's lowest place is 100 - 33 = 67. Times the scale that is 201, one past the last
    // page at 300 - 100 = 200, because the thumb's height was cut to a whole number; the position
    // sent is held to 200.
    EXPECT_DOUBLE_EQ(67.0, bar->GetThumbPosition());
    EXPECT_EQ(200, m_vecSent.back()) << "the last page, not a truncated thumb's place past it";
    bar->OnUp();
    // The step up starts from the thumb's place and not from the position last sent: 67 * 3 - 30 =
    // 171, where 200 - 30 would give 170.
    EXPECT_EQ(171, m_vecSent.back());
    // The line step stays what the first content gave.
    bar->SetScroll(600, 10, 100);
    // 600 / 10 would make the step 60, but it is kept at 30. The scale does follow the new
    // content: 600 / 100 = 6, so the thumb is 100 / 6, cut to 16.
    EXPECT_EQ(30u, bar->GetLineStep());
    EXPECT_EQ(16, bar->GetThumb().height);
    EXPECT_TRUE(Shows(bar, 6, bar->GetThumb().y + 8, kxtest::list::Thumb));

    // A click beside the thumb centres it on the pointer, and always sends.
    const size_t sent = m_vecSent.size();
    const wxPoint track = At(bar, 6, 20);
    ASSERT_TRUE(kxtest::xdo::MouseMove(track.x, track.y));
    ASSERT_TRUE(kxtest::xdo::Click(1));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return m_vecSent.size() > sent; }));
    // Half of the 16 high thumb lies above the pointer: 20 - 8 = 12. The content position is then
    // 12 * 6 = 72.
    EXPECT_EQ(12, bar->GetThumb().y);
    EXPECT_EQ(72, m_vecSent.back());
    kxtest::Settle();
    // The press may capture the mouse for a drag. If the release left the capture in place, later
    // pointer input would still go to this bar.
    EXPECT_FALSE(bar->HasCapture());
    EXPECT_FALSE(bar->IsDragging()) << "the release ended it";
}

TEST_F(ListItemsGuiTest, NoPositionWithoutAScale)
{
    // Steps before any content: no scale yet.
    VScrollBar* fresh = Bar(100);
    ASSERT_TRUE(fresh);
    fresh->OnDown();
    fresh->OnUp();
    fresh->SetVScrollBarToBottom();
    EXPECT_TRUE(m_vecSent.empty());
    // Dividing by a scale that is still zero would leave an infinity or a NaN in the thumb's
    // position, and later arithmetic would carry it on without any error.
    EXPECT_TRUE(std::isfinite(fresh->GetThumbPosition()));

    // A track without height: content gives no scale.
    VScrollBar* flat = Bar(100);
    ASSERT_TRUE(flat);
    // Content over track would be 300 / 0 here. The bar has to keep a finite scale and send
    // nothing, even though it has been given content.
    flat->SetHeight(0);
    ASSERT_EQ(0, flat->GetTrack().height);
    flat->SetScroll(300, 10, 100);
    flat->OnDown();
    flat->SetVScrollBarToBottom();
    EXPECT_TRUE(m_vecSent.empty()) << "sent " << m_vecSent.size() << ", first " << (m_vecSent.empty() ? 0 : m_vecSent[0]);
    EXPECT_TRUE(std::isfinite(flat->GetScale()));
}

TEST_F(ListItemsGuiTest, TheScrollAreaLaysOutItsBarAndTakesTheWheel)
{
    ListCtrl* list = MakeList(120);
    ASSERT_TRUE(list);
    VScrollCtrl* area = list->GetScrollArea();
    VScrollBar* bar = area->GetScrollBar();
    EXPECT_EQ(120, area->GetSize().y);
    // The two arrows take 12 each: 120 - 24 = 96. At a height of 160 the bar gets 136 and the down
    // arrow starts at 160 - 12 = 148.
    EXPECT_EQ(96, bar->GetSize().y) << "the height the arrows leave";
    // Taller: the bar grows, the down arrow keeps to the bottom.
    list->SetHeight(160);
    EXPECT_EQ(160, area->GetSize().y);
    EXPECT_EQ(136, bar->GetSize().y);
    EXPECT_EQ(148, area->FindWindow(VScrollCtrl::c_nDownId)->GetPosition().y);

    Rows rows(L"UIKit::ListItemCtrl", 20);
    list->SetDataSource(&rows);
    // Wheel events without a vertical rotation make no step.
    wxMouseEvent sideways(wxEVT_MOUSEWHEEL);
    sideways.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
    sideways.m_wheelRotation = -120;
    area->GetEventHandler()->ProcessEvent(sideways);
    wxMouseEvent still(wxEVT_MOUSEWHEEL);
    still.m_wheelRotation = 0;
    area->GetEventHandler()->ProcessEvent(still);
    EXPECT_EQ(0, list->GetScrollPosition());
    wxMouseEvent towards(wxEVT_MOUSEWHEEL);
    towards.m_wheelRotation = -120;
    // Sent to the list and not to its scroll area, so the list has to hand the wheel on. The
    // tolerance of 1 leaves room for rounding between content and thumb positions.
    list->GetEventHandler()->ProcessEvent(towards);
    EXPECT_NEAR(20, list->GetScrollPosition(), 1);
}

TEST_F(ListItemsGuiTest, APlainRowsParts)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    ASSERT_EQ(0, list->AddItem(L"Mixed Case Label", 8062, ListItemCtrl::NextIndicator));
    ListItemCtrl* item = list->GetItems()[0];
    EXPECT_EQ(L"mixed case label", item->GetSortString());
    EXPECT_EQ(wxRect(4, 2, 112, 16), item->GetMainLabelRect()) << "the label template less its padding";
    EXPECT_FALSE(item->GetFormattedLabel().empty());
    EXPECT_TRUE(item->HasIndicator());
    // The filter text is lower case while the label has "Case", so the match does not depend on
    // the label's capitals.
    EXPECT_TRUE(item->FilterMatch(L"case"));
    EXPECT_FALSE(item->FilterMatch(L"pear"));
    item->SetIndicator(static_cast<ListItemCtrl::Indicator>(3));
    EXPECT_TRUE(item->HasIndicator()) << "an unknown indicator changes nothing";
    item->SetIndicator(ListItemCtrl::ModalIndicator);
    EXPECT_TRUE(item->HasIndicator()) << "no template for it: the one set stays";
    item->SetIndicator(ListItemCtrl::NoIndicator);
    EXPECT_FALSE(item->HasIndicator());

    // A new row is 0 wide until its list arranges it.
    ListItemCtrl loose(list, 9000, wxRect(0, 0, 150, 20));
    EXPECT_EQ(0, loose.GetSize().x);
    list->ArrangeItems();
    EXPECT_EQ(200, item->GetSize().x);
    // Both failures, a null row and a class name without a generator, are reported as -1 and not
    // by an exception, so callers have to check the index.
    EXPECT_EQ(-1, list->AddItem(static_cast<ListItemCtrl*>(nullptr)));
    EXPECT_EQ(-1, list->AddItem(L"No::Such", L"x", 8063, ListItemCtrl::NoIndicator));

    // Edit mode: every row, also those added afterwards.
    list->ToggleEditMode();
    EXPECT_TRUE(item->IsEditMode());
    list->AddItem(L"Later", 8063, ListItemCtrl::NoIndicator);
    EXPECT_TRUE(list->GetItems()[1]->IsEditMode());
    list->ToggleEditMode();
    EXPECT_FALSE(list->GetItems()[1]->IsEditMode());
}

TEST_F(ListItemsGuiTest, TheCheckMarkAndTheContextBarTakeTheirPlaces)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    // Adds a row with a 12x12 check mark and a 40x20 context bar. A null placement leaves the
    // Style element out, so the mark falls back to its default place. If the row cannot be added
    // the result is null, which the callers assert on.
    auto row = [&](const char* placement) {
        std::string xml =
            "<Control class=\"UIKit::ListItemCtrl_\" name=\"Marked\" bounds=\"0,0,200,30\">"
            "<Template class=\"UIKit::ButtonCtrl\" name=\"CheckMark\" bounds=\"0,0,12,12\">";
        if (placement)
            xml += std::string("<Style parent_position=\"") + placement + "\"/>";
        xml += "<Enabled>gallery/check_inactive.png</Enabled><Selected>gallery/check_active.png</Selected></Template>"
               "<Control class=\"UIKit::ToolBar\" name=\"ContextBar\" bounds=\"0,0,40,20\">"
               "<Style autohide=\"yes\" parent_position=\"MiddleCenter\"/>"
               "<Control class=\"UIKit::ButtonCtrl\" name=\"Act\" bounds=\"0,0,20,20\" id=\"ID_EDIT\">"
               "<Enabled>gallery/tool_enabled.png</Enabled></Control></Control></Control>";
        const int at = list->AddItem(kxtest::Describe(xml), L"Marked", static_cast<int>(list->GetFreeIndex()),
                                     ListItemCtrl::NoIndicator);
        EXPECT_GE(at, 0);
        // Needed before any position is read: places at the right edge are counted from the row's
        // width, which is 0 until the list arranges it.
        list->ArrangeItems();
        return at < 0 ? nullptr : list->GetItems()[static_cast<size_t>(at)];
    };
    ListItemCtrl* topRight = row("TopRight");
    ASSERT_TRUE(topRight);
    EXPECT_EQ(wxPoint(200 - 12 - 6, 6), topRight->GetCheckMarkPosition());
    ListItemCtrl* byDefault = row(nullptr);
    ASSERT_TRUE(byDefault);
    // The same 6 from the right edge as above, but centred in the height: (30 - 12) / 2 = 9.
    EXPECT_EQ(wxPoint(200 - 12 - 6, 9), byDefault->GetCheckMarkPosition()) << "MiddleRight";

    // The context bar sits in the middle; it shows over the row and stays
    // while the pointer moves onto it.
    ToolBar* bar = byDefault->GetContextBar();
    ASSERT_TRUE(bar);
    // Centred both ways in the 200x30 row: (200 - 40) / 2 = 80 and (30 - 20) / 2 = 5.
    EXPECT_EQ(wxPoint(80, 5), bar->GetPosition());
    // Hidden by hand first, otherwise the wait below could be met without the pointer having done
    // anything. The point (20, 15) lies left of the bar, which starts at 80, so it is the row
    // itself that is entered.
    bar->Show(false);
    const wxPoint over = At(byDefault, 20, 15);
    ASSERT_TRUE(kxtest::xdo::MouseMove(over.x, over.y));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return bar->IsShown(); }));
    const wxPoint onBar = At(bar, 10, 10);
    ASSERT_TRUE(kxtest::xdo::MouseMove(onBar.x, onBar.y));
    // Moving onto the bar's button takes the pointer out of the row's own window. Waiting until
    // the button knows of it makes sure that move has been handled before the bar is checked for
    // still being shown.
    ASSERT_TRUE(kxtest::PumpUntil([&] { return bar->GetItems()[0]->IsInside(); }));
    EXPECT_TRUE(bar->IsShown());
    PointerAway();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !bar->IsShown(); })) << "an auto-hiding bar goes with the pointer";
}

TEST_F(ListItemsGuiTest, ACheckedRowsStates)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    ASSERT_EQ(0, list->AddItem(L"UIKit::CheckedListItemCtrl_", L"Switch", 8062, ListItemCtrl::NoIndicator));
    CheckedListItemCtrl* item = dynamic_cast<CheckedListItemCtrl*>(list->GetItems()[0]);
    ASSERT_TRUE(item);
    StatesBoxCtrl* box = item->GetStatesBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(L"Switch", box->GetControlLabel()) << "the states box shows the label";
    EXPECT_TRUE(item->GetControlLabel().empty());
    EXPECT_EQ(StatesBoxCtrl::c_nInactive, box->m_state);
    wxWindow* working = item->FindWindow(L"WorkingProgress");
    ASSERT_TRUE(working);

    // What the user sees: the state image in the middle of the states box's
    // image place, repainted by the change itself.
    list->ArrangeItems();
    const wxPoint image = box->GetStateImagePosition() + wxPoint(6, 6);
    PointerAway();
    EXPECT_TRUE(Shows(box, image.x, image.y, gallery::CheckInactive));

    kxtest::EventCount changed(list, CheckedListItemCtrl::EVT_CHECKBOX_STATUS_CHANGED);
    item->SetState(CheckedListItemCtrl::Working);
    // Set a second time on purpose: a state equal to the current one must not send another event,
    // which the list of three integers below confirms.
    item->SetState(CheckedListItemCtrl::Working);
    EXPECT_EQ(StatesBoxCtrl::c_nUnknown, box->m_state);
    EXPECT_TRUE(working->IsShown());
    EXPECT_TRUE(Shows(box, image.x, image.y, gallery::CheckUnknown));
    item->SetState(CheckedListItemCtrl::Checked);
    EXPECT_EQ(StatesBoxCtrl::c_nActive, box->m_state);
    EXPECT_FALSE(working->IsShown());
    EXPECT_TRUE(Shows(box, image.x, image.y, gallery::CheckActive));
    item->SetState(CheckedListItemCtrl::Unchecked);
    EXPECT_EQ(StatesBoxCtrl::c_nInactive, box->m_state);
    EXPECT_TRUE(Shows(box, image.x, image.y, gallery::CheckInactive));
    ASSERT_TRUE(changed.WaitFor(3));
    // WaitFor returns once three events are there; settling afterwards gives a surplus fourth one
    // time to arrive and fail the comparison. The integers are the states in the order set:
    // Working 3, Checked 1, Unchecked 2.
    kxtest::Settle();
    EXPECT_EQ((std::vector<long>{3, 1, 2}), changed.Integers()) << "one event per change";
    EXPECT_EQ((std::vector<int>{8062, 8062, 8062}), changed.Ids());

    // The states box is one of the row's windows: the row goes with it,
    // once.
    wxWeakRef<wxWindow> boxRef(box);
    list->RemoveItem(item);
    EXPECT_FALSE(boxRef);
    EXPECT_TRUE(list->GetItems().empty());
}

TEST_F(ListItemsGuiTest, AClickOnTheStatesBoxIsAClickOnTheRow)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    Rows rows(L"UIKit::CheckedListItemCtrl_", 2);
    list->SetDataSource(&rows);
    CheckedListItemCtrl* item = dynamic_cast<CheckedListItemCtrl*>(list->GetItems()[1]);
    ASSERT_TRUE(item && item->GetStatesBox());
    // Counted on the frame, so the event has to travel up from the list through the windows
    // between. The rows' identifiers start at 8062, which makes the second one 8063.
    kxtest::EventCount selected(m_pFrame, ListCtrl::EVT_ITEM_SELECTED);
    // Over the row first, then onto its states box.
    const wxPoint row = At(item, 20, 10);
    ASSERT_TRUE(kxtest::xdo::MouseMove(row.x, row.y));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return item->IsInside(); }));
    const wxPoint inside = At(item->GetStatesBox(), 40, 10);
    ASSERT_TRUE(kxtest::xdo::MouseMove(inside.x, inside.y));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return item->GetStatesBox()->IsInside(); }));
    ASSERT_TRUE(kxtest::xdo::Click(1));
    ASSERT_TRUE(selected.WaitFor(1));
    EXPECT_EQ(8063, selected.Ids()[0]);
    EXPECT_EQ(CheckedListItemCtrl::NoState, item->GetState()) << "the owner sets the state, not the click";
    PointerAway();
}

TEST_F(ListItemsGuiTest, ALabeledRowCutsADetailThatDoesNotFit)
{
    ListCtrl* list = MakeList();
    ASSERT_TRUE(list);
    ASSERT_EQ(0, list->AddItem(L"UIKit::LabeledListItemCtrl_", L"Main", 8062, ListItemCtrl::NoIndicator));
    LabeledListItemCtrl* item = dynamic_cast<LabeledListItemCtrl*>(list->GetItems()[0]);
    ASSERT_TRUE(item);
    EXPECT_EQ(wxRect(0, 16, 100, 16), item->GetDetailRect());
    item->SetDetailLabel(L"Short");
    EXPECT_EQ(L"Short", item->GetFormattedDetail());
    const std::wstring longText = L"A detail much too long for one line of a hundred pixels, and more";
    item->SetDetailLabel(longText);
    const std::wstring shown = item->GetFormattedDetail();
    EXPECT_EQ(std::wstring::npos, shown.find(L'\n'));
    // Guards the next line: with fewer than three characters the unsigned subtraction would wrap
    // round and substr would throw.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(L"...", shown.substr(shown.size() - 3));
    ASSERT_TRUE(item->GetToolTip());
    // The tooltip keeps the whole text, so nothing cut from the row is lost to the user.
    EXPECT_EQ(wxString(longText), item->GetToolTip()->GetTip());
}

TEST_F(ListItemsGuiTest, AContainerRowFoldsAndItsListFollows)
{
    ListCtrl* list = MakeList(300);
    ASSERT_TRUE(list);
    ASSERT_EQ(0, list->AddItem(L"UIKit::ContainerListItemCtrl", L"Box", 8062, ListItemCtrl::NoIndicator));
    ASSERT_EQ(1, list->AddItem(L"UIKit::ContainerListItemCtrl", L"Below", 10000, ListItemCtrl::NoIndicator));
    ContainerListItemCtrl* box = dynamic_cast<ContainerListItemCtrl*>(list->GetItems()[0]);
    ASSERT_TRUE(box && box->GetHeader());
    EXPECT_EQ(L"Box", box->GetHeader()->GetControlLabel());
    box->SetClientCtrl(kxtest::Describe(
        "<Control class=\"UIKit::PanelCtrl\" name=\"Client\" bounds=\"0,0,200,100\" id=\"ID_ALL\">"
        "<BackgroundImage>gallery/panel_normal.png</BackgroundImage></Control>"));
    ASSERT_TRUE(box->GetClientCtrl());
    // Header 40 plus client 100. The client starts right below the header, and the list has moved
    // the next row to 140 without a call to ArrangeItems.
    EXPECT_EQ(140, box->GetSize().y);
    EXPECT_EQ(40, box->GetClientCtrl()->GetPosition().y);
    EXPECT_EQ(140, list->GetItems()[1]->GetPosition().y);

    // The toggle in the header folds it to the header; the row below moves
    // up.
    wxCommandEvent toggle(wxEVT_COMMAND_BUTTON_CLICKED, ContainerListItemCtrl::c_nToggleId);
    // Processed at the toggle button itself; as a command event it climbs to its parents, which is
    // how the row gets to see it.
    box->FindWindow(ContainerListItemCtrl::c_nToggleId)->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_FALSE(box->IsExpanded());
    EXPECT_EQ(40, box->GetSize().y);
    EXPECT_FALSE(box->GetClientCtrl()->IsShown());
    EXPECT_EQ(40, list->GetItems()[1]->GetPosition().y);
    box->FindWindow(ContainerListItemCtrl::c_nToggleId)->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_EQ(140, box->GetSize().y);
    EXPECT_EQ(140, list->GetItems()[1]->GetPosition().y);

    // Sorted by the text of the client's identifier: "10000" before "8060".
    EXPECT_EQ(L"8060", box->GetSortString());
    // Text order compares "1" with "8", so the second row comes first. By number 8060 would stay
    // in front, and the order would not change.
    list->Sort(0, true);
    EXPECT_EQ(10000, list->GetItems()[0]->GetId());
    // A replaced client goes.
    wxWeakRef<wxWindow> old(box->GetClientCtrl());
    // An unknown class creates nothing, yet the old client is still destroyed: the row ends up
    // without a client and does not keep the previous one.
    box->SetClientCtrl(L"No::Such");
    EXPECT_FALSE(old);
    EXPECT_FALSE(box->GetClientCtrl());
}

TEST_F(ListItemsGuiTest, TheStandardGeneratorsOfListsAndRows)
{
    const struct
    {
        const wchar_t* name;
        // Tells whether the control made is of the right class. The two plain row names compare
        // typeid, since a dynamic_cast would also accept the checked and labeled rows derived from
        // that class; the others accept derived classes too.
        bool (*is)(Control*);
    } cases[] = {
        {L"UIKit::ListCtrl", [](Control* c) { return dynamic_cast<ListCtrl*>(c) != nullptr; }},
        {L"UIKit::ListItemCtrl", [](Control* c) { return typeid(*c) == typeid(ListItemCtrl); }},
        {L"UIKit::ListItemCtrl_", [](Control* c) { return typeid(*c) == typeid(ListItemCtrl); }},
        {L"UIKit::CheckedListItemCtrl_", [](Control* c) { return dynamic_cast<CheckedListItemCtrl*>(c) != nullptr; }},
        {L"UIKit::LabeledListItemCtrl_", [](Control* c) { return dynamic_cast<LabeledListItemCtrl*>(c) != nullptr; }},
        {L"UIKit::VScrollBar", [](Control* c) { return dynamic_cast<VScrollBar*>(c) != nullptr; }},
        {L"UIKit::VScrollCtrl", [](Control* c) { return dynamic_cast<VScrollCtrl*>(c) != nullptr; }},
        {L"UIKit::Screen",
         [](Control* c) {
             ScreenCtrl* screen = dynamic_cast<ScreenCtrl*>(c);
             return screen && !screen->UsesWorker() && screen->GetRect() == wxRect(240, 230, 30, 20);
         }},
    };
    // A factory of the test's own, so the names found are those the standard set registers and not
    // what something else added to a shared one.
    CtrlFactory factory;
    RegisterStandardGenerators(factory);
    for (const auto& c : cases) {
        CtrlFactoryGeneratorPtr generator = factory.GetGenerator(c.name);
        ASSERT_TRUE(generator) << wxString(c.name);
        std::string xml = "<Control class=\"" + std::string(wxString(c.name).utf8_str()) +
                          "\" name=\"Made\" bounds=\"240,230,30,20\" visible=\"no\"/>";
        kxtest::Xml node(xml);
        BaseCtrlDescriptorPtr descriptor = generator->DoCreateDescriptor(node.Root());
        Control* made = generator->DoCreateControl(descriptor, m_pFrame, -1);
        // Has to come before the check of the class: typeid on a dereferenced null pointer throws
        // std::bad_typeid.
        ASSERT_TRUE(made) << wxString(c.name);
        EXPECT_TRUE(c.is(made)) << wxString(c.name);
        EXPECT_FALSE(made->IsShown()) << wxString(c.name);
        made->Destroy();
    }
    EXPECT_FALSE(factory.GetGenerator(L"UIKit::ContainerListItemCtrl")) << "the plug-ins register it";
}

} // namespace
