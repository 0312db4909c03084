// The pack lint on a pack with one fault of every kind it reports.
#include "uitoolkit/PackFixture.h"

namespace {

TEST(PackLintTest, ListsEveryKindOfFault)
{
    kxtest::TempDir dir;
    const kxtest::PackFiles files = {
        {"strings.en/s.txt", "LB_A \"a\"\nLB_ONLY_EN \"x\"\n"},
        {"strings.fr/s.txt", "LB_A \"a\"\n"},
        {"graphics/ok.png", kxtest::PngBytes(4, 4)},
        {"graphics/bad.png", "not a png"},
        {"main.xml",
         "<Main><Control class=\"UIKit::PanelCtrl\" name=\"p\" id=\"8020\">"
         "<BackgroundImage>ok.png</BackgroundImage><Disabled>missing.png</Disabled><Selected>bad.png</Selected>"
         "<Control class=\"Mine::Thing\" name=\"t\"/>"
         "<Control class=\"UIKit::StaticTextCtrl\" id=\"ID_OK\"><Label>LB_NOWHERE</Label></Control>"
         "<Control class=\"UIKit::StaticTextCtrl\"><Label>Plain words are no key</Label></Control>"
         "</Control></Main>"}};
    kxtest::WriteTree(dir.File("bad.ar"), files);
    kxtest::ZipTree(dir.File("bad.ar"), dir.File("zipped.ar"));

    for (const char* pack : {"bad.ar", "zipped.ar"}) {
        std::string out;
        EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File(pack)}, &out)) << out;
        for (const char* expected :
             {"string key missing from culture fr: LB_ONLY_EN", "string key missing from culture en: LB_NOWHERE",
              "string key missing from culture fr: LB_NOWHERE (used in main.xml)",
              "graphic missing or not decodable: \"missing.png\"", "graphic missing or not decodable: \"bad.png\"",
              "control class without generator: \"Mine::Thing\"", "identifier reads -1: \"8020\"",
              "1 description(s), 7 problem(s)"})
            EXPECT_NE(std::string::npos, out.find(expected)) << pack << ": " << expected << "\n" << out;
        EXPECT_EQ(std::string::npos, out.find("ok.png")) << out;
        EXPECT_EQ(std::string::npos, out.find("Plain words")) << out;
    }

    std::string out;
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, "--class", "Mine::Thing=PanelCtrl", dir.File("bad.ar")}, &out))
        << "other faults remain";
    EXPECT_EQ(std::string::npos, out.find("Mine::Thing")) << "a class given on the command line has a generator";
    EXPECT_EQ(2, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File("nothing.ar")}, &out));
    EXPECT_EQ(2, kxtest::RunCommand({KX_PACKLINT_PATH, "--class", "X=NoSuchKind", dir.File("bad.ar")}, &out));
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
    ASSERT_EQ(0, kxtest::RunCommand({"cp", "-r", KX_SAMPLE_FOLDER_PACK, pack}));
    const std::string dashboard = kxtest::ReadFile(pack + "/dashboard.xml");
    kxtest::WriteFile(pack + "/dashboard.xml", dashboard.substr(0, dashboard.size() / 2));
    kxtest::ZipTree(pack, dir.File("cutzip.ar"));

    for (const char* name : {"cut.ar", "cutzip.ar"}) {
        std::string out;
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
        EXPECT_EQ(std::string::npos, out.find(" description(s), 0 problem(s)")) << out;
    }
}

} // namespace

#include "UI/toolkit/factory/StandardGenerators.h"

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
    EXPECT_EQ(expected, listed);

    UIKit::CtrlFactory factory;
    UIKit::RegisterStandardGenerators(factory);
    ASSERT_FALSE(factory.GetGenerators().empty());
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
    EXPECT_EQ(std::string::npos, out.find("without generator")) << out;
    EXPECT_EQ(std::string::npos, out.find("SimInitError")) << out;
}

} // namespace
