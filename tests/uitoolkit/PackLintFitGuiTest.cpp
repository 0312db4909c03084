// kx_packlint --fit: every label in every culture of a pack against its
// control's room, measured by the windowing toolkit on the test display.
#include "support/WxGui.h"
#include "uitoolkit/PackFixture.h"

namespace {

class PackLintFitGuiTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(kxtest::GuiSession::Get().Ok()) << kxtest::GuiSession::Get().Why(); }
};

// The shipped pack, and the tests' pack (the shipped one with the tests'
// descriptions and strings over it) as a folder and as an archive: every
// text fits in English and French.
TEST_F(PackLintFitGuiTest, ShippedAndTestPacksFit)
{
    std::string out;
    EXPECT_EQ(0, kxtest::RunCommand({KX_PACKLINT_PATH, "--fit", KX_SHIPPED_FOLDER_PACK}, &out)) << out;
    for (const char* pack : {KX_SAMPLE_FOLDER_PACK, KX_SAMPLE_ZIP_PACK}) {
        EXPECT_EQ(0, kxtest::RunCommand({KX_PACKLINT_PATH, "--fit", "--class", "UISample::Row=ButtonCtrl", "--class",
                                         "UISample::Screen=Screen", "--class", "UISample::Sequence=SequencedImagesCtrl",
                                         "--class", "UISample::Values=WritableDataButtonCtrl", "--class",
                                         "UISample::ItemScreen=Screen", "--class", "UISample::WorkerScreen=Screen",
                                         "--class", "UISample::BoxRow=ButtonCtrl", "--class",
                                         "UISample::PopupContent=PanelCtrl", "--transition", "UISample::TList",
                                         "--transition", "UISample::TItem", "--transition", "Main::THome",
                                         "--transition", "Main::TSettings", "--transition", "Main::TDetail", pack},
                                        &out))
            << pack << "\n" << out;
    }
}

// A button whose French label is far longer than its English one, a text
// whose two lines are taller than its control and padding that leaves a
// label less room than its bounds: each reported for its culture only.
TEST_F(PackLintFitGuiTest, ALongTranslationFails)
{
    kxtest::TempDir dir;
    const std::string font = "<Font name=\"DejaVu Sans\" ptsize=\"9\" fore=\"255,255,255,255\"/>";
    const kxtest::PackFiles files = {
        {"strings.en/s.txt", "LB_GO \"Go\"\nLB_TWO \"One line\"\nLB_PAD \"Wide\"\n"},
        {"strings.fr/s.txt",
         "LB_GO \"Lancer la connexion maintenant\"\nLB_TWO \"Deux\\nlignes\"\nLB_PAD \"Wide\"\n"},
        {"main.xml",
         "<Main><Control class=\"UIKit::PanelCtrl\" name=\"page\" bounds=\"0,0,300,200\">"
         "<Control class=\"UIKit::ButtonCtrl\" name=\"Go\" bounds=\"0,0,60,20\"><Label>LB_GO</Label>" + font +
         "</Control>"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"Two\" bounds=\"0,30,200,18\"><Label>LB_TWO</Label>" + font +
         "</Control>"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"Pad\" bounds=\"0,60,40,18\" padding=\"0,20,10,0\">"
         "<Label>LB_PAD</Label>" + font + "</Control>"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"Roomy\" bounds=\"0,90,280,18\"><Label>LB_GO</Label>" + font +
         "</Control>"
         "</Control></Main>"}};
    kxtest::WriteTree(dir.File("long.ar"), files);
    std::string out;
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, "--fit", dir.File("long.ar")}, &out)) << out;
    for (const char* expected :
         {"text does not fit in culture fr: LB_GO \"Lancer la connexion maintenant\" needs ",
          "has 56x20 (main.xml, control \"Go\")", "text does not fit in culture fr: LB_TWO",
          "has 196x16 (main.xml, control \"Two\")", "text does not fit in culture en: LB_PAD",
          "text does not fit in culture fr: LB_PAD", "has 6x18 (main.xml, control \"Pad\")",
          "1 description(s), 4 problem(s)"})
        EXPECT_NE(std::string::npos, out.find(expected)) << expected << "\n" << out;
    EXPECT_EQ(std::string::npos, out.find("culture en: LB_GO")) << out;
    EXPECT_EQ(std::string::npos, out.find("culture en: LB_TWO")) << out;
    EXPECT_EQ(std::string::npos, out.find("Roomy")) << out;

    EXPECT_EQ(0, kxtest::RunCommand({KX_PACKLINT_PATH, dir.File("long.ar")}, &out)) << "only with --fit\n" << out;
}

// Labels that a control draws cut although their text is narrower than the
// control: a button without a padding fits its label 2 pixels inside each
// edge (the French "Supprimer" of a 44-pixel button at 7 points, which its
// English "Delete" is not), and a list row fits its own label while it is
// still 0 pixels wide, in every culture. A row with a padding fits it to
// its description's width, and a text control of the row wraps its own.
TEST_F(PackLintFitGuiTest, ALabelDrawnCutInItsControlIsRefused)
{
    kxtest::TempDir dir;
    const std::string font = "<Font name=\"DejaVu Sans\" ptsize=\"7\" fore=\"255,255,255,255\"/>";
    const std::string row = "<Font name=\"DejaVu Sans\" ptsize=\"8\" fore=\"255,255,255,255\"/>";
    const kxtest::PackFiles files = {
        {"strings.en/s.txt", "LB_DEL \"Delete\"\nLB_INFO \"Warn when a limit is passed.\"\n"},
        {"strings.fr/s.txt", "LB_DEL \"Supprimer\"\nLB_INFO \"Avertir au-del\xc3\xa0 d'une limite.\"\n"},
        {"main.xml",
         "<Main><Control class=\"UIKit::PanelCtrl\" name=\"page\" bounds=\"0,0,300,200\">"
         "<Control class=\"UIKit::ButtonCtrl\" name=\"Delete\" bounds=\"0,0,44,20\"><Label>LB_DEL</Label>" +
             font + "</Control>"
         "<Control class=\"UIKit::ButtonCtrl\" name=\"Padded\" bounds=\"0,30,44,20\" padding=\"2,1,1,2\">"
         "<Label>LB_DEL</Label>" + font + "</Control>"
         "</Control>"
         "<Templates>"
         "<Control class=\"UIKit::ListItemCtrl_\" name=\"Row\" bounds=\"0,0,280,20\"><Label>LB_INFO</Label>" + row +
             "</Control>"
         "<Control class=\"UIKit::ListItemCtrl_\" name=\"PaddedRow\" bounds=\"0,0,280,20\" padding=\"2,6,6,2\">"
         "<Label>LB_INFO</Label>" + row + "</Control>"
         "<Control class=\"UIKit::ListItemCtrl_\" name=\"TextRow\" bounds=\"0,0,280,20\">"
         "<Control class=\"UIKit::StaticTextCtrl\" name=\"Text\" bounds=\"0,0,280,20\"><Label>LB_INFO</Label>" +
             row + "</Control></Control>"
         "</Templates></Main>"}};
    kxtest::WriteTree(dir.File("cut.ar"), files);
    std::string out;
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, "--fit", dir.File("cut.ar")}, &out)) << out;
    for (const char* expected :
         {"text does not fit in culture fr: LB_DEL \"Supprimer\" needs ", "has 40x20 (main.xml, control \"Delete\")",
          "text does not fit in culture en: LB_INFO \"Warn when a limit is passed.\"",
          "text does not fit in culture fr: LB_INFO \"Avertir au-del\xc3\xa0 d'une limite.\"",
          "(main.xml, control \"Row\"; a list row's own label is fitted before the row has a width",
          "1 description(s), 3 problem(s)"})
        EXPECT_NE(std::string::npos, out.find(expected)) << expected << "\n" << out;
    for (const char* absent : {"culture en: LB_DEL", "\"Padded\"", "\"PaddedRow\"", "\"TextRow\"", "\"Text\""})
        EXPECT_EQ(std::string::npos, out.find(absent)) << absent << "\n" << out;
}

// A state box wraps its label in its whole width but draws it after its
// state image and margins, so a text narrower than the box is still cut
// at its right edge ("Chaque semaine" of a 92-pixel box at 8 points, its
// image 8 wide with margins of 2), or under an image on the right. The
// same box 104 wide fits both cultures; a two-line text fits a box tall
// enough for it.
TEST_F(PackLintFitGuiTest, AStateBoxLabelCutBesideItsImageIsRefused)
{
    kxtest::TempDir dir;
    const std::string font = "<Font name=\"DejaVu Sans\" ptsize=\"8\" fore=\"255,255,255,255\"/>";
    const auto box = [&font](const std::string& name, const std::string& bounds, const std::string& key,
                             const std::string& placement) {
        return "<Control class=\"UIKit::StatesBoxCtrl\" name=\"" + name + "\" bounds=\"" + bounds + "\"><Label>" +
               key + "</Label>" + font + "<StateImage size=\"8,8\" margin=\"2,4,2,4\" placement=\"" + placement +
               "\"/></Control>";
    };
    const kxtest::PackFiles files = {
        {"strings.en/s.txt", "LB_WEEK \"Every week\"\nLB_TWO \"Every\\nweek\"\n"},
        {"strings.fr/s.txt", "LB_WEEK \"Chaque semaine\"\nLB_TWO \"Chaque\\nsemaine\"\n"},
        {"main.xml", "<Main><Control class=\"UIKit::PanelCtrl\" name=\"page\" bounds=\"0,0,300,200\">" +
                         box("Week", "0,0,92,16", "LB_WEEK", "MiddleLeft") +
                         box("WideWeek", "0,20,104,16", "LB_WEEK", "MiddleLeft") +
                         box("RightWeek", "0,40,92,16", "LB_WEEK", "MiddleRight") +
                         box("TallWeek", "0,60,92,32", "LB_TWO", "MiddleLeft") + "</Control></Main>"}};
    kxtest::WriteTree(dir.File("box.ar"), files);
    std::string out;
    EXPECT_EQ(1, kxtest::RunCommand({KX_PACKLINT_PATH, "--fit", dir.File("box.ar")}, &out)) << out;
    for (const char* expected :
         {"text does not fit in culture fr: LB_WEEK \"Chaque semaine\" needs ",
          "has 80x16 beside its state image (main.xml, control \"Week\")",
          "has 80x16 beside its state image (main.xml, control \"RightWeek\")", "1 description(s), 2 problem(s)"})
        EXPECT_NE(std::string::npos, out.find(expected)) << expected << "\n" << out;
    for (const char* absent : {"culture en:", "\"WideWeek\"", "\"TallWeek\""})
        EXPECT_EQ(std::string::npos, out.find(absent)) << absent << "\n" << out;
}

} // namespace
