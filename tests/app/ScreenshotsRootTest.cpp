// scripts/screenshots as the README's pictures are made: the staged program
// on the script's own Xvfb, with and without the scripted modem, in English
// and French. Every picture is a whole dashboard with real drawing in it,
// each culture's differs from the other's, and the screens differ from the
// dashboard; the conversations are shown scrolled to their last one. Skipped where no private mount namespace can be made (the
// launcher says so and the script exits 2).
#include "app/ProgramFixture.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WxInit.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <set>
#include <string>

namespace kxtest {
namespace {

const char* const c_aPictures[] = {"dashboard-nomodem", "dashboard", "pin", "connect", "sms", "contacts"};
const int c_nPictures = sizeof(c_aPictures) / sizeof(c_aPictures[0]);
const int c_nSmsPicture = 4;
const char* const c_aCultures[] = {"en", "fr"};
// More than a few flat fills: text, marks and skins drawn.
const size_t c_nFewColours = 16;

size_t Colours(const wxImage& image)
{
    std::set<unsigned long> colours;
    const unsigned char* rgb = image.GetData();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels; ++i)
        colours.insert((static_cast<unsigned long>(rgb[3 * i]) << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2]);
    return colours.size();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

TEST(ScreenshotsRootTest, EveryPictureInBothCultures)
{
    if (!KX_STAGE_RUNS)
        GTEST_SKIP() << "the build installs for " << KX_INSTALL_PREFIX_OF_BUILD << ", not its staged tree";
    WxScope wx;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    TempDir home, tmp, out;
    ChildProcess run;
    ASSERT_TRUE(run.Start({"bash", std::string(KX_SOURCE_TREE) + "/scripts/screenshots", out.File("images")},
                          {{"DISPLAY", ""},
                           {"KX_BUILD_DIR", KX_BUILD_TREE},
                           {"KX_RUN_SETUP", "0"},
                           {"HOME", home.Path()},
                           {"TMPDIR", tmp.Path()}},
                          out.File("run.txt")));
    const int code = run.WaitExitCode(kxtest::Patient(std::chrono::milliseconds(400000)));
    const std::string output = ReadFile(out.File("run.txt"));
    if (code == 2 && output.find("no private mount namespace here") != std::string::npos)
        GTEST_SKIP() << output;
    ASSERT_EQ(0, code) << output;

    wxImage dashboard[2];
    for (int c = 0; c < 2; ++c) {
        wxImage pictures[c_nPictures];
        for (int p = 0; p < c_nPictures; ++p) {
            const std::string name = std::string(c_aPictures[p]) + "-" + c_aCultures[c] + ".png";
            wxImage& image = pictures[p];
            ASSERT_TRUE(image.LoadFile(out.File("images/" + name), wxBITMAP_TYPE_PNG)) << name << "\n" << output;
            EXPECT_GT(Colours(image), c_nFewColours) << name;
            EXPECT_GE(image.GetWidth(), 400) << name << ": the whole dashboard";
            EXPECT_GE(image.GetHeight(), 324) << name << ": the whole dashboard";
        }
        for (int p = 0; p < c_nPictures; ++p) {
            if (p == 1)
                continue;
            EXPECT_FALSE(SamePixels(pictures[1], pictures[p])) << c_aPictures[p] << " looks like the dashboard";
        }
        dashboard[c] = pictures[1];
        // The conversations' scroll bar (sms.xml: its track from (384,88)
        // of the window, 164 high) with its thumb at the bottom, not at
        // the top.
        const wxImage& sms = pictures[c_nSmsPicture];
        if (sms.GetWidth() >= 400 && sms.GetHeight() >= 324) {
            const wxColour thumb(180, 180, 190);
            EXPECT_TRUE(SameColour(wxColour(sms.GetRed(390, 245), sms.GetGreen(390, 245), sms.GetBlue(390, 245)),
                                   thumb, 4))
                << "the conversations are not scrolled to their last one";
            EXPECT_FALSE(SameColour(wxColour(sms.GetRed(390, 92), sms.GetGreen(390, 92), sms.GetBlue(390, 92)),
                                    thumb, 4))
                << "the conversations' thumb reaches the top";
        }
    }
    EXPECT_FALSE(SamePixels(dashboard[0], dashboard[1])) << "the French dashboard is the English one";
}

} // namespace
} // namespace kxtest
