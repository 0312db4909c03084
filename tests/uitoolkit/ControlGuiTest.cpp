// The control base and the panel: state changes and their repaints,
// loading from a description, the pointer followed up the chain of control
// ancestors (xdotool), keys turned into command events, the wheel handed
// to the parent.
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "uitoolkit/DescriptorFixture.h"
#include "uitoolkit/GalleryFixture.h"

namespace {

using namespace UIKit;

// A panel that counts the repaints it asks for.
class CountingPanel : public PanelCtrl
{
public:
    CountingPanel(wxWindow* parent) : PanelCtrl(parent, wxID_ANY, wxRect(0, 0, 40, 20), wxBORDER_NONE) {}
    // Counts the request and then passes it on, so the panel still repaints as usual.
    void RefreshUpdate(bool invalidate) override
    {
        ++m_nRepaints;
        PanelCtrl::RefreshUpdate(invalidate);
    }
    // The children exist, named, when the base loading returns.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override
    {
        // The base result is not passed on: this override returns true whatever happened, and the
        // test reads IsLoaded to see that the base did load.
        PanelCtrl::LoadDescriptor(descriptor);
        m_pChild = Util::FindControl<Control>(this, L"child", false);
        return true;
    }
    int m_nRepaints = 0;
    Control* m_pChild = nullptr;
};

// Adds nothing to the gallery fixture; it gives these tests a suite name of their own.
class ControlGuiTest : public kxtest::GalleryGuiTest
{
};

TEST_F(ControlGuiTest, StateChangesRepaintOnce)
{
    CountingPanel* panel = new CountingPanel(m_pFrame);
    panel->m_nRepaints = 0;
    // The rows run in order on one panel and each builds on the state the earlier ones left:
    // "select again" repaints nothing only because "select" came before it, and "disable" returns
    // true because the panel is still enabled at that point.
    const struct
    {
        const char* name;
        std::function<void()> change;
        int repaints;
    } rows[] = {
        {"select", [&] { panel->Select(true); }, 1},
        {"select again", [&] { panel->Select(true); }, 0},
        {"label", [&] { panel->SetControlLabel(L"text"); }, 1},
        {"the same label", [&] { panel->SetControlLabel(L"text"); }, 0},
        {"a longer label", [&] { panel->SetControlLabel(L"texts"); }, 1},
        {"enable an enabled control", [&] { EXPECT_FALSE(panel->Enable(true)); }, 0},
        {"disable", [&] { EXPECT_TRUE(panel->Enable(false)); }, 1},
        {"background colour", [&] { panel->SetBackgroundColor(wxColour(1, 2, 3)); }, 1},
    };
    for (const auto& row : rows) {
        // Each row is measured as a difference, so the repaints of earlier rows do not add to it.
        const int before = panel->m_nRepaints;
        row.change();
        EXPECT_EQ(row.repaints, panel->m_nRepaints - before) << row.name;
    }
    EXPECT_TRUE(panel->IsSelected());
    EXPECT_EQ(L"texts", panel->GetControlLabel());
}

TEST_F(ControlGuiTest, LoadingFromADescription)
{
    // The outer panel has two child elements: one of a class the factory knows, with its own id
    // and bounds, and one of an unknown class, which must not stop the rest from loading.
    kxtest::Xml xml("<Control class=\"UIKit::PanelCtrl\" name=\"outer\" bounds=\"0,0,40,20\" enable=\"no\">"
                    "<Style parent_position=\"TopCenter\"/>"
                    "<Control class=\"UIKit::PanelCtrl\" name=\"child\" bounds=\"1,2,3,4\" id=\"ID_OK\"/>"
                    "<Control class=\"UIKit::Unknown\" name=\"nobody\"/></Control>");
    BaseCtrlDescriptorPtr descriptor = m_Sample->Factory().CreateDescriptor(xml.Root());
    ASSERT_TRUE(descriptor);
    CountingPanel* panel = new CountingPanel(m_pFrame);
    EXPECT_FALSE(panel->IsLoaded());
    // The default differs from the TopCenter of the description, so the check after loading shows
    // that the value came from the Style element.
    EXPECT_EQ(int(Drawing::ContentAlignment::MiddleRight), int(panel->PositionToParent())) << "before loading";
    EXPECT_TRUE(panel->LoadDescriptor(descriptor));
    EXPECT_TRUE(panel->IsLoaded());
    EXPECT_EQ(wxString("outer"), panel->GetName());
    EXPECT_FALSE(panel->IsEnabled()) << "enable=no";
    EXPECT_FALSE(panel->GetBackgroundColor().IsOk()) << "no colour: the parent shows through";
    EXPECT_EQ(int(Drawing::ContentAlignment::TopCenter), int(panel->PositionToParent()));
    ASSERT_NE(nullptr, panel->m_pChild) << "children exist when the base loading returns";
    // ID_OK in the description resolves to 8020.
    EXPECT_EQ(8020, panel->m_pChild->GetId()) << "a child takes its own descriptor's id";
    EXPECT_EQ(wxRect(1, 2, 3, 4), panel->m_pChild->GetRect());
    EXPECT_EQ(1u, panel->GetChildren().size()) << "a class without a generator makes no child";
    // The colour was not valid until now; the reset makes it a valid one, white with alpha 0,
    // rather than going back to no colour.
    panel->ResetBackgroundColor();
    EXPECT_EQ(wxColour(255, 255, 255, 0), panel->GetBackgroundColor());
}

TEST_F(ControlGuiTest, ThePointerMarksTheChainOfAncestors)
{
    PanelCtrl* deep = Find<PanelCtrl>(L"Deep");
    PanelCtrl* deeper = Find<PanelCtrl>(L"Deeper");
    PanelCtrl* deepest = Find<PanelCtrl>(L"Deepest");
    ASSERT_TRUE(deep && deeper && deepest);
    // Created before the first move, so that it is counting when the crossings of that move
    // arrive.
    kxtest::EventCounter crossings({wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW});
    const wxPoint inside = At(deepest, 50, 30);
    ASSERT_TRUE(kxtest::xdo::MouseMove(inside.x, inside.y));
    // The loop runs only until the innermost panel is marked, and the ancestors are checked
    // without running it again: by then they must be marked too. Deepest is the end of the chain,
    // so it alone has no child inside.
    ASSERT_TRUE(kxtest::PumpUntil([&] { return deepest->IsInside(); }));
    EXPECT_TRUE(deeper->IsInside());
    EXPECT_TRUE(deep->IsInside());
    EXPECT_TRUE(deep->IsChildrenInside());
    EXPECT_FALSE(deepest->IsChildrenInside());
    const wxPoint outside = At(m_pFrame, 20, 330);
    ASSERT_TRUE(kxtest::xdo::MouseMove(outside.x, outside.y));
    // Waits for all three at once, since the order in which the panels lose the mark is not part
    // of the test.
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !deepest->IsInside() && !deeper->IsInside() && !deep->IsInside(); }));
    EXPECT_FALSE(deep->IsChildrenInside());
    EXPECT_GT(crossings.Count(), 0);
}

// Records the panel's command events as they reach the frame.
struct KeyRecord
{
    wxEventType type;
    int id, integer;
    long extra;
};

class PanelKeysGuiTest : public kxtest::GalleryGuiTest
{
protected:
    void SetUp() override
    {
        GalleryGuiTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this check the code below would go on with a gallery that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_pPanel = Find<PanelCtrl>(L"States");
        // The types are held as plain wxEventType values, so the tag is what tells Bind that the
        // handler takes a wxCommandEvent. The handler copies the fields because the event does not
        // outlive the call.
        for (wxEventType type : {PanelCtrl::EVT_KEYPRESSED_ENTER, PanelCtrl::EVT_KEYDOWN, PanelCtrl::EVT_KEYUP,
                                 PanelCtrl::EVT_KEYPRESSED_TAB, PanelCtrl::EVT_KEYPRESSED_ESC,
                                 PanelCtrl::EVT_SHORTKEY_HELP})
            m_pFrame->Bind(wxEventTypeTag<wxCommandEvent>(type), [this](wxCommandEvent& event) {
                m_Keys.push_back({event.GetEventType(), event.GetId(), event.GetInt(), event.GetExtraLong()});
            });
        // Keys go to the window under the pointer (no window manager), then
        // to the focused panel.
        const wxPoint p = At(m_pPanel, 30, 15);
        ASSERT_TRUE(kxtest::xdo::MouseMove(p.x, p.y));
        m_pPanel->SetFocus();
        // The focus may arrive later through the loop; keys typed before that could miss the
        // panel.
        ASSERT_TRUE(kxtest::PumpUntil([&] { return m_pPanel->HasFocus(); }));
    }

    // The command events of one key typed as a user does: the modifiers
    // pressed, the key pressed and released, then the modifiers released.
    std::vector<KeyRecord> Type(const std::string& modifiers, const std::string& key)
    {
        m_Keys.clear();
        // Must exist before the key is pressed, or its release could go by uncounted.
        kxtest::EventCounter ups({wxEVT_KEY_UP});
        // xdotool takes a combination as one name, such as "ctrl+Return"; only the key itself is
        // released on the next line, so the modifiers are still held when its key-up is handled.
        EXPECT_TRUE(kxtest::xdo::KeyDown(modifiers.empty() ? key : modifiers + "+" + key));
        EXPECT_TRUE(kxtest::xdo::KeyUp(key));
        EXPECT_TRUE(ups.WaitFor(1)) << key;
        // The command events are posted: they follow the key events.
        EXPECT_TRUE(kxtest::PumpUntil([&] { return !m_Keys.empty() && m_Keys.back().type == PanelCtrl::EVT_KEYUP; }));
        // Copied before the modifiers are released, so that their own key-up events stay out of
        // the result.
        std::vector<KeyRecord> keys = m_Keys;
        if (!modifiers.empty()) {
            EXPECT_TRUE(kxtest::xdo::KeyUp(modifiers));
            // The counter goes on from the key's own release, so a total of 2 means that a
            // modifier's release has come in as well.
            EXPECT_TRUE(ups.WaitFor(2));
        }
        return keys;
    }

    PanelCtrl* m_pPanel = nullptr;
    std::vector<KeyRecord> m_Keys;
};

TEST_F(PanelKeysGuiTest, KeysBecomeCommandEvents)
{
    const int id = m_pPanel->GetId();
    // A plain Return or keypad Enter gives the enter event, but Ctrl+Return is an ordinary key
    // down. Shift+Tab is still a tab event, and shift shows only in the key up. The down event
    // carries wxMOD flags, the up event the sum of the modifiers' key codes: 308 for WXK_CONTROL,
    // 306 for WXK_SHIFT, 614 for both. Ctrl+Return thus has the hot-key code 13 + 308 = 321.
    const struct
    {
        const char* modifiers;
        const char* keys;
        wxEventType down;
        int downId, downInt;
        long downExtra;
        int upInt;
        long upExtra;
    } rows[] = {
        {"", "Return", PanelCtrl::EVT_KEYPRESSED_ENTER, -1, 0, 0, WXK_RETURN, 0},
        {"", "KP_Enter", PanelCtrl::EVT_KEYPRESSED_ENTER, -1, 0, 0, WXK_NUMPAD_ENTER, 0},
        {"ctrl", "Return", PanelCtrl::EVT_KEYDOWN, -1, WXK_RETURN, wxMOD_CONTROL, WXK_RETURN, 308},
        {"", "Tab", PanelCtrl::EVT_KEYPRESSED_TAB, id, 0, 0, WXK_TAB, 0},
        {"shift", "Tab", PanelCtrl::EVT_KEYPRESSED_TAB, id, 0, 0, WXK_TAB, 306},
        {"", "Escape", PanelCtrl::EVT_KEYPRESSED_ESC, id, 0, 0, WXK_ESCAPE, 0},
        {"", "a", PanelCtrl::EVT_KEYDOWN, -1, 'A', 0, 'A', 0},
        {"ctrl+shift", "F1", PanelCtrl::EVT_KEYDOWN, -1, WXK_F1, wxMOD_CONTROL | wxMOD_SHIFT, WXK_F1, 614},
    };
    for (const auto& row : rows) {
        const std::vector<KeyRecord> keys = Type(row.modifiers, row.keys);
        // The modifiers' own presses come first; the last two events are
        // the key's.
        ASSERT_GE(keys.size(), 2u) << row.keys;
        // Ctrl+Shift+F1 records four events: control down, shift down, F1 down and F1 up. Dropping
        // the modifiers leaves the two that the row describes.
        std::vector<KeyRecord> own;
        for (const KeyRecord& k : keys) {
            const bool modifier = (k.type == PanelCtrl::EVT_KEYDOWN || k.type == PanelCtrl::EVT_KEYUP) &&
                                  (k.integer == WXK_CONTROL || k.integer == WXK_SHIFT);
            if (!modifier)
                own.push_back(k);
        }
        // Fatal, because both entries are indexed below.
        ASSERT_EQ(2u, own.size()) << row.keys;
        EXPECT_EQ(row.down, own[0].type) << row.keys;
        EXPECT_EQ(row.downId, own[0].id) << row.keys;
        EXPECT_EQ(row.downInt, own[0].integer) << row.keys;
        EXPECT_EQ(row.downExtra, own[0].extra) << row.keys;
        EXPECT_EQ(PanelCtrl::EVT_KEYUP, own[1].type) << row.keys;
        EXPECT_EQ(-1, own[1].id) << row.keys;
        EXPECT_EQ(row.upInt, own[1].integer) << row.keys;
        EXPECT_EQ(row.upExtra, own[1].extra) << row.keys << ": the hot-key code is integer plus extra";
    }
}

TEST_F(PanelKeysGuiTest, TheWheelGoesToTheParent)
{
    PanelCtrl* deeper = Find<PanelCtrl>(L"Deeper");
    int wheels = 0;
    // Bound on the frame and not on a panel: the count rises only if the event gets all the way up
    // from Deeper.
    m_pFrame->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { ++wheels; });
    const wxPoint p = At(deeper, 20, 20);
    ASSERT_TRUE(kxtest::xdo::MouseMove(p.x, p.y));
    // Button 5 is how X reports one wheel step down.
    ASSERT_TRUE(kxtest::xdo::Click(5));
    EXPECT_TRUE(kxtest::PumpUntil([&] { return wheels == 1; })) << "handed up from panel to panel to the frame";
}

} // namespace
