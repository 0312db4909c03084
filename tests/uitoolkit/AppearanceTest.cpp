// Appearance packs: choosing and opening a pack, graphics and descriptions
// from folder and zip packs, and names or entries that must not be read.
#include "uitoolkit/PackFixture.h"

#include <cstdio>
#include <unistd.h>

namespace {

using kxtest::PackFiles;

// One language file is all a pack needs for Init to succeed; a pack holding just a graphics folder
// fails for want of language definitions. Tests that add entries work on a copy, since this object
// is shared by the whole run.
const PackFiles& MinimalPack()
{
    static const PackFiles files = {{"strings.en/main.txt", "LB_A \"A\"\n"}};
    return files;
}

// The missing or refused graphic is recognised by its shape: a valid 128 by 128 image whose RGB
// bytes are all zero. The size is checked first because the loop reads 128 * 128 * 3 = 49152 bytes
// and would overrun a smaller buffer. Alpha is not looked at.
bool IsBlank(const wxImage& image)
{
    if (!image.IsOk() || image.GetWidth() != 128 || image.GetHeight() != 128)
        return false;
    const unsigned char* data = image.GetData();
    for (int i = 0; i < 128 * 128 * 3; ++i)
        if (data[i] != 0)
            return false;
    return true;
}

TEST(AppearanceTest, ChoosesThePackNamedOnTheCommandLineElseTheFirst)
{
    struct Case
    {
        const wchar_t* option;
        int index;
    };
    // The packs are created b first, yet a.ar must be index 0 and b.ar index 1, so the order comes
    // from sorting and not from creation. "B" and "b" both pick index 1: the match ignores case
    // and needs no extension. An empty or unknown name falls back to index 0.
    for (const Case& c : {Case{L"", 0}, Case{L"B", 1}, Case{L"b", 1}, Case{L"nothing", 0}}) {
        kxtest::PackFixture f;
        f.FolderPack("b.ar", MinimalPack());
        f.FolderPack("a.ar", MinimalPack());
        // The option is a static member read by Init, so it has to be set before Init and is not
        // tied to one fixture.
        UIKit::Appearance::CmdLine_OptionAppearance = c.option;
        kxtest::Log().Clear();
        ASSERT_TRUE(f.Appearance().Init()) << c.option;
        EXPECT_EQ(c.index, f.Appearance().GetPackIndex()) << c.option;
        // ASSERT and not EXPECT, because the next line indexes the list.
        ASSERT_EQ(2u, f.Appearance().GetPacks().size());
        EXPECT_EQ(L"a.ar", f.Appearance().GetPacks()[0]);
        EXPECT_TRUE(kxtest::Log().Contains(L"Selected appareance pack is #" + std::to_wstring(c.index) + L" ."));
        EXPECT_FALSE(f.Appearance().IsPackArchive());
    }
}

TEST(AppearanceTest, UpperCaseSortsFirstAndTheLaterMatchWins)
{
    kxtest::PackFixture f;
    f.FolderPack("X.ar", MinimalPack());
    f.ZipPack("x.ar", MinimalPack());
    // "x" matches both packs when case is ignored. 'X' (0x58) sorts before 'x' (0x78), so X.ar is
    // index 0 and x.ar index 1, and the expected 1 means a later match replaces an earlier one.
    // One is a folder and the other a zip, so IsPackArchive confirms which was opened. The two
    // names can exist side by side only on a case-sensitive file system.
    UIKit::Appearance::CmdLine_OptionAppearance = L"x";
    ASSERT_TRUE(f.Appearance().Init());
    EXPECT_EQ(1, f.Appearance().GetPackIndex());
    EXPECT_TRUE(f.Appearance().IsPackArchive());
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(f.AppearancesFolder() + "/x.ar"), f.Appearance().GetPackPath());
}

TEST(AppearanceTest, NoPackNoRangeNoCultures)
{
    kxtest::PackFixture f;
    EXPECT_FALSE(f.Appearance().Init());
    EXPECT_EQ(-1, f.Appearance().GetPackIndex());
    EXPECT_TRUE(kxtest::Log().Contains(L"No appearance pack found under <" +
                                       Toolkit::UTF8::ToUNICODE(f.AppearancesFolder()) + L">"));

    // The pack is now found but has no strings folder, so Init fails at a later stage than above.
    f.FolderPack("empty.ar", {{"graphics/", ""}});
    EXPECT_FALSE(f.Appearance().Init());
    EXPECT_TRUE(kxtest::Log().Contains(L"No languages definitions for appearance pack <"));
    // The path is set although Init failed: the pack was chosen before its languages were found
    // missing.
    EXPECT_FALSE(f.Appearance().GetPackPath().empty());

    // With one pack the only valid index is 0, so 1 is the first value out of range. A refused
    // index leaves the selection at -1.
    EXPECT_FALSE(f.Appearance().InitFromPack(1));
    EXPECT_EQ(-1, f.Appearance().GetPackIndex());
    EXPECT_TRUE(kxtest::Log().Contains(L"The pack index <1> is not in the current valid range!"));
}

// The parameter is the form of the pack: true for a zip, false for a folder. Each test below runs
// once for each form and must hold for both, except where it branches on GetParam().
class AppearanceFormTest : public ::testing::TestWithParam<bool>
{
protected:
    // Opens a pack with `files` (plus a culture) as a zip or a folder.
    void Open(PackFiles files)
    {
        // The argument is taken by value, so the culture is added to a copy, and insert does not
        // replace an entry the test supplied under the same name.
        files.insert(MinimalPack().begin(), MinimalPack().end());
        if (GetParam())
            f.ZipPack("p.ar", files);
        else
            f.FolderPack("p.ar", files);
        // A failed ASSERT returns from Open only; the calling test records the failure and carries
        // on.
        ASSERT_TRUE(f.Appearance().Init());
        ASSERT_EQ(GetParam(), f.Appearance().IsPackArchive());
    }
    kxtest::PackFixture f;
};

TEST_P(AppearanceFormTest, GraphicsAreDecodedOnceAndMissingOnesGiveABlankImage)
{
    Open({{"graphics/icon.png", kxtest::PngBytes(7, 5)},
          {"graphics/sub/strip.png", kxtest::PngBytes(30, 10)},
          {"graphics/broken.png", "not a png"}});
    UIKit::Appearance& a = f.Appearance();
    wxImage icon = a.GetGraphic(L"icon.png");
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(7, icon.GetWidth());
    // Reading a pixel shows that the content was decoded, not just the dimensions.
    EXPECT_EQ(200, icon.GetGreen(3, 3));
    // The held graphic is keyed by the name as requested, without the "graphics/" folder.
    EXPECT_EQ(1u, a.GetGraphics().count(L"icon.png"));
    EXPECT_EQ(30, a.GetGraphic(L"sub/strip.png").GetWidth());

    // An absent file and a file that is no image end the same way: the caller gets the blank
    // image, and nothing is stored under that name.
    for (const wchar_t* name : {L"missing.png", L"broken.png"}) {
        EXPECT_TRUE(IsBlank(a.GetGraphic(name))) << name;
        EXPECT_EQ(0u, a.GetGraphics().count(name)) << name;
    }
    wxImage image;
    // ReadGraphic reports failure through its result, where GetGraphic covers it with the blank
    // image.
    EXPECT_FALSE(a.ReadGraphic(L"broken.png", image));
    EXPECT_TRUE(a.ReadGraphic(L"icon.png", image));
}

TEST_P(AppearanceFormTest, DescriptionsAreReadByName)
{
    // Descriptions sit at the root of the pack and are asked for without the ".xml" extension.
    Open({{"dashboard.xml", "<Control/>"}, {"empty.xml", ""}});
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(f.Appearance().ReadDescriptor(L"dashboard", bytes));
    std::string expected("<Control/>");
    if (!GetParam())
        expected.push_back('\0'); // a folder pack terminates the text
    // The string is built from the iterator range, so a trailing zero byte counts: 10 bytes from a
    // zip, 11 from a folder.
    EXPECT_EQ(expected, std::string(bytes.begin(), bytes.end()));

    std::vector<unsigned char> none;
    // A zip entry that exists reads as found, with no bytes; the loader
    // turns no bytes into a failure.
    EXPECT_EQ(GetParam(), f.Appearance().ReadDescriptor(L"empty", none));
    EXPECT_FALSE(f.Appearance().ReadDescriptor(L"absent", none));
    EXPECT_TRUE(none.empty());
}

// Names come from descriptions written by others: none may reach outside
// the pack, whatever the pack's form.
TEST_P(AppearanceFormTest, NamesThatLeaveThePackAreRefused)
{
    Open({{"graphics/icon.png", kxtest::PngBytes(4, 4)}, {"inner.xml", "<a/>"}});
    // Real files are placed next to the pack, so a name that slipped through could find something
    // to read rather than fail because nothing is there.
    kxtest::WriteFile(f.AppearancesFolder() + "/outside.xml", "<secret/>");
    kxtest::WriteFile(f.AppearancesFolder() + "/outside.png", kxtest::PngBytes(3, 3));
    // The names cover plain climbs, an absolute path, a bare "..", and a climb hidden behind a
    // subfolder: "a/../../outside.png" goes one level down and two up, so it ends one level above
    // its start.
    for (const wchar_t* name :
         {L"../outside.png", L"../../appearances/outside.png", L"/etc/hostname", L"a/../../outside.png", L".."}) {
        kxtest::Log().Clear();
        // A file that is merely missing gives the same blank image, so it is the log line that
        // proves the name itself was refused.
        EXPECT_TRUE(IsBlank(f.Appearance().GetGraphic(name))) << name;
        EXPECT_TRUE(kxtest::Log().Contains(L"Refusing graphic name outside the pack : " + std::wstring(name)))
            << name;
    }
    for (const wchar_t* name : {L"../outside", L"/tmp/outside", L"x/../../outside"}) {
        kxtest::Log().Clear();
        std::vector<unsigned char> bytes;
        EXPECT_FALSE(f.Appearance().ReadDescriptor(name, bytes)) << name;
        EXPECT_TRUE(bytes.empty());
        EXPECT_TRUE(kxtest::Log().Contains(L"Refusing description name outside the pack : " + std::wstring(name)));
    }
    std::vector<unsigned char> bytes;
    // Without this check, a pack from which nothing could be read would pass all the refusals
    // above.
    EXPECT_TRUE(f.Appearance().ReadDescriptor(L"inner", bytes)) << "a plain name still reads";
}

TEST_P(AppearanceFormTest, AnImageDeclaringAbsurdDimensionsIsNotDecoded)
{
    // At 3 bytes a pixel the first image would need 30,000,000,000 bytes. The second would need
    // only 120,000, so it is refused for the length of one side and not for its area. The third
    // has no width at all.
    Open({{"graphics/huge.png", kxtest::PngHeaderOnly(100000, 100000)},
          {"graphics/wide.png", kxtest::PngHeaderOnly(40000, 1)},
          {"graphics/zero.png", kxtest::PngHeaderOnly(0, 10)}});
    for (const wchar_t* name : {L"huge.png", L"wide.png", L"zero.png"}) {
        kxtest::Log().Clear();
        EXPECT_TRUE(IsBlank(f.Appearance().GetGraphic(name))) << name;
        EXPECT_TRUE(kxtest::Log().Contains(L"Refusing image with absurd dimensions")) << name;
    }
}

// The lambda names the runs, as in FolderAndZip/AppearanceFormTest.DescriptionsAreReadByName/Zip,
// which is the form a test filter has to use.
INSTANTIATE_TEST_SUITE_P(FolderAndZip, AppearanceFormTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Zip" : "Folder"; });

TEST(AppearanceTest, AnEntryPastTheBoundIsNotRead)
{
    kxtest::PackFixture f;
    PackFiles files = MinimalPack();
    // Zeros deflate to a small archive that expands past the bound.
    files["big.xml"] = std::string(UIKit::Appearance::c_uMaxEntrySize + 1, '\0');
    f.ZipPack("z.ar", files);
    f.FolderPack("f.ar", MinimalPack());
    // The file is first created with a few bytes, then lengthened by truncate to one byte past the
    // bound.
    kxtest::WriteFile(f.AppearancesFolder() + "/f.ar/big.xml", "<a/>");
    // A sparse file: large on paper, nothing on disk.
    ASSERT_EQ(0, ::truncate((f.AppearancesFolder() + "/f.ar/big.xml").c_str(),
                            static_cast<off_t>(UIKit::Appearance::c_uMaxEntrySize + 1)));
    for (const wchar_t* pack : {L"z", L"f"}) {
        UIKit::Appearance::CmdLine_OptionAppearance = pack;
        ASSERT_TRUE(f.Appearance().Init());
        // Cleared after Init, so the refusal looked for below can only come from reading the
        // entry.
        kxtest::Log().Clear();
        std::vector<unsigned char> bytes;
        EXPECT_FALSE(f.Appearance().ReadDescriptor(L"big", bytes)) << pack;
        EXPECT_TRUE(bytes.empty());
        EXPECT_TRUE(kxtest::Log().Contains(L"Refusing pack")) << pack;
    }
}

TEST(AppearanceTest, ZipEntriesMatchByCaseInsensitivePrefixAndOnlyOnce)
{
    kxtest::PackFixture f;
    PackFiles files = MinimalPack();
    files["graphics/Icon.PNG"] = kxtest::PngBytes(6, 6);
    // "twice.png" is a prefix of both entries. Two matches make the lookup fail, even though one
    // of them is the exact name, and the first is not taken as a fallback.
    files["graphics/twice.png"] = kxtest::PngBytes(2, 2);
    files["graphics/twice.png.bak"] = kxtest::PngBytes(2, 2);
    f.ZipPack("p.ar", files);
    ASSERT_TRUE(f.Appearance().Init());
    EXPECT_EQ(6, f.Appearance().GetGraphic(L"icon.png").GetWidth());
    EXPECT_TRUE(IsBlank(f.Appearance().GetGraphic(L"twice.png")));
    EXPECT_EQ(0u, f.Appearance().GetGraphics().count(L"twice.png"));
}

// A zip pack's entries are found through a listing the appearance keeps;
// a pack replaced on disk (another size, other offsets) is listed anew, so
// its entries read whole.
TEST(AppearanceTest, AZipPackReplacedOnDiskIsListedAnew)
{
    kxtest::PackFixture f;
    PackFiles files = MinimalPack();
    files["graphics/b.png"] = kxtest::PngBytes(6, 6);
    files["main.xml"] = "<Control name=\"first\"/>";
    f.ZipPack("p.ar", files);
    ASSERT_TRUE(f.Appearance().Init());
    wxImage image;
    // These first reads go through the listing of the original file, so the later ones would show
    // any stale use of it.
    ASSERT_TRUE(f.Appearance().ReadGraphic(L"b.png", image));
    EXPECT_EQ(6, image.GetWidth());
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(f.Appearance().ReadDescriptor(L"main", bytes));

    // Written beside it, then moved over it as an update would.
    files["graphics/a.png"] = kxtest::PngBytes(40, 40);
    // Both existing entries change length and a.png is new, so sizes or positions kept from the
    // first pack would not fit the second.
    files["graphics/b.png"] = kxtest::PngBytes(9, 9);
    files["main.xml"] = "<Control name=\"second, longer\"/>";
    f.ZipPack("next.ar", files);
    ASSERT_EQ(0, std::rename((f.AppearancesFolder() + "/next.ar").c_str(), (f.AppearancesFolder() + "/p.ar").c_str()));
    // There is no second Init: the same appearance has to notice the replaced file when it reads.
    ASSERT_TRUE(f.Appearance().ReadGraphic(L"b.png", image));
    EXPECT_EQ(9, image.GetWidth());
    ASSERT_TRUE(f.Appearance().ReadGraphic(L"a.png", image));
    EXPECT_EQ(40, image.GetWidth());
    // Emptied so that the text compared below can come only from the second read.
    bytes.clear();
    ASSERT_TRUE(f.Appearance().ReadDescriptor(L"main", bytes));
    EXPECT_EQ("<Control name=\"second, longer\"/>", std::string(bytes.begin(), bytes.end()));

    // Gone: nothing reads, and nothing is read from the old listing.
    ASSERT_EQ(0, std::remove((f.AppearancesFolder() + "/p.ar").c_str()));
    EXPECT_FALSE(f.Appearance().ReadGraphic(L"b.png", image));
}

// Graphics held by the appearance decode to no more than the bound
// together: six images that inflate from a small pack to 48 MiB each.
TEST(AppearanceTest, GraphicsHeldTogetherStayWithinTheBound)
{
    kxtest::PackFixture f;
    PackFiles files = MinimalPack();
    const std::string big = kxtest::PngBytes(4096, 4096);
    for (int i = 0; i < 6; ++i)
        files["graphics/g" + std::to_string(i) + ".png"] = big;
    files["graphics/small.png"] = kxtest::PngBytes(4, 4);
    f.ZipPack("p.ar", files);
    ASSERT_TRUE(f.Appearance().Init());
    UIKit::Appearance& a = f.Appearance();
    // One image takes 4096 * 4096 * 3 = 50331648 bytes. Five take 251658240, under the bound of
    // 268435456; a sixth would bring the total to 301989888.
    const unsigned long long each = 4096ull * 4096 * 3;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(4096, a.GetGraphic(L"g" + std::to_wstring(i) + L".png").GetWidth()) << i;
    EXPECT_EQ(5 * each, a.GetGraphicsBytes());

    kxtest::Log().Clear();
    EXPECT_TRUE(IsBlank(a.GetGraphic(L"g5.png")));
    EXPECT_TRUE(kxtest::Log().Contains(L"Refusing image past the pack's bound of 268435456 bytes of decoded graphics"))
        << kxtest::Log().Text();
    wxImage image;
    EXPECT_FALSE(a.ReadGraphic(L"g5.png", image));
    // The result counts matching entries, not images kept: it is 1 here although g5.png is refused
    // again and the map and total stay as they were.
    EXPECT_EQ(1, a.LoadGraphics(L"g5*"));
    EXPECT_EQ(0u, a.GetGraphics().count(L"g5.png"));
    EXPECT_EQ(5 * each, a.GetGraphicsBytes());

    // Reloading a held graphic replaces it; what still fits loads.
    EXPECT_EQ(4096, a.LoadGraphic(L"g0.png").GetWidth());
    // Five images are held already, so g0.png fits again only if its old bytes are not counted
    // beside the new ones.
    EXPECT_EQ(5 * each, a.GetGraphicsBytes());
    // A refusal does not close the pack to later images: these 4 * 4 * 3 = 48 bytes still fit and
    // are added to the total.
    EXPECT_EQ(4, a.GetGraphic(L"small.png").GetWidth());
    EXPECT_EQ(5 * each + 4 * 4 * 3, a.GetGraphicsBytes());
}

TEST(AppearanceTest, LoadGraphicsFillsTheMapFromAZipByFileName)
{
    kxtest::PackFixture f;
    PackFiles files = MinimalPack();
    files["graphics/a/b.png"] = kxtest::PngBytes(5, 5);
    files["graphics/c.png"] = kxtest::PngBytes(3, 3);
    files["graphics/junk.png"] = "junk";
    f.ZipPack("z.ar", files);
    f.FolderPack("f.ar", files);

    UIKit::Appearance::CmdLine_OptionAppearance = L"f";
    ASSERT_TRUE(f.Appearance().Init());
    // A folder pack answers -1, which keeps "cannot be listed" apart from the 0 that a zip gives
    // when no entry matches.
    EXPECT_EQ(-1, f.Appearance().LoadGraphics(L"*"));

    UIKit::Appearance::CmdLine_OptionAppearance = L"z";
    ASSERT_TRUE(f.Appearance().Init());
    // b.png, c.png and junk.png are counted. The junk entry matches the pattern but cannot be
    // decoded, so it is missing from the map below.
    EXPECT_EQ(3, f.Appearance().LoadGraphics(L"*"));
    // The key is the bare file name: the entry "graphics/a/b.png" is held as "b.png", without its
    // subfolder.
    EXPECT_EQ(1u, f.Appearance().GetGraphics().count(L"b.png"));
    EXPECT_EQ(1u, f.Appearance().GetGraphics().count(L"c.png"));
    EXPECT_EQ(0u, f.Appearance().GetGraphics().count(L"junk.png"));
    EXPECT_EQ(0, f.Appearance().LoadGraphics(L"nothing*"));
}

} // namespace
