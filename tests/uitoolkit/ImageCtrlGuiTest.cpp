// The nine-slice image and the appearance's cache of rendered skins.
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ImageCtrl.h"
#include "support/LogCapture.h"
#include "support/WxGui.h"
#include "uitoolkit/DescriptorFixture.h"

namespace {

using namespace UIKit;

// A picture whose pixel (x, y) has red x, green y and blue 7.
wxImage Ramp(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y), 7);
    return image;
}

// The "BackgroundImage" reference of a control's text.
ImageDescriptorPtr Reference(const std::string& text)
{
    kxtest::Xml xml(text);
    EXPECT_TRUE(xml.Loaded());
    return ImageDescriptorPtr(new ImageDescriptor("BackgroundImage", xml.Root()));
}

bool SamePixel(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by)
{
    return a.GetRed(ax, ay) == b.GetRed(bx, by) && a.GetGreen(ax, ay) == b.GetGreen(bx, by) &&
           a.GetBlue(ax, ay) == b.GetBlue(bx, by);
}

TEST(ImageCtrlGuiTest, NineSlice)
{
    KX_REQUIRE_GUI();
    const wxImage source = Ramp(40, 40);
    // Margins top, left, right, bottom.
    ImageCtrl image(source, wxSize(100, 20), 10, 10, 10, 10);
    const wxImage& out = image.GetPicture();
    ASSERT_EQ(wxSize(100, 21), out.GetSize()) << "the height is raised to the margins plus one";
    EXPECT_EQ(wxSize(100, 21), image.GetBitmap().GetSize());
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_TRUE(SamePixel(out, x, y, source, x, y)) << "top-left " << x << "," << y;
            EXPECT_TRUE(SamePixel(out, 90 + x, y, source, 30 + x, y)) << "top-right " << x << "," << y;
            EXPECT_TRUE(SamePixel(out, x, 11 + y, source, x, 30 + y)) << "bottom-left " << x << "," << y;
            EXPECT_TRUE(SamePixel(out, 90 + x, 11 + y, source, 30 + x, 30 + y)) << "bottom-right";
        }
    }
    // Edges stretched one way: the top edge keeps its rows.
    EXPECT_EQ(3, out.GetGreen(50, 3));
    EXPECT_EQ(3, out.GetRed(3, 10)) << "the left edge keeps its columns";

    // Resizes start from the rendering; the corners stay.
    image.Resize(wxSize(60, 60));
    EXPECT_EQ(wxSize(60, 60), image.GetPicture().GetSize());
    EXPECT_TRUE(SamePixel(image.GetPicture(), 59, 59, source, 39, 39));
}

TEST(ImageCtrlGuiTest, WholeScalingAndTheOwnSize)
{
    KX_REQUIRE_GUI();
    const wxImage source = Ramp(40, 40);
    ImageCtrl same(source, wxSize(40, 40), 10, 10, 10, 10);
    EXPECT_TRUE(SamePixel(same.GetBitmap().ConvertToImage(), 25, 17, source, 25, 17)) << "unscaled";

    const struct
    {
        const char* name;
        unsigned int top, left, right, bottom;
    } rows[] = {{"no margins", 0, 0, 0, 0},
                {"wider margins than the picture", 5, 25, 25, 5},
                {"no middle column", 5, 20, 20, 5},
                {"no middle row", 20, 5, 5, 20}};
    for (const auto& row : rows) {
        ImageCtrl image(source, wxSize(80, 10), row.top, row.left, row.right, row.bottom);
        EXPECT_EQ(wxSize(80, 10), image.GetBitmap().GetSize()) << row.name;
        EXPECT_EQ(wxSize(40, 40), image.GetPicture().GetSize()) << row.name << ": the picture stays";
    }

    ImageCtrl empty(source, wxSize(0, 10), 1, 1, 1, 1);
    EXPECT_FALSE(empty.GetBitmap().IsOk()) << "nothing for an empty size";
    ImageCtrl none(wxImage(), wxSize(10, 10), 1, 1, 1, 1);
    EXPECT_FALSE(none.GetBitmap().IsOk());
}

TEST(ImageCtrlGuiTest, BlitImageClipsAndCarriesAlpha)
{
    KX_REQUIRE_GUI();
    wxImage source = Ramp(10, 10);
    source.InitAlpha();
    source.GetAlpha()[0] = 17;
    wxImage target(6, 6, true);
    ImageCtrl::BlitImage(source, 0, 0, -1, -1, target, 2, 3, false);
    ASSERT_TRUE(target.HasAlpha()) << "the target takes the source's alpha";
    EXPECT_EQ(17, target.GetAlpha(2, 3));
    EXPECT_EQ(0, target.GetRed(2, 3));
    EXPECT_EQ(3, target.GetRed(5, 5)) << "clipped to the target";
    EXPECT_EQ(2, target.GetGreen(5, 5));

    wxImage opaque = Ramp(4, 4);
    wxImage withAlpha(4, 4, true);
    withAlpha.InitAlpha();
    std::fill(withAlpha.GetAlpha(), withAlpha.GetAlpha() + 16, 0);
    ImageCtrl::BlitImage(opaque, 1, 1, 10, 10, withAlpha, 0, 0, false);
    EXPECT_EQ(255, withAlpha.GetAlpha(0, 0)) << "copied pixels of a source without alpha are opaque";
    EXPECT_EQ(1, withAlpha.GetRed(0, 0));
    EXPECT_EQ(0, withAlpha.GetAlpha(3, 3)) << "the clipped area: 3 by 3 copied";

    wxImage masked = Ramp(2, 2);
    masked.SetMaskColour(1, 2, 3);
    wxImage plain(2, 2, true);
    ImageCtrl::BlitImage(masked, plain, 0, 0);
    EXPECT_TRUE(plain.HasMask());
    EXPECT_EQ(1, plain.GetMaskRed());
}

TEST(ImageCtrlGuiTest, TheAppearancesCache)
{
    KX_REQUIRE_GUI();
    kxtest::DescriptorFixture f;
    f.FolderPack("cache.ar", {{"strings.en/s.txt", ""}, {"graphics/panel.png", kxtest::PngBytes(12, 12)}});
    UIKit::Appearance::CmdLine_OptionAppearance = L"cache";
    ASSERT_TRUE(f.Appearance().Init());
    ImageDescriptorPtr panel = Reference("<C><BackgroundImage margin=\"4,6,6,4\">panel.png</BackgroundImage></C>");
    EXPECT_EQ(L"panel.png", panel->m_name);
    EXPECT_EQ(L"panel.png[120x30,6.4.6.4]", Appearance::ImageCtrlKey(*panel, wxSize(120, 30)));

    ImageCtrlPtr first = f.Appearance().ImageCtrlWithIdentifier(panel, wxSize(120, 30));
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), f.Appearance().ImageCtrlWithIdentifier(panel, wxSize(120, 30)).get()) << "shared";
    ImageCtrlPtr other = f.Appearance().ImageCtrlWithIdentifier(panel, wxSize(121, 30));
    EXPECT_NE(first.get(), other.get()) << "another size, another image";
    EXPECT_EQ(2u, f.Appearance().GetImageCtrlCount());
    ImageDescriptorPtr same = Reference("<C><BackgroundImage margin=\"4,6,6,4\">panel.png</BackgroundImage></C>");
    EXPECT_EQ(first.get(), f.Appearance().ImageCtrlWithIdentifier(same, wxSize(120, 30)).get())
        << "another reference of the same key shares it";

    // A reference found once and written to since is looked up by what it
    // says now: its other margins, then its other name.
    panel->m_margin = wxRect(1, 1, 1, 1);
    ImageCtrlPtr remargined = f.Appearance().ImageCtrlWithIdentifier(panel, wxSize(120, 30));
    ASSERT_TRUE(remargined);
    EXPECT_NE(first.get(), remargined.get());
    EXPECT_EQ(3u, f.Appearance().GetImageCtrlCount());
    panel->m_name = L"gone.png";
    kxtest::Log().Clear();
    EXPECT_FALSE(f.Appearance().ImageCtrlWithIdentifier(panel, wxSize(120, 30)));
    EXPECT_TRUE(kxtest::Log().Contains(L"Missing image with identifier : gone.png"));

    EXPECT_FALSE(f.Appearance().ImageCtrlWithIdentifier(ImageDescriptorPtr(), wxSize(1, 1)));
    ImageDescriptorPtr missing = Reference("<C><BackgroundImage>gone.png</BackgroundImage></C>");
    for (int ask = 0; ask < 2; ++ask) {
        kxtest::Log().Clear();
        EXPECT_FALSE(f.Appearance().ImageCtrlWithIdentifier(missing, wxSize(10, 10)));
        EXPECT_TRUE(kxtest::Log().Contains(L"Missing image with identifier : gone.png")) << "each time: " << ask;
    }
}

} // namespace
