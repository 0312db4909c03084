// The pack lint on a pack with one fault of every kind it reports.
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "uitoolkit/PackFixture.h"

namespace {

// Runs the pack lint as a separate program on packs written to temporary folders, and judges it by
// exit status and printed lines. Status 0 means no problems, though warnings may be printed, 1
// means problems were found, and 2 answers an absent pack or an unknown class kind. Most tests
// pair faulty entries with similar correct ones: expected messages must appear, correct entries
// must stay unnamed, and the problem total catches extra reports. A further test compares the
// lint's class list with the generators the toolkit registers.
TEST(PackLintTest, ListsEveryKindOfFault)
{
    kxtest::TempDir dir;
    // The 16 problems are: LB_ONLY_EN in French, LB_NOWHERE in both cultures, two graphics, one
    // class, one identifier, one transition, one font weight, one font style, and six French
    // spaces (one in LB_COLON, three in LB_ASK, two in LB_QUOTE). A change to an entry here may
    // change the total expected below.
    const kxtest::PackFiles files = {
        // English keeps its plain spaces; French wants no-break ones.
        {"strings.en/s.txt", "LB_A \"a\"\nLB_ONLY_EN \"x\"\nLB_COLON \"Code :\"\nLB_ASK \"Later ; again ?\\nYes !\"\n"
                             "LB_QUOTE \"\u00ab word \u00bb\"\nLB_FINE \"x\"\n"},
        {"strings.fr/s.txt",
         "LB_A \"a\"\nLB_COLON \"Code inconnu :\"\nLB_ASK \"Plus tard ; relancer ?\\nOui !\"\n"
         "LB_QUOTE \"\u00ab mot \u00bb\"\n"
         // No-break spaces, and marks with no space before them at all.
         "LB_FINE \"Code\u00a0: {date}, https://x.fr/?a=1, 12:30;\u00ab\u202fmot\u202f\u00bb\u202f!\"\n"},
        {"graphics/ok.png", kxtest::PngBytes(4, 4)},
        {"graphics/bad.png", "not a png"},
        {"main.xml",
         "<Main><Control class=\"UIKit::PanelCtrl\" name=\"p\" id=\"8020\">"
         "<BackgroundImage>ok.png</BackgroundImage><Disabled>missing.png</Disabled><Selected>bad.png</Selected>"
         "<Control class=\"Mine::Thing\" name=\"t\"/>"
         "<Control class=\"UIKit::StaticTextCtrl\" id=\"ID_OK\"><Label>LB_NOWHERE</Label></Control>"
         "<Control class=\"UIKit::StaticTextCtrl\"><Label>Plain words are no key</Label>"
         "<Font weight=\"bold\" style=\"ITALIC\"/></Control>"
         "<Control class=\"UIKit::StaticTextCtrl\"><Label>Plain words are no key</Label>"
         "<Font weight=\"LIGHT\" style=\"Oblique\"/></Control>"
         "</Control>"
         "<Events sequence=\"*\">"
         "<Event state=\"*\" id=\"ID_HOME\" sequence=\"Main\" transition=\"Mine::THome\"/>"
         "<Event state=\"*\" id=\"ID_SETTINGS\" sequence=\"Settings\""
         " transition=\"UICommonCtrls::TActivateMainSettingState\"/>"
         "</Events></Main>"}};
    kxtest::WriteTree(dir.File("bad.ar"), files);
    // Zipped from the folder just written, so both forms hold the same content and must give the
    // same report.
    kxtest::ZipTree(dir.File("bad.ar"), dir.File("zipped.ar"));

    for (const char* pack : {"bad.ar", "zipped.ar"}) {
        std::string out;
        EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File(pack)}, &out)) << out;
        // Messages are searched for one by one, so their order in the report is free; the total in
        // the last entry is what catches an unexpected extra problem.
        for (const char* expected :
             {"string key missing from culture fr: LB_ONLY_EN", "string key missing from culture en: LB_NOWHERE",
              "string key missing from culture fr: LB_NOWHERE (used in main.xml)",
              "graphic missing or not decodable: \"missing.png\"", "graphic missing or not decodable: \"bad.png\"",
              "control class without generator: \"Mine::Thing\"", "identifier reads -1: \"8020\"",
              "event transition nothing registers: \"Mine::THome\" (main.xml, sequence \"Main\")",
              "font weight the program does not read: \"bold\" (main.xml; NORMAL, LIGHT or BOLD)",
              "font style the program does not read: \"Oblique\" (main.xml; NORMAL or ITALIC)",
              "plain space before \":\" in culture fr: LB_COLON \"Code inconnu :\" (French wants a no-break space, "
              "U+00A0)",
              "plain space before \";\" in culture fr: LB_ASK \"Plus tard ; relancer ?\\nOui !\"",
              "plain space before \"?\" in culture fr: LB_ASK", "plain space before \"!\" in culture fr: LB_ASK",
              "plain space after \"\u00ab\" in culture fr: LB_QUOTE \"\u00ab mot \u00bb\"",
              "plain space before \"\u00bb\" in culture fr: LB_QUOTE", "1 description(s), 16 problem(s)"})
            EXPECT_NE(std::string::npos, out.find(expected)) << pack << ": " << expected << "\n" << out;
        // This image decodes, so it must not be named beside the two bad graphics.
        EXPECT_EQ(std::string::npos, out.find("ok.png")) << out;
        // The label has spaces and is used twice, yet it must not be looked up as a string key.
        EXPECT_EQ(std::string::npos, out.find("Plain words")) << out;
        EXPECT_EQ(std::string::npos, out.find("culture en: LB_COLON")) << "only French wants the space\n" << out;
        // The French text has ":" in an address and in a time, and "?" inside a query, none with a
        // plain space before it. A check that looked at the marks alone would report them.
        EXPECT_EQ(std::string::npos, out.find("LB_FINE")) << out;
        EXPECT_EQ(std::string::npos, out.find("TActivateMainSettingState")) << "a shipped plug-in's\n" << out;
    }

    std::string out;
    // The option gives the unknown class a kind, which removes that one fault and leaves the
    // status at 1.
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, "--class", "Mine::Thing=PanelCtrl", dir.File("bad.ar")}, &out))
        << "other faults remain";
    EXPECT_EQ(std::string::npos, out.find("Mine::Thing")) << "a class given on the command line has a generator";
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, "--transition", "Mine::THome", dir.File("bad.ar")}, &out));
    // The run before this one, without the option, still had this transition to report, so the
    // check relies on the output holding the latest run alone.
    EXPECT_EQ(std::string::npos, out.find("Mine::THome")) << "a transition given on the command line is known";
    // An absent pack gives 2, which keeps "could not check" apart from "checked and found
    // problems".
    EXPECT_EQ(2, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File("nothing.ar")}, &out));
    // The kind after "=" must be one the lint knows; an unknown one stops it with 2 although the
    // pack itself can be read.
    EXPECT_EQ(2, kxtest::RunCommand({KX_PACKLINT_PATH, "--class", "X=NoSuchKind", dir.File("bad.ar")}, &out));
}

// Text against what it is drawn on: the control's own skin (its most
// frequent colour), its own back colour, else the nearest ancestor's; and
// against the skins it wears under the pointer.
TEST(PackLintTest, TextContrastComesFromThePacksOwnColoursAndImages)
{
    kxtest::TempDir dir;
    const std::string white = "<Font fore=\"255,255,255,255\"/>";
    // This grey has a relative luminance of about 0.188 and the dark image about 0.008, so the
    // ratio is (0.188 + 0.05) / (0.008 + 0.05), about 4.10, just under the 4.5 limit. White on the
    // same image reaches about 18.
    const std::string grey = "<Font fore=\"120,120,120,255\"/>";
    // Text directly in "page" is measured against dark.png, and text in "inner" against
    // 250,250,250. "GreyOnOwnBlack" sits in "inner" but has its own back colour: 150 grey gives
    // about 7.1:1 on black, where the inherited colour would give about 2.8:1 and fail.
    const kxtest::PackFiles files = {
        {"strings.en/s.txt", "LB_A \"a\"\n"},
        {"strings.fr/s.txt", "LB_A \"a\"\n"},
        {"graphics/dark.png", kxtest::PngBytes(4, 4, 20, 20, 40)},
        {"graphics/light.png", kxtest::PngBytes(4, 4, 230, 230, 200)},
        {"main.xml",
         "<Main><Control class=\"UIKit::PanelCtrl\" name=\"page\"><BackgroundImage>dark.png</BackgroundImage>"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"WhiteOnDark\"><Label>LB_A</Label>" + white + "</Control>"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"GreyOnDark\"><Label>LB_A</Label>" + grey + "</Control>"
         "<Control class=\"UIKit::ButtonCtrl\" name=\"WhiteOnLightSkin\"><Enabled>light.png</Enabled>"
         "<Label>LB_A</Label>" + white + "</Control>"
         "<Control class=\"UIKit::ButtonCtrl\" name=\"WhiteOnLightPressed\"><Enabled>dark.png</Enabled>"
         "<Over>dark.png</Over><Pressed>light.png</Pressed><Label>LB_A</Label>" + white + "</Control>"
         "<Control class=\"UIKit::PanelCtrl\" name=\"inner\"><Color back=\"250,250,250,255\"/>"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"WhiteOnInheritedLight\"><Label>LB_A</Label>" + white +
         "</Control>"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"GreyOnOwnBlack\"><Color back=\"0,0,0,255\"/>"
         "<Label>LB_A</Label><Font fore=\"150,150,150,255\"/></Control>"
         "</Control></Control></Main>"}};
    kxtest::WriteTree(dir.File("contrast.ar"), files);
    std::string out;
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File("contrast.ar")}, &out)) << out;
    // "WhiteOnLightPressed" passes with its enabled and over images and fails with the pressed
    // one, so its message names that state. A skin that fails in the enabled state carries no
    // state name.
    for (const char* expected :
         {"text contrast 4.10:1 below 4.5:1: 120,120,120 on 20,20,40 (main.xml, control \"GreyOnDark\")",
          "text contrast 1.27:1 below 4.5:1: 255,255,255 on 230,230,200 (main.xml, control \"WhiteOnLightSkin\")",
          "text contrast 1.04:1 below 4.5:1: 255,255,255 on 250,250,250 (main.xml, control \"WhiteOnInheritedLight\")",
          "text contrast 1.27:1 below 4.5:1: 255,255,255 on 230,230,200 (Pressed) (main.xml, control "
          "\"WhiteOnLightPressed\")",
          "1 description(s), 4 problem(s)"})
        EXPECT_NE(std::string::npos, out.find(expected)) << expected << "\n" << out;
    // These two pass, one through an inherited background and one through its own; naming either
    // would mean the wrong background was measured.
    for (const char* fine : {"WhiteOnDark\"", "GreyOnOwnBlack"})
        EXPECT_EQ(std::string::npos, out.find(fine)) << fine << "\n" << out;
}

} // namespace

namespace {

// The sample pack with its dashboard description cut in half: the lint
// must fail it, with the reader's log line and its own report both in the
// output, in either pack form.
TEST(PackLintTest, ATruncatedDashboardFails)
{
    kxtest::TempDir dir;
    const std::string pack = dir.File("cut.ar");
    // The target must not exist yet: cp -r would otherwise put the copy inside it, and the paths
    // below would miss the description. A failed copy ends the test here, as nothing after it
    // would mean anything.
    ASSERT_EQ(0, kxtest::RunCommand({"cp", "-r", KX_SAMPLE_FOLDER_PACK, pack}));
    const std::string dashboard = kxtest::ReadFile(pack + "/dashboard.xml");
    // Half of the bytes leaves the XML without its closing tags, so the reader meets a fault after
    // having read some of it.
    kxtest::WriteFile(pack + "/dashboard.xml", dashboard.substr(0, dashboard.size() / 2));
    // Zipped after the cut, so the archive carries the damaged description too.
    kxtest::ZipTree(pack, dir.File("cutzip.ar"));

    for (const char* name : {"cut.ar", "cutzip.ar"}) {
        std::string out;
        // The options give the sample's own classes a kind, so that they are not reported as
        // lacking a generator. Status 1 alone would not tell the cut from some other problem,
        // hence the search for the reader's message below.
        EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, "--class", "UISample::Row=ButtonCtrl", "--class",
                                         "UISample::Screen=Screen", "--class", "UISample::ItemScreen=Screen",
                                         "--class", "UISample::WorkerScreen=Screen", "--class",
                                         "UISample::BoxRow=ButtonCtrl",
                                         dir.File(name)},
                                        &out))
            << out;
        EXPECT_NE(std::string::npos, out.find("logged error: 0 ")) << out;
        EXPECT_NE(std::string::npos, out.find("Malformed description, read up to the fault : dashboard")) << out;
        EXPECT_NE(std::string::npos, out.find(" description(s), ")) << "the report after the log\n" << out;
        // The report must count problems of its own; a logged error above a total of zero would
        // not do.
        EXPECT_EQ(std::string::npos, out.find(" description(s), 0 problem(s)")) << out;
    }
}

} // namespace

#include "UI/toolkit/generators/StandardGenerators.h"

#include <set>
#include <sstream>

namespace {

// The lint knows the classes the application registers generators for,
// under the names descriptions use, and no others.
TEST(PackLintTest, StandardClassesAreTheRegisteredOnes)
{
    std::string out;
    ASSERT_EQ(0, kxtest::RunCommand({KX_PACKLINT_PATH, "--standard-classes"}, &out));
    std::set<std::string> listed;
    std::istringstream lines(out);
    // Reads the output as pairs of words and keeps the first of each. The kind is read only to
    // step over it, and the loop ends when no full pair is left.
    for (std::string name, kind; lines >> name >> kind;)
        listed.insert(name);
    const std::set<std::string> expected = {
        "UIKit::AnimatedCtrl",        "UIKit::ButtonCtrl",         "UIKit::EditTextCtrl",
        "UIKit::ListCtrl",            "UIKit::ListItemCtrl",       "UIKit::PanelCtrl",
        "UIKit::ProgressBarCtrl",     "UIKit::MonthPickerCtrl",    "UIKit::NumericUpDownCtrl",
        "UIKit::StatesBoxCtrl",       "UIKit::StaticTextCtrl",     "UIKit::ToolBar",
        "UIKit::VScrollBar",          "UIKit::VScrollCtrl",        "UIKit::ListItemCtrl_",
        "UIKit::CheckedListItemCtrl_", "UIKit::LabeledListItemCtrl_", "UIKit::SettingPanel",
        "UIKit::SettingRootScreen",   "UIKit::Screen",
        // Read by the application itself for the dashboard's frame.
        "UIKit::FrameCtrl"};
    // Compares whole sets, so a class too many fails as well as one too few. A new standard class
    // has to be added to the set above.
    EXPECT_EQ(expected, listed);

    UIKit::CtrlFactory factory;
    UIKit::RegisterStandardGenerators(factory);
    // With an empty factory the loop below would pass without checking anything.
    ASSERT_FALSE(factory.GetGenerators().empty());
    // Goes one way on purpose: a registered class must be listed, but the list also holds
    // UIKit::FrameCtrl, which the application reads without a generator from here.
    for (const auto& generator : factory.GetGenerators())
        EXPECT_EQ(1u, listed.count(Toolkit::UTF8::ToUTF8(generator.first)))
            << Toolkit::UTF8::ToUTF8(generator.first) << " has a generator the lint does not know";
}

} // namespace

namespace {

// Screens of the common UI plug-in lacking children they look up by name
// (nested at any depth counts); the plug-in's classes need no --class.
TEST(PackLintTest, ReportsScreensLackingTheChildrenTheyLookUp)
{
    kxtest::TempDir dir;
    // "Pin" has three of its children, two of them inside "Box", and lacks two; "Flight" lacks its
    // one; "Sim" has what it needs. That makes three problems. "Area" has no children at all and
    // is not reported.
    const kxtest::PackFiles files = {
        {"strings.en/s.txt", "LB_A \"a\"\n"},
        {"strings.fr/s.txt", "LB_A \"a\"\n"},
        {"comctrls.xml",
         "<Plugin namespace=\"UICommonCtrls\" name=\"comctrls\"><Templates>"
         "<Control class=\"UICommonCtrls::PINCodeScreen\" name=\"Pin\">"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"TitleLabel\"/>"
         "<Control class=\"UIKit::PanelCtrl\" name=\"Box\">"
         "<Control class=\"UIKit::EditTextCtrl\" name=\"PIN\"/>"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"PINLabel\"/></Control>"
         "</Control>"
         "<Control class=\"UICommonCtrls::FlightModeScreen\" name=\"Flight\"/>"
         "<Control class=\"UICommonCtrls::SimInitError\" name=\"Sim\">"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"DeviceName\"/>"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"StaticTextCtrl\"/></Control>"
         "<Control class=\"UICommonCtrls::DeviceCtrl\" name=\"Area\"/>"
         "</Templates></Plugin>"}};
    kxtest::WriteTree(dir.File("screens.ar"), files);

    std::string out;
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File("screens.ar")}, &out)) << out;
    for (const char* expected :
         {"required child missing: \"DeviceLabel\" in UICommonCtrls::PINCodeScreen (comctrls.xml, control \"Pin\")",
          "required child missing: \"InformationLabel\" in UICommonCtrls::PINCodeScreen",
          "required child missing: \"DeviceName\" in UICommonCtrls::FlightModeScreen", "1 description(s), 3 problem(s)"})
        EXPECT_NE(std::string::npos, out.find(expected)) << expected << "\n" << out;
    // No --class option was given, so a report about generators would mean the plug-in's classes
    // were not known to the lint.
    EXPECT_EQ(std::string::npos, out.find("without generator")) << out;
    EXPECT_EQ(std::string::npos, out.find("SimInitError")) << out;
}

// A list scrolls only through a "VScrollCtrl" holding a "VScrollBar"
// (nested at any depth below the list): one without them, or with an area
// of no bar, is refused by file and control; a class of the list kind given
// on the command line counts as a list.
TEST(PackLintTest, ListsWithoutAScrollAreaAreRefused)
{
    kxtest::TempDir dir;
    // One bar shared by two lists: under "WrongName" its scroll area has the wrong name, under
    // "Scrolls" the bar is one panel deeper than the area. The first must fail and the second
    // pass.
    const std::string bar = "<Control class=\"UIKit::VScrollBar\" name=\"VScrollBar\"/>";
    const kxtest::PackFiles files = {
        {"strings.en/s.txt", "LB_A \"a\"\n"},
        {"strings.fr/s.txt", "LB_A \"a\"\n"},
        {"lists.xml",
         "<Main><Control class=\"UIKit::PanelCtrl\" name=\"page\">"
         "<Control class=\"UIKit::ListCtrl\" name=\"Bare\"/>"
         "<Control class=\"UIKit::ListCtrl\" name=\"NoBar\">"
         "<Control class=\"UIKit::VScrollCtrl\" name=\"VScrollCtrl\"/></Control>"
         "<Control class=\"UIKit::ListCtrl\" name=\"WrongName\">"
         "<Control class=\"UIKit::VScrollCtrl\" name=\"Scroll\">" + bar + "</Control></Control>"
         "<Control class=\"Mine::List\" name=\"Own\"/>"
         "<Control class=\"UIKit::ListCtrl\" name=\"Scrolls\">"
         "<Control class=\"UIKit::VScrollCtrl\" name=\"VScrollCtrl\">"
         "<Control class=\"UIKit::PanelCtrl\" name=\"Track\">" + bar + "</Control></Control></Control>"
         "</Control></Main>"}};
    kxtest::WriteTree(dir.File("lists.ar"), files);

    std::string out;
    // Naming the kind is what makes "Own" subject to the list rule; it has no children and must
    // fail like "Bare".
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, "--class", "Mine::List=ListCtrl", dir.File("lists.ar")}, &out))
        << out;
    // The four lists fail for different reasons (no area, no bar, an area of another name, a class
    // given by option) but get the same message, so one pattern with the name put in serves them
    // all.
    for (const char* name : {"Bare", "NoBar", "WrongName", "Own"})
        EXPECT_NE(std::string::npos,
                  out.find(std::string("list without a way to scroll: no \"VScrollCtrl\" child holding a "
                                       "\"VScrollBar\" (lists.xml, control \"") +
                           name + "\")"))
            << name << "\n" << out;
    // Searches with the word before the name, as reports write it, since the bare word could match
    // other text.
    EXPECT_EQ(std::string::npos, out.find("control \"Scrolls\"")) << out;
    // Four lists and nothing else: the scroll areas and bars themselves add no problems.
    EXPECT_NE(std::string::npos, out.find("1 description(s), 4 problem(s)")) << out;
}

} // namespace

namespace {

// With --titles, screens and settings pages without a title are listed: a
// "TitleLabel" counts (the code fills it), "Title" and "ListTitle" only
// with a label, at any depth; the settings root screen shows its pages.
TEST(PackLintTest, TitlesListsScreensAndPagesWithoutOne)
{
    kxtest::TempDir dir;
    // Ends inside the open name attribute; each use below supplies the name, closes the quote and
    // finishes the element.
    const std::string text = "<Control class=\"UIKit::StaticTextCtrl\" name=\"";
    // "Filled", "Deep" and "List" have titles. "EmptyTitle" has a "Title" whose label is empty,
    // which counts as none, and the text in "Bare" has a name that is no title. "Flight" has the
    // "DeviceName" child its class looks up, so the title is its only fault. "NoScreen" is a plain
    // panel and needs no title.
    const kxtest::PackFiles files = {
        {"strings.en/s.txt", "LB_A \"a\"\n"},
        {"strings.fr/s.txt", "LB_A \"a\"\n"},
        {"main.xml",
         "<Main><Templates>"
         "<Control class=\"UIKit::Screen\" name=\"Filled\">" + text + "TitleLabel\"/></Control>"
         "<Control class=\"UIKit::Screen\" name=\"Deep\"><Control class=\"UIKit::PanelCtrl\" name=\"P\">" + text +
             "Title\"><Label>LB_A</Label></Control></Control></Control>"
         "<Control class=\"UIKit::Screen\" name=\"List\">" + text + "ListTitle\"><Label>LB_A</Label></Control></Control>"
         "<Control class=\"UIKit::Screen\" name=\"EmptyTitle\">" + text + "Title\"><Label></Label></Control></Control>"
         "<Control class=\"UIKit::Screen\" name=\"Bare\">" + text + "Other\"><Label>LB_A</Label></Control></Control>"
         "<Control class=\"UICommonCtrls::FlightModeScreen\" name=\"Flight\">" + text + "DeviceName\"/></Control>"
         "<Control class=\"UIKit::SettingRootScreen\" name=\"Root\"/>"
         "<Control class=\"UIKit::SettingPanel\" name=\"Page\"/>"
         "<Control class=\"UIKit::PanelCtrl\" name=\"NoScreen\"/>"
         "</Templates></Main>"}};
    kxtest::WriteTree(dir.File("titles.ar"), files);

    std::string out;
    // The same pack passes without the option, which shows that it has no other fault and that the
    // four problems below come from the title check.
    EXPECT_EQ(0, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File("titles.ar")}, &out)) << "only when asked\n" << out;
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, "--titles", dir.File("titles.ar")}, &out)) << out;
    for (const char* expected :
         {"screen without a title: UIKit::Screen (main.xml, control \"EmptyTitle\")",
          "screen without a title: UIKit::Screen (main.xml, control \"Bare\")",
          "screen without a title: UICommonCtrls::FlightModeScreen (main.xml, control \"Flight\")",
          "screen without a title: UIKit::SettingPanel (main.xml, control \"Page\")", "1 description(s), 4 problem(s)"})
        EXPECT_NE(std::string::npos, out.find(expected)) << expected << "\n" << out;
}

} // namespace

namespace {

// A screen's controls stand inside the dashboard's body, counted from the
// screen's place and each parent's corner; a control partly out is listed
// once (not its children), a row template is laid out by its list.
TEST(PackLintTest, ControlsOfAScreenOutsideTheBodyAreListed)
{
    kxtest::TempDir dir;
    // Ends inside the open name attribute, like the name pieces joined to it below, which close
    // the quote and add the bounds.
    const std::string button = "<Control class=\"UIKit::ButtonCtrl\" name=\"";
    // Places are counted within the 400x250 body. "Whole" starts at 24 and is 226 high, so it ends
    // exactly at 250 and fits; its button ends at 24 + 200 + 24 = 248. "Deep" starts at 0 + 196 +
    // 40 = 236 and ends at 260, which is 10 too low, while "Cancel" in the same bar ends at 224.
    // "Wide" is one pixel too wide. The 400-high "Row" is a template, and "Sized" has no bounds;
    // neither is reported.
    const kxtest::PackFiles files = {
        {"strings.en/s.txt", "LB_A \"a\"\n"},
        {"strings.fr/s.txt", "LB_A \"a\"\n"},
        {"dashboard.xml",
         "<Dashboard><Control class=\"UIKit::FrameCtrl\" name=\"Frame\" bounds=\"0,0,400,300\">"
         "<Control class=\"UIKit::PanelCtrl\" name=\"Body\" bounds=\"0,24,400,250\" id=\"ID_CTRLPLACEHOLDER\"/>"
         "</Control></Dashboard>"},
        {"screens.xml",
         "<Main><Templates>"
         "<Control class=\"UIKit::Screen\" name=\"Whole\" bounds=\"0,24,400,226\">" + button +
             "Ok\" bounds=\"300,200,90,24\"/></Control>"
         "<Control class=\"UIKit::Screen\" name=\"Low\" bounds=\"0,0,400,250\">"
         "<Control class=\"UIKit::PanelCtrl\" name=\"Bar\" bounds=\"0,196,400,30\">" + button +
             "Cancel\" bounds=\"300,4,90,24\"/>" + button + "Deep\" bounds=\"300,40,90,24\"/></Control>"
         "<Template class=\"UIKit::ButtonCtrl\" name=\"Row\" bounds=\"0,0,400,400\"/>" + button +
             "Sized\"/></Control>"
         "<Control class=\"UIKit::Screen\" name=\"Wide\" bounds=\"0,0,401,20\"/>"
         "</Templates></Main>"}};
    kxtest::WriteTree(dir.File("body.ar"), files);

    std::string out;
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File("body.ar")}, &out)) << out;
    // The path in quotes runs from the screen down to the control, and the place is the summed
    // one, not the 300,40 written in the description.
    for (const char* expected :
         {"control outside the body 400x250: \"Low/Bar/Deep\" at 300,236 sized 90x24 (screens.xml)",
          "control outside the body 400x250: \"Wide\" at 0,0 sized 401x20 (screens.xml)",
          "2 description(s), 2 problem(s)"})
        EXPECT_NE(std::string::npos, out.find(expected)) << expected << "\n" << out;

    // Without a body (a plug-in's own pack) there is nothing to hold them.
    kxtest::WriteFile(dir.File("body.ar/dashboard.xml"), "<Dashboard/>");
    // The screens are unchanged, so the same controls that failed above now pass because there is
    // no body to measure them against.
    EXPECT_EQ(0, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File("body.ar")}, &out)) << out;
}

} // namespace

namespace {

// Asked to, the lint lists the keys the program asks for that a culture
// lacks: a problem for a key every pack has had, a warning for a newer key
// with a stand-in, which leaves the exit status alone.
TEST(PackLintTest, ProgramTextsAPackLacksAreListedWhenAsked)
{
    kxtest::TempDir dir;
    // Writes a strings file with every key the program asks for except those in "left". Taking the
    // keys from the program's own list keeps this pack complete when a key is added there.
    const auto strings = [](const std::set<std::string>& left) {
        std::string text;
        // The text is the same "t" for each key, as the checks here look at which keys exist and
        // not at what they say.
        for (const TString<char>& key : UIKit::ProgramTextKeys())
            if (!left.count(key.c_str()))
                text += std::string(key.c_str()) + " \"t\"\n";
        return text;
    };
    // Made before LB_OPEN_FAILED, and without LB_ERROR.
    kxtest::WriteTree(dir.File("older.ar"), {{"strings.en/s.txt", strings({"LB_ERROR", "LB_OPEN_FAILED"})},
                                             {"strings.fr/s.txt", strings({"LB_ERROR", "LB_OPEN_FAILED"})},
                                             {"main.xml", "<Main/>"}});

    std::string out;
    // Both keys are absent from both cultures, yet the pack passes as long as the option is not
    // given.
    EXPECT_EQ(0, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File("older.ar")}, &out)) << "only when asked\n" << out;
    EXPECT_EQ(std::string::npos, out.find("LB_ERROR")) << out;
    // Two keys in two cultures give four lines: LB_ERROR counts as two problems and sets the
    // status, LB_OPEN_FAILED as two warnings.
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, "--program-texts", dir.File("older.ar")}, &out)) << out;
    for (const char* expected :
         {"string key the program asks for missing from culture en: LB_ERROR\n",
          "\nwarning: string key the program asks for missing from culture en: LB_OPEN_FAILED (the program shows "
          "\"The page could not be opened: the desktop's opener (xdg-open) reported an error.\" in its place; the "
          "pack still works)\n",
          "\nstring key the program asks for missing from culture fr: LB_ERROR\n",
          "\nwarning: string key the program asks for missing from culture fr: LB_OPEN_FAILED (",
          "1 description(s), 2 problem(s)", "2 warning(s)"})
        EXPECT_NE(std::string::npos, out.find(expected)) << expected << "\n" << out;

    // With the older key back, the newer one's absence alone passes.
    for (const char* culture : {"en", "fr"})
        kxtest::WriteFile(dir.File("older.ar/strings.") + culture + "/s.txt", strings({"LB_OPEN_FAILED"}));
    // LB_OPEN_FAILED is still absent from both cultures, so the warnings remain while the status
    // drops to 0.
    EXPECT_EQ(0, kxtest::RunCommand({KX_PACKLINT_PATH, "--program-texts", dir.File("older.ar")}, &out)) << out;
    EXPECT_NE(std::string::npos, out.find("warning: string key the program asks for missing from culture en: "
                                          "LB_OPEN_FAILED"))
        << out;
}

} // namespace
