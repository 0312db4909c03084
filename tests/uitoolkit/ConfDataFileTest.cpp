// Common description file: bundles, selectors and the UI plug-in list.
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

namespace {

typedef std::vector<TString<wchar_t>> Names;

// Writes the content to a file in a temporary directory, loads it and returns the plug-in names
// for the selector. The list is returned by value, so it outlives the file object.
Names ListOf(const std::string& content, const wchar_t* selector = L"")
{
    kxtest::TempDir dir;
    kxtest::WriteFile(dir.File("quorrel.cdf"), content);
    UIKit::ConfDataFile file;
    file.LoadFromFile(Toolkit::UTF8::ToUNICODE(dir.File("quorrel.cdf")));
    file.SetBundleSelector(selector);
    return file.GetGipFilterList();
}

TEST(ConfDataFileTest, BundlesInOrder)
{
    // Entry comes before Plugs: Core gives X and Y, then Sms gives Z. Contacts has no section and
    // adds nothing. Blanks around the equals sign do not count.
    const std::string sample = "[MainBundle]\nEntry = Core\nPlugs=Sms,Contacts\n"
                               "[Bundle.Core]\nGipDep=X,Y\n[Bundle.Sms]\nGipDep = Z\n";
    EXPECT_EQ((Names{L"X", L"Y", L"Z"}), ListOf(sample));

    struct Case
    {
        std::string content;
        const wchar_t* selector;
        Names expected;
    };
    const std::string selectable = "[MainBundle]\nEntry=A\n[MainBundle.lite]\nEntry=B\n"
                                   "[Bundle.A]\nGipDep=a\n[Bundle.B]\nGipDep=b\n";
    // An unknown selector falls back to the plain MainBundle. A section named for the whole Entry
    // value "A,B" wins over its parts, empty items between commas are passed over, a blank after a
    // comma stays in the name, and a bundle named twice gives its names twice.
    const Case cases[] = {
        {selectable, L"lite", {L"b"}},
        {selectable, L"other", {L"a"}},
        {selectable, L"", {L"a"}},
        {"[MainBundle]\nEntry=A,B\n[Bundle.A,B]\nGipDep=ab\n[Bundle.A]\nGipDep=a\n", L"", {L"ab"}},
        {"[MainBundle]\nPlugs=,A,,B,\n[Bundle.A]\nGipDep=a\n[Bundle.B]\nGipDep=b\n", L"", {L"a", L"b"}},
        {"[MainBundle]\nEntry=A\n[Bundle.A]\nGipDep=a, b\n", L"", {L"a", L" b"}},
        {"[MainBundle]\nEntry=A\nPlugs=A\n[Bundle.A]\nGipDep=a\n", L"", {L"a", L"a"}},
        {"[MainBundle]\nEntry=\nPlugs=\n[Bundle.A]\nGipDep=a\n", L"", {}},
        {"[Other]\nEntry=A\n[Bundle.A]\nGipDep=a\n", L"", {}},
        {"[MainBundle]\nEntry=A\n[Bundle.A]\n", L"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ListOf(c.content, c.selector)) << c.content;
}

// The names go to the plug-in loader: only plain library names pass.
TEST(ConfDataFileTest, NamesThatAreNotPlainLibraryNamesAreDropped)
{
    // Lines logged by earlier tests must not satisfy the checks below.
    kxtest::Log().Clear();
    const Names list = ListOf("[MainBundle]\nEntry=A\n[Bundle.A]\n"
                              "GipDep=Good.plugin,../evil.so,/usr/lib/x.so,sub/y.so,*.plugin,a?b,..,ok2\n");
    EXPECT_EQ((Names{L"Good.plugin", L"ok2"}), list);
    for (const wchar_t* bad : {L"../evil.so", L"/usr/lib/x.so", L"sub/y.so", L"*.plugin", L"a?b"})
        EXPECT_TRUE(kxtest::Log().Contains(L"Refusing UI plug-in name that is not a plain library name : " +
                                           std::wstring(bad)))
            << bad;
}

TEST(ConfDataFileTest, TheListIsComputedOnceItIsNotEmpty)
{
    kxtest::TempDir dir;
    const std::string path = dir.File("quorrel.cdf");
    UIKit::ConfDataFile file;
    file.LoadFromFile(Toolkit::UTF8::ToUNICODE(path));
    EXPECT_TRUE(file.GetGipFilterList().empty()) << "no file yet";

    // LoadFromFile is not called again once the file exists, yet the next request finds the name:
    // the file is read when the list is asked for, and an empty result is not kept.
    kxtest::WriteFile(path, "[MainBundle]\nEntry=A\n[MainBundle.s]\nEntry=B\n[Bundle.A]\nGipDep=a\n[Bundle.B]\nGipDep=b\n");
    EXPECT_EQ(Names{L"a"}, file.GetGipFilterList());
    // With the list already holding a, neither a selector that would give b, nor a path to no
    // file, nor a selector passed in the call changes it.
    file.SetBundleSelector(L"s");
    file.LoadFromFile(L"/nonexistent");
    EXPECT_EQ(Names{L"a"}, file.GetGipFilterList());
    EXPECT_EQ(Names{L"a"}, file.GetGipFilterList(L"s"));
}

} // namespace
