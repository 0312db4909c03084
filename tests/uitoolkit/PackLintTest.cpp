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
