// The sample pack of the repository, as a folder and as the zip the build
// makes: cultures, strings, descriptions read into descriptors through the
// factory and the template registry, and its common description file.
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/factory/PluginDescriptor.h"
#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "toolkit/core/UTF8.h"
#include "uitoolkit/DescriptorFixture.h"

namespace {

using namespace UIKit;

// Each test runs twice, with the parameter false for the pack as a folder and true for the same
// pack as a zip.
class SampleAppearanceTest : public ::testing::TestWithParam<bool>
{
protected:
    // The fixture member is built before this body runs, so its appearances folder can be used
    // here. Failures are reported with EXPECT because the ASSERT macros return from the function,
    // which a constructor does not allow; a failed copy or link therefore does not stop the test
    // body.
    SampleAppearanceTest()
    {
        // Both forms go to the same path, so everything after this point is the same for folder
        // and zip.
        const std::string target = f.AppearancesFolder() + "/sample.ar";
        if (GetParam()) {
            EXPECT_EQ(0, kxtest::RunCommand({"cp", KX_SAMPLE_ZIP_PACK, target}));
        } else {
            // The folder is linked and not copied: the tests read the pack's own files, and
            // anything written into it would change them.
            EXPECT_EQ(0, ::symlink(KX_SAMPLE_FOLDER_PACK, target.c_str()));
        }
        // The option names the pack without its .ar ending. It has to be set before Init, which
        // each test calls for itself.
        UIKit::Appearance::CmdLine_OptionAppearance = L"sample";
        // Each line ties a class name in the descriptions to the descriptor type that reads it.
        // Several names may share a type, as the list items do with ButtonCtrlDescriptor. Nested
        // controls are created through this table, so a class used in the pack but not registered
        // here would not come out as the type a test casts to.
        f.Register<FrameCtrlDescriptor>(L"UIKit::FrameCtrl");
        f.Register<ToolbarCtrlDescriptor>(L"UIKit::ToolBar");
        f.Register<PanelCtrlDescriptor>(L"UIKit::PanelCtrl");
        f.Register<StaticTextCtrlDescriptor>(L"UIKit::StaticTextCtrl");
        f.Register<EditTextCtrlDescriptor>(L"UIKit::EditTextCtrl");
        f.Register<ButtonCtrlDescriptor>(L"UIKit::ButtonCtrl");
        f.Register<ButtonCtrlDescriptor>(L"UIKit::ListItemCtrl");
        f.Register<ButtonCtrlDescriptor>(L"UIKit::ListItemCtrl_");
        f.Register<ButtonCtrlDescriptor>(L"UIKit::CheckedListItemCtrl_");
        f.Register<ButtonCtrlDescriptor>(L"UIKit::LabeledListItemCtrl_");
        f.Register<StatesBoxCtrlDescriptor>(L"UIKit::StatesBoxCtrl");
        f.Register<WritableDataButtonCtrlDescriptor>(L"UISample::Values");
        f.Register<ProgressBarCtrlDescriptor>(L"UIKit::ProgressBarCtrl");
        f.Register<AnimatedCtrlDescriptor>(L"UIKit::AnimatedCtrl");
        f.Register<SequencedImagesCtrlDescriptor>(L"UISample::Sequence");
        f.Register<ListCtrlDescriptor>(L"UIKit::ListCtrl");
        f.Register<VScrollCtrlDescriptor>(L"UIKit::VScrollCtrl");
        f.Register<VScrollBarDescriptor>(L"UIKit::VScrollBar");
        f.Register<ScreenDescriptor>(L"UIKit::Screen");
        f.Register<ButtonCtrlDescriptor>(L"UISample::Row");
        f.Register<ScreenDescriptor>(L"UISample::Screen");
        f.Register<ScreenDescriptor>(L"UISample::ItemScreen");
        f.Register<PanelCtrlDescriptor>(L"UIKit::SettingPanel");
        f.Register<ScreenDescriptor>(L"UIKit::SettingRootScreen");
    }

    // Finds a control by name below the parent and casts it to the expected descriptor type. A
    // missing control and one of another type are reported separately, each with the name. Since
    // it returns a value it can only use EXPECT, so the result may be null and callers that go on
    // to use it check it first.
    template <class D>
    Toolkit::smart_ptr<D> Nested(const BaseCtrlDescriptorPtr& parent, const wchar_t* name)
    {
        BaseCtrlDescriptorPtr found = parent->GetControl(name);
        EXPECT_TRUE(found) << name;
        Toolkit::smart_ptr<D> typed = found.DynamicCast<D>();
        EXPECT_TRUE(typed) << name;
        return typed;
    }

    kxtest::DescriptorFixture f;
};

TEST_P(SampleAppearanceTest, CulturesAndStrings)
{
    // The culture option is read during Init, so it is set before; the French texts below depend
    // on it.
    UIKit::Appearance::CmdLine_OptionCulture = L"fr";
    ASSERT_TRUE(f.Appearance().Init());
    // Makes sure the parameter really chose the form: without this, both runs could be reading a
    // folder and still pass.
    EXPECT_EQ(GetParam(), f.Appearance().IsPackArchive());
    std::vector<Appearance::CulturePtr> cultures;
    f.Appearance().GetCultures(cultures);
    ASSERT_EQ(2u, cultures.size());
    EXPECT_EQ(L"Français", std::wstring(f.Appearance().FindCultureByName(L"fr")->m_NativeName));
    EXPECT_EQ(L"English", std::wstring(f.Appearance().FindCultureByName(L"en")->m_NativeName));
    EXPECT_EQ(L"Fermer la fenêtre", std::wstring(f.Appearance().GetStr(TString<char>("LB_CLOSE_TIP"))));
    // The text carries a no-break space before the colon and a real line break, and both have to
    // survive the reading of the pack.
    EXPECT_EQ(L"Un module d'exemple\u00a0:\nil montre le vocabulaire du pack.",
              std::wstring(f.Appearance().GetStr(TString<char>("LB_SAMPLE_DESCRIPTION"))));
}

TEST_P(SampleAppearanceTest, DashboardDescriptors)
{
    ASSERT_TRUE(f.Appearance().Init());
    // The culture can only be looked up once Init has read the pack. It must be in use before any
    // descriptor is built, because descriptors turn keys into texts as they are read: the tooltip
    // below is already "Close the window".
    f.Appearance().UseCulture(f.Appearance().FindCultureByName(L"en"));
    XMLLoader loader;
    ASSERT_TRUE(loader.LoadFromAppearance(L"dashboard"));
    Toolkit::smart_ptr<XMLNode> frameNode = loader.GetNode("Control", "class", "UIKit::FrameCtrl");
    ASSERT_TRUE(frameNode);
    Toolkit::smart_ptr<FrameCtrlDescriptor> frame(new FrameCtrlDescriptor(frameNode));
    // The device area holds the id the modal state disables, not the frame.
    EXPECT_NE(8000, frame->m_id);
    // A loader built on the frame's node searches below the frame, not in the whole document.
    Toolkit::smart_ptr<XMLNode> areaNode = XMLLoader(frameNode).GetNode("Control", "name", "DeviceArea");
    ASSERT_TRUE(areaNode);
    EXPECT_EQ(8000, BaseCtrlDescriptor(areaNode).m_id);
    EXPECT_FALSE(frame->m_tab);
    EXPECT_EQ(32, frame->m_pBackground->m_image.GetWidth());

    BaseCtrlDescriptorPtr body = frame->GetControl(L"Body");
    ASSERT_TRUE(body);
    // Close is the frame's own: the modal state disables the toolbar with
    // every button in it.
    EXPECT_FALSE(frame->GetControl(L"Toolbar")->GetControl(L"Close"));
    Toolkit::smart_ptr<ButtonCtrlDescriptor> close = frame->GetControl(L"Close").DynamicCast<ButtonCtrlDescriptor>();
    ASSERT_TRUE(close);
    EXPECT_EQ(5201, close->m_id);
    EXPECT_EQ(L"Close the window", close->m_tooltip);
    // The image is 24 wide with a left margin of 20, which leaves 4 pixels to the right of it.
    EXPECT_EQ(24, close->m_pImagePressed->m_image.GetWidth());
    EXPECT_EQ(20, close->m_pImagePressed->Left()) << "the icon stays whole";
    Toolkit::smart_ptr<ButtonCtrlDescriptor> homeButton = Nested<ButtonCtrlDescriptor>(frame->GetControl(L"Toolbar"), L"Home");
    ASSERT_TRUE(homeButton && homeButton->m_pFont);
    EXPECT_EQ(wxT("DejaVu Sans"), homeButton->m_pFont->m_font->GetFaceName());
    // The roaming box has a picture for the unknown state besides its others, and it is loaded
    // from the pack like them.
    Toolkit::smart_ptr<StatesBoxCtrlDescriptor> roaming = Nested<StatesBoxCtrlDescriptor>(body, L"Roaming");
    ASSERT_TRUE(roaming && roaming->m_pImageUnknown);
    EXPECT_EQ(8, roaming->m_pImageUnknown->m_image.GetWidth());
    Toolkit::smart_ptr<ProgressBarCtrlDescriptor> download = Nested<ProgressBarCtrlDescriptor>(body, L"Download");
    ASSERT_TRUE(download);
    // A strip would make the style 3 if the description gave none, as StyleFromText does. Style 1
    // with four frames therefore means that the description asks for the block style itself.
    EXPECT_EQ(4, download->m_frameCount);
    EXPECT_EQ(1, download->m_style);
    Toolkit::smart_ptr<AnimatedCtrlDescriptor> signal = Nested<AnimatedCtrlDescriptor>(body, L"Signal");
    ASSERT_TRUE(signal);
    EXPECT_EQ(6, signal->m_frameCount);
    // The scroll bar is looked up inside the scroll control, not in the body.
    EXPECT_TRUE(Nested<VScrollBarDescriptor>(body->GetControl(L"Scroll"), L"ScrollBar"));
    for (const wchar_t* leftover : {L"Pin", L"Networks", L"Sequence", L"Values"})
        EXPECT_FALSE(body->GetControl(leftover)) << "a test control in the shipped dashboard";

    // Each Template node is a group that may hold several templates: the three groups give six in
    // the registry. They all have to be loaded before the lookups by class name below.
    std::vector<Toolkit::smart_ptr<XMLNode>> groups;
    loader.GetNodes(groups, "Template");
    ASSERT_EQ(3u, groups.size());
    for (auto& g : groups)
        f.Templates().Load(g);
    EXPECT_EQ(6u, f.Templates().GetTemplates().size());
    // The registry hands out base descriptors, so the cast also proves that the settings page was
    // read as a panel.
    Toolkit::smart_ptr<PanelCtrlDescriptor> page =
        f.Templates().Get(L"UIKit::SettingPanel").DynamicCast<PanelCtrlDescriptor>();
    ASSERT_TRUE(page) << "the settings page";
    EXPECT_TRUE(page->GetControl(L"Toolbar"));
    EXPECT_TRUE(page->GetControl(L"TitleLabel"));
    EXPECT_TRUE(f.Templates().Get(L"UIKit::SettingRootScreen"));
    Toolkit::smart_ptr<ScreenDescriptor> home = f.Templates().Get(L"UIKit::Screen").DynamicCast<ScreenDescriptor>();
    ASSERT_TRUE(home);
    EXPECT_EQ(L"Home", home->m_label);
    EXPECT_FALSE(home->m_visible);

    std::vector<Toolkit::smart_ptr<XMLNode>> events;
    loader.GetNodes(events, "Events/Event");
    EXPECT_TRUE(events.empty()) << "the navigation comes from the plug-ins";
}

// The tests' own dashboard laid over the sample pack: controls of the
// classes the sample plug-in registers, and a navigation of test states.
TEST_P(SampleAppearanceTest, TestDashboardDescriptors)
{
    ASSERT_TRUE(f.Appearance().Init());
    f.Appearance().UseCulture(f.Appearance().FindCultureByName(L"en"));
    XMLLoader loader;
    ASSERT_TRUE(loader.LoadFromAppearance(L"testdashboard"));
    Toolkit::smart_ptr<XMLNode> bodyNode = loader.GetNode("Control", "name", "Body");
    ASSERT_TRUE(bodyNode);
    // The body is built directly as a panel but held by the base pointer, which is what Nested
    // takes.
    BaseCtrlDescriptorPtr body(new PanelCtrlDescriptor(bodyNode));
    Toolkit::smart_ptr<ListCtrlDescriptor> list = Nested<ListCtrlDescriptor>(body, L"Networks");
    ASSERT_TRUE(list);
    // The row template belongs to the list and is found there with false; the body above it finds
    // the same name with true.
    EXPECT_TRUE(list->GetTemplate(L"NetworkRow", false));
    EXPECT_TRUE(body->GetTemplate(L"NetworkRow", true));
    EXPECT_TRUE(Nested<EditTextCtrlDescriptor>(body, L"Pin"));
    EXPECT_TRUE(Nested<SequencedImagesCtrlDescriptor>(body, L"Sequence"));
    EXPECT_TRUE(Nested<WritableDataButtonCtrlDescriptor>(body, L"Values"));

    // The path gathers the Event nodes of every Events element into one list, in document order.
    // The size is asserted first because events[1] is read next.
    std::vector<Toolkit::smart_ptr<XMLNode>> events;
    loader.GetNodes(events, "Events/Event");
    ASSERT_EQ(6u, events.size()) << "the events of the three Events elements";
    EXPECT_EQ(8004, EventDescriptor(events[1]).m_id);
}

TEST_P(SampleAppearanceTest, PluginDescription)
{
    ASSERT_TRUE(f.Appearance().Init());
    f.Appearance().UseCulture(f.Appearance().FindCultureByName(L"en"));
    XMLLoader loader;
    ASSERT_TRUE(loader.LoadFromAppearance(L"UISample"));
    // The plug-in element is the root of its document, so the root is wrapped in a node as it
    // stands instead of being searched for.
    PluginDescriptor plugin(Toolkit::smart_ptr<XMLNode>(new XMLNode(loader.m_pXmlNode)));
    EXPECT_EQ(L"UISample", plugin.m_namespace);
    // 0 is a real id, the smallest one used here, and not a sign of a missing one, which reads -1.
    EXPECT_EQ(0, plugin.m_id);
    EXPECT_EQ(24, plugin.m_iconDisabled.GetWidth());
    EXPECT_EQ(L"Sample", plugin.m_title);

    // The same vector serves both queries. GetNodes replaces what it held: the second call gives
    // exactly the 3 shortcuts, without the Templates node of the first.
    std::vector<Toolkit::smart_ptr<XMLNode>> nodes;
    loader.GetNodes(nodes, "Templates");
    ASSERT_EQ(1u, nodes.size());
    f.Templates().Load(nodes[0]);
    // The cast shows that the row was created by the type registered for UISample::Row in the
    // constructor.
    EXPECT_TRUE(f.Templates().Get(L"UISample::Row").DynamicCast<ButtonCtrlDescriptor>());
    BaseCtrlDescriptorPtr screen = f.Templates().Get(L"UISample::Screen");
    ASSERT_TRUE(screen);
    EXPECT_EQ(0x400, Nested<StaticTextCtrlDescriptor>(screen, L"Hint")->m_placement);

    loader.GetNodes(nodes, "Shortcuts/Shortcut");
    ASSERT_EQ(3u, nodes.size());
    // 344 is F5, the key that brings the sample's list back. The descriptor keeps it as text, not
    // as a number.
    EXPECT_EQ(L"344", EventDescriptor(nodes[0]).m_hotkey);
    EXPECT_EQ(L"ATCmdLogs", EventDescriptor(nodes[2]).m_transition) << "the settings screen's service hot key";
}

// The home lists the plug-ins of ids up to 9 (and those without one): the
// live update and firmware plug-ins stay off it by their ids. Their toolbar
// buttons then take the dashboard's hidden places at the toolbar's end,
// left of the frame's Close.
TEST_P(SampleAppearanceTest, PluginIdsKeepUpdatesOffTheHome)
{
    ASSERT_TRUE(f.Appearance().Init());
    f.Appearance().UseCulture(f.Appearance().FindCultureByName(L"en"));
    // The ids 14, 15 and 16 lie above 9 and keep their plug-ins off the home. The live update and
    // its refresh share 15. The two settings plug-ins have no id and read -1.
    const struct
    {
        const wchar_t* description;
        int id;
    } cases[] = {
        {L"browser", 0},           {L"wifi3gconnect", 3},      {L"sms", 4},
        {L"icontact", 5},          {L"firmwareupgrade", 14},   {L"liveupdaterefresh", 15},
        {L"liveupdate", 15},       {L"comctrls", 16},          {L"gsmsettings", -1},
        {L"wifisettings", -1},
    };
    for (const auto& c : cases) {
        // A new loader for each description, so that nothing of the previous document is left when
        // the next one is read.
        XMLLoader loader;
        ASSERT_TRUE(loader.LoadFromAppearance(c.description)) << Toolkit::UTF8::ToUTF8(c.description);
        PluginDescriptor plugin(Toolkit::smart_ptr<XMLNode>(new XMLNode(loader.m_pXmlNode)));
        EXPECT_EQ(c.id, plugin.m_id) << Toolkit::UTF8::ToUTF8(c.description);
    }

    XMLLoader dashboard;
    ASSERT_TRUE(dashboard.LoadFromAppearance(L"dashboard"));
    Toolkit::smart_ptr<XMLNode> frameNode = dashboard.GetNode("Control", "class", "UIKit::FrameCtrl");
    ASSERT_TRUE(frameNode);
    // The toolbar is looked for inside the frame, and the next loader starts at the toolbar, so
    // the list holds only its own controls in document order.
    Toolkit::smart_ptr<XMLNode> toolbarNode = XMLLoader(frameNode).GetNode("Control", "name", "Toolbar");
    ASSERT_TRUE(toolbarNode);
    std::vector<Toolkit::smart_ptr<XMLNode>> buttons;
    XMLLoader(toolbarNode).GetNodes(buttons, "Control");
    // Only the id and the visibility are kept, as these are what the places at the end are checked
    // by.
    std::vector<std::pair<int, bool>> tail;
    for (const Toolkit::smart_ptr<XMLNode>& node : buttons) {
        BaseCtrlDescriptor button(node);
        tail.emplace_back(button.m_id, button.m_visible);
    }
    // At least three entries are needed before end() - 3 is taken, which would otherwise point
    // before the beginning. With seven buttons the first four are erased and the last three
    // remain.
    ASSERT_GE(tail.size(), 3u);
    tail.erase(tail.begin(), tail.end() - 3);
    // The hidden places carry the ids 15 and 14, the same as the live update and firmware
    // descriptions in the table above. Changing an id on one side only would leave a button
    // without its place.
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{8032, true}, {15, false}, {14, false}}), tail)
        << "the spacer, the two hidden places";
}

// The last argument names the runs, so a failure reads .../Zip or .../Folder instead of an index.
// GoogleTest needs these names to be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(FolderAndZip, SampleAppearanceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Zip" : "Folder"; });

// Without a selector the file gives its full list of five plug-ins, in the order written.
TEST(SampleConfDataFileTest, TwoBundles)
{
    UIKit::ConfDataFile file;
    file.LoadFromFile(Toolkit::UTF8::ToUNICODE(KX_SAMPLE_CDF));
    EXPECT_EQ((std::vector<TString<wchar_t>>{L"CommonCtrls.plugin", L"Wifi3GConnect.plugin", L"GsmConnect.plugin",
                                             L"UISample.plugin", L"UIBrowser.plugin"}),
              file.GetGipFilterList());
    UIKit::ConfDataFile lite;
    lite.LoadFromFile(Toolkit::UTF8::ToUNICODE(KX_SAMPLE_CDF));
    // The selector is set after the file was loaded and still decides the list, so no second
    // reading is needed. The lite bundle leaves out the sample and the browser and keeps the order
    // of the rest.
    lite.SetBundleSelector(L"lite");
    EXPECT_EQ((std::vector<TString<wchar_t>>{L"CommonCtrls.plugin", L"Wifi3GConnect.plugin", L"GsmConnect.plugin"}),
              lite.GetGipFilterList());
}

} // namespace
