// The toolbar: the row and its spacers (on the gallery's and on toolbars
// built for a case), items added and inserted, the pushed button's
// events, and item descriptors that are no buttons.
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "support/LogCapture.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"

#include <wx/weakref.h>

#include <sstream>

namespace {

using namespace UIKit;

typedef std::vector<std::pair<int, int>> Row; // x and width of each shown item

class ToolBarGuiTest : public kxtest::GalleryGuiTest
{
protected:
    // A toolbar `width` wide with left and right padding 10 (top 3) and
    // the items "B" (a 40 wide button) or "S" (a spacer) of `items`.
    ToolBar* Bar(int width, const std::string& items)
    {
        std::ostringstream xml;
        xml << "<Control class=\"UIKit::ToolBar\" name=\"Row\" bounds=\"12,230," << width
            << ",26\" padding=\"3,10,10,0\"><BackgroundImage>gallery/tool_back.png</BackgroundImage>";
        int n = 0;
        for (char item : items) {
            if (item == 'B')
                xml << "<Control class=\"UIKit::ButtonCtrl\" name=\"B" << n++
                    << "\" bounds=\"0,0,40,20\"><Enabled>gallery/tool_enabled.png</Enabled></Control>";
            else
                xml << "<Control class=\"UIKit::ButtonCtrl\" name=\"S" << n++
                    << "\" bounds=\"0,0,5,20\" id=\"ID_SPACER\"><Enabled>gallery/tool_spacer.png</Enabled></Control>";
        }
        xml << "</Control>";
        return kxtest::Build<ToolBar>(xml.str(), m_pFrame);
    }
    static Row RowOf(ToolBar* bar)
    {
        Row row;
        for (ButtonCtrl* item : bar->GetItems())
            if (item->IsShown())
                row.push_back({item->GetPosition().x, item->GetSize().x});
        return row;
    }
    std::string ButtonXml(const char* name, const char* id = "ID_HOME")
    {
        return std::string("<Control class=\"UIKit::ButtonCtrl\" name=\"") + name + "\" id=\"" + id +
               "\" bounds=\"0,0,20,20\"><Enabled>gallery/tool_selected.png</Enabled></Control>";
    }
};

TEST_F(ToolBarGuiTest, TheGallerysRow)
{
    ToolBar* bar = Find<ToolBar>(L"Bar");
    ASSERT_TRUE(bar);
    ASSERT_EQ(5u, bar->GetItems().size());
    // 176 wide, padding 4 and 4, three buttons of 30: spacers of 39, all at
    // the top padding.
    EXPECT_EQ((Row{{4, 30}, {34, 39}, {73, 30}, {103, 39}, {142, 30}}), RowOf(bar));
    for (ButtonCtrl* item : bar->GetItems())
        EXPECT_EQ(2, item->GetPosition().y);
    EXPECT_TRUE(Shows(bar, 10, 10, gallery::ToolEnabled));
    EXPECT_TRUE(Shows(bar, 50, 10, gallery::ToolSpacer));
    EXPECT_TRUE(Shows(bar, 50, 0, gallery::ToolBack));
    EXPECT_TRUE(bar->AutoHide());
}

TEST_F(ToolBarGuiTest, SpacersShareTheFreeWidth)
{
    ToolBar* bar = Bar(300, "BSBSB");
    ASSERT_TRUE(bar);
    EXPECT_EQ((Row{{10, 40}, {50, 80}, {130, 40}, {170, 80}, {250, 40}}), RowOf(bar)) << "from 10 to 290";
    // A hidden spacer takes no room: the other gets it all. Showing items
    // lays the row out again.
    EXPECT_TRUE(bar->ShowItem(8032, false));
    EXPECT_EQ((Row{{10, 40}, {50, 40}, {90, 160}, {250, 40}}), RowOf(bar));
    EXPECT_FALSE(bar->ShowItem(4242, true));
    EXPECT_FALSE(bar->AutoHide()) << "no Style autohide";
}

// Items sit at the top padding however often the row is laid out, and a
// spacer without room is 0 wide.
TEST_F(ToolBarGuiTest, ResizesKeepItemsAtTheTopPaddingAndSpacersNeverNegative)
{
    ToolBar* bar = Bar(300, "BSBSB");
    ASSERT_TRUE(bar);
    for (int width : {280, 300, 320}) {
        bar->SetSize(wxSize(width, 26));
        for (ButtonCtrl* item : bar->GetItems())
            EXPECT_EQ(3, item->GetPosition().y) << "width " << width;
    }
    bar->SetSize(wxSize(100, 26));
    EXPECT_EQ((Row{{10, 40}, {50, 0}, {50, 40}, {90, 0}, {90, 40}}), RowOf(bar));
}

TEST_F(ToolBarGuiTest, AddingAndInsertingLeaveTheRowToTheCaller)
{
    ToolBar* bar = Bar(300, "BSB");
    ASSERT_TRUE(bar);
    const Row before = RowOf(bar);
    EXPECT_TRUE(bar->AddItem(kxtest::Describe(ButtonXml("Added"))));
    EXPECT_TRUE(bar->InsertItem(kxtest::Describe(ButtonXml("Inserted", "ID_SETTINGS")), 8032));
    EXPECT_TRUE(bar->EnableItem(8004, false));
    EXPECT_FALSE(bar->EnableItem(4242, false));
    ASSERT_EQ(5u, bar->GetItems().size());
    EXPECT_EQ(wxString("Inserted"), bar->GetItems()[1]->GetName()) << "in front of the spacer";
    EXPECT_EQ(wxString("Added"), bar->GetItems()[4]->GetName());
    EXPECT_FALSE(bar->GetItems()[1]->IsEnabled());
    Row unchanged = RowOf(bar);
    EXPECT_EQ(before[0], unchanged[0]);

    // An id no item has: at the end. Then one arrangement: the spacer and
    // what follows it stay at the right end.
    EXPECT_TRUE(bar->InsertItem(kxtest::Describe(ButtonXml("Last", "ID_BACK")), static_cast<unsigned int>(-1)));
    bar->ArrangeItems();
    EXPECT_EQ(wxString("Last"), bar->GetItems().back()->GetName());
    const Row row = RowOf(bar);
    ASSERT_EQ(6u, row.size());
    EXPECT_EQ(290, row.back().first + row.back().second);
    EXPECT_EQ((Row{{10, 40}, {50, 20}, {70, 140}, {210, 40}, {250, 20}, {270, 20}}), row);
}

// A replacement takes the place of the item of that id, whose window goes;
// without such an item, or when the new one makes no button, nothing
// changes.
TEST_F(ToolBarGuiTest, ReplacingAnItemKeepsItsPlace)
{
    ToolBar* bar = Bar(300, "BSB");
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->InsertItem(kxtest::Describe(ButtonXml("Own")), 8032));
    wxWeakRef<wxWindow> own(bar->GetItems()[1]);
    const size_t children = bar->GetChildren().size();

    EXPECT_FALSE(bar->ReplaceItem(kxtest::Describe(ButtonXml("Stray", "ID_BACK")), 4242));
    const std::string text = "<Control class=\"UIKit::StaticTextCtrl\" name=\"Words\" bounds=\"0,0,30,20\" "
                             "id=\"ID_HOME\"><Label>LB_HOME</Label></Control>";
    EXPECT_FALSE(bar->ReplaceItem(kxtest::Describe(text), 8003));
    EXPECT_EQ(children, bar->GetChildren().size());
    ASSERT_TRUE(own);

    EXPECT_TRUE(bar->ReplaceItem(kxtest::Describe(ButtonXml("Theirs")), 8003));
    EXPECT_FALSE(own) << "the replaced button is destroyed";
    EXPECT_EQ(children, bar->GetChildren().size());
    ASSERT_EQ(4u, bar->GetItems().size());
    EXPECT_EQ(wxString("Theirs"), bar->GetItems()[1]->GetName());
    EXPECT_EQ(8003, bar->GetItems()[1]->GetId());
    bar->ArrangeItems();
    EXPECT_EQ((Row{{10, 40}, {50, 20}, {70, 180}, {250, 40}}), RowOf(bar));
}

// An item descriptor that makes no button is destroyed and logged, once,
// and leaves no window behind.
TEST_F(ToolBarGuiTest, ItemsThatAreNoButtons)
{
    ToolBar* bar = Bar(300, "BSB");
    ASSERT_TRUE(bar);
    const size_t children = bar->GetChildren().size();
    const std::string text = "<Control class=\"UIKit::StaticTextCtrl\" name=\"Words\" bounds=\"0,0,30,20\">"
                             "<Label>LB_HOME</Label></Control>";
    EXPECT_FALSE(bar->AddItem(kxtest::Describe(text)));
    EXPECT_FALSE(bar->InsertItem(kxtest::Describe(text), 8032));
    EXPECT_FALSE(bar->InsertItem(kxtest::Describe(text), 4242));
    EXPECT_EQ(children, bar->GetChildren().size());
    EXPECT_EQ(3u, bar->GetItems().size());
    const std::wstring log = kxtest::Log().Text();
    size_t lines = 0;
    for (size_t at = log.find(L"Toolbar item Words"); at != std::wstring::npos;
         at = log.find(L"Toolbar item Words", at + 1))
        ++lines;
    EXPECT_EQ(3u, lines) << "one control made and refused per call";
    // A class without a generator makes nothing, silently.
    EXPECT_FALSE(bar->AddItem(kxtest::Describe("<Control class=\"Nobody::Knows\" name=\"X\"/>")));
}

TEST_F(ToolBarGuiTest, PushingPostsToTheButtons)
{
    ToolBar* bar = Find<ToolBar>(L"Bar");
    ASSERT_TRUE(bar);
    ButtonCtrl* add = Find<ButtonCtrl>(L"ToolAdd");
    ButtonCtrl* edit = Find<ButtonCtrl>(L"ToolEdit");
    ButtonCtrl* remove = Find<ButtonCtrl>(L"ToolDelete");
    ASSERT_TRUE(add && edit && remove);
    kxtest::EventCount addPush(add, ToolBar::EVT_PUSH_BUTTON), addRaise(add, ToolBar::EVT_RAISE_BUTTON);
    kxtest::EventCount editPush(edit, ToolBar::EVT_PUSH_BUTTON), editRaise(edit, ToolBar::EVT_RAISE_BUTTON);
    kxtest::EventCount removePush(remove, ToolBar::EVT_PUSH_BUTTON);

    bar->PushButton(8025, true);
    EXPECT_EQ(0, addPush.Count()) << "posted, not sent";
    kxtest::Settle();
    EXPECT_EQ(1, addPush.Count());
    EXPECT_EQ(0, addPush.Ids()[0]);
    bar->PushButton(8025, true);
    kxtest::Settle();
    EXPECT_EQ(1, addPush.Count()) << "already pushed";
    bar->PushButton(8027, false);
    kxtest::Settle();
    EXPECT_EQ(1, editPush.Count());
    EXPECT_EQ(0, addRaise.Count()) << "no raise asked";
    bar->PushButton(8026, true);
    kxtest::Settle();
    EXPECT_EQ(1, removePush.Count());
    EXPECT_EQ(1, editRaise.Count());
    // An id no button has is still the pushed one.
    bar->PushButton(4242, true);
    EXPECT_EQ(4242, bar->GetPushedId());
}

TEST_F(ToolBarGuiTest, RemovingAllItems)
{
    ToolBar* bar = Find<ToolBar>(L"Bar");
    ASSERT_TRUE(bar);
    bar->PushButton(8025, false);
    wxWeakRef<wxWindow> first(bar->GetItems()[0]);
    bar->RemoveAllItems();
    EXPECT_TRUE(bar->GetItems().empty());
    EXPECT_FALSE(first);
    EXPECT_EQ(8025, bar->GetPushedId());
    EXPECT_TRUE(Shows(bar, 10, 10, gallery::ToolBack));
}

// A toolbar described by another descriptor class answers no auto-hide.
TEST_F(ToolBarGuiTest, AutoHideOfAnotherDescriptorClass)
{
    ToolBar* bar = new ToolBar(m_pFrame, -1, wxRect(12, 230, 100, 20));
    EXPECT_TRUE(bar->LoadDescriptor(kxtest::Describe("<Control class=\"UIKit::PanelCtrl\" name=\"P\"/>")));
    EXPECT_FALSE(bar->AutoHide());
    bar->Destroy();
}

} // namespace
