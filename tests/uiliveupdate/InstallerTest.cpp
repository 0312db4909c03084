// The installer hand-off: the argument vector (each option and value one
// argument, nothing quoted or split), and the start of a real child
// program, which is told only once the program runs: a missing or
// non-regular installer, a package whose SHA-256 changed and an exec that
// fails start nothing.
#include "UI/plugins/liveupdate/common/Installer.h"

#include "support/TempDir.h"
#include "support/UpdateServer.h"
#include "support/Wait.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using UILiveUpdate::InstallerArguments;
using UILiveUpdate::InstallerCommand;

// Keeps the count and order of the arguments, so an argument that was split, joined or moved shows
// up as a different vector when the two are compared.
std::vector<std::string> Narrow(const std::vector<TString<wchar_t>>& args)
{
    std::vector<std::string> out;
    for (const TString<wchar_t>& a : args)
        out.push_back(Toolkit::UTF8::ToUTF8(a).c_str());
    return out;
}

TString<wchar_t> Wide(const std::string& text)
{
    return Toolkit::UTF8::ToUNICODE(TString<char>(text.c_str()));
}

struct ArgumentsCase
{
    const char* name;
    // An empty path means that its option is left out altogether: the first case expects neither
    // "-mspath" nor "-cdpath", not an option with an empty value.
    const wchar_t* massStorage;
    const wchar_t* cdRom;
    bool basic;
    std::vector<std::string> expected;
};

TEST(InstallerArgumentsTest, EachOptionAndValueIsOneArgument)
{
    // The name, the folder and the package name hold spaces on purpose: quoting or splitting at a
    // space would change the vector.
    const std::vector<std::string> base = {"-apname", "Ardent one", "-appath", "/opt/my app/bin", "-tmppath",
                                           "/home/u/.local/share/x/swdownload-Tolvance", "-filename", "pkg 2.bin"};
    // Appends to a copy of the required pairs. The comparison is ordered, so the optional part
    // must be listed as "-mspath", "-cdpath", "-basic".
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = base;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const ArgumentsCase cases[] = {
        {"nothing optional", L"", L"", false, base},
        {"mass storage and basic", L"/media/KX STICK", L"", true, with({"-mspath", "/media/KX STICK", "-basic"})},
        {"cd-rom only", L"", L"/media/cdrom", false, with({"-cdpath", "/media/cdrom"})},
        {"all", L"/m", L"/c", true, with({"-mspath", "/m", "-cdpath", "/c", "-basic"})},
    };
    for (const ArgumentsCase& c : cases) {
        InstallerCommand command;
        command.m_strAppName = L"Ardent one";
        command.m_strAppFolder = L"/opt/my app/bin";
        command.m_strDownloadFolder = L"/home/u/.local/share/x/swdownload-Tolvance";
        command.m_strPackage = L"pkg 2.bin";
        command.m_strMassStoragePath = c.massStorage;
        command.m_strCdRomPath = c.cdRom;
        command.m_bBasicUI = c.basic;
        EXPECT_EQ(c.expected, Narrow(InstallerArguments(command))) << c.name;
    }
}

TEST(InstallerArgumentsTest, ZipIsKnownInAnyCaseAndTheInstallerLiesBesideTheExecutable)
{
    EXPECT_TRUE(UILiveUpdate::IsZipPackage(L"update.zip"));
    EXPECT_TRUE(UILiveUpdate::IsZipPackage(L"UPDATE.ZIP"));
    // Only the ending counts, and its dot belongs to it: "update.zip.bin" has ".zip" in the
    // middle, and "zip" has no dot.
    EXPECT_FALSE(UILiveUpdate::IsZipPackage(L"update.zip.bin"));
    EXPECT_FALSE(UILiveUpdate::IsZipPackage(L"zip"));
    EXPECT_EQ(TString<wchar_t>(L"/opt/kx/bin/UpdateInstaller"), UILiveUpdate::InstallerPath(L"/opt/kx/bin"));
    // A folder that already ends in a slash gives the same path, without a doubled slash.
    EXPECT_EQ(TString<wchar_t>(L"/opt/kx/bin/UpdateInstaller"), UILiveUpdate::InstallerPath(L"/opt/kx/bin/"));
}

// A folder with a package and an installer that writes its arguments, one
// a line, and the SHA-256 of the package it was given into "seen".
class InstallerStartTest : public ::testing::Test
{
protected:
    InstallerStartTest() : package(kxtest::UpdateServer::MakePackage(3000))
    {
        kxtest::WriteFile(dir.File("pkg.bin"), package.bytes);
        // The script finds the package by position: $1 to $8 are "-apname", its value, "-appath",
        // its value, "-tmppath", the folder ($6), "-filename" and the package name ($8). It writes
        // to "seen.tmp" and renames that at the end, so whoever waits for "seen" never reads a
        // half-written file.
        kxtest::WriteFile(dir.File("UpdateInstaller"),
                          "#!/bin/sh\n"
                          "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir.File("seen.tmp") + "'\n"
                          "sha256sum \"$6/$8\" | cut -d' ' -f1 >> '" + dir.File("seen.tmp") + "'\n"
                          "mv '" + dir.File("seen.tmp") + "' '" + dir.File("seen") + "'\n");
        chmod(dir.File("UpdateInstaller").c_str(), 0755);
    }

    // Sets no optional path and no basic UI, which leaves exactly the eight arguments the script
    // counts on. Both folders are the test's own, so "$6/$8" is the pkg.bin written by the
    // constructor.
    std::vector<TString<wchar_t>> Arguments()
    {
        InstallerCommand command;
        command.m_strAppName = L"Ardent one";
        command.m_strAppFolder = Wide(dir.Path());
        command.m_strDownloadFolder = Wide(dir.Path());
        command.m_strPackage = L"pkg.bin";
        return InstallerArguments(command);
    }

    // The package path and digest to check go in beside the vector, which names the same package
    // by folder and file name.
    UILiveUpdate::InstallerStart Start(const std::string& installer, const std::string& sha)
    {
        return UILiveUpdate::StartInstaller(Wide(installer), Arguments(), Wide(dir.File("pkg.bin")), Wide(sha));
    }

    kxtest::TempDir dir;
    kxtest::Package package;
};

TEST_F(InstallerStartTest, TheInstallerGetsTheVectorAndTheCheckedPackage)
{
    // The digest is passed in upper case, so a start shows that its letters are compared without
    // regard to case. The script's own line comes from sha256sum in lower case and is compared
    // with the unchanged digest.
    std::string upper = package.sha256;
    for (char& c : upper)
        c = static_cast<char>(toupper(c));
    const UILiveUpdate::InstallerStart start = Start(dir.File("UpdateInstaller"), upper);
    ASSERT_TRUE(start.m_bStarted) << Toolkit::UTF8::ToUTF8(start.m_strReason).c_str();
    EXPECT_GT(start.m_nPid, 0);
    // A reported start means that the child runs, not that it has finished, so its output has to
    // be waited for.
    ASSERT_TRUE(kxtest::WaitFor([&] { return access(dir.File("seen").c_str(), F_OK) == 0; }));
    EXPECT_EQ("-apname\nArdent one\n-appath\n" + dir.Path() + "\n-tmppath\n" + dir.Path() + "\n-filename\npkg.bin\n" +
                  package.sha256 + "\n",
              kxtest::ReadFile(dir.File("seen")));
}

TEST_F(InstallerStartTest, NothingStartsWhenAStepFails)
{
    // If this script ran after all, it would create "seen", which the last check of the test looks
    // for.
    kxtest::WriteFile(dir.File("NotExecutable"), "#!/bin/sh\ntouch '" + dir.File("seen") + "'\n");
    chmod(dir.File("NotExecutable").c_str(), 0644);
    // The target is the working installer, so this case can only be refused because the path
    // itself is a link.
    symlink(dir.File("UpdateInstaller").c_str(), dir.File("Link").c_str());
    // A regular file with its execute bit set: only the exec itself fails, as the interpreter in
    // its first line does not exist.
    kxtest::WriteFile(dir.File("BadInterpreter"), "#!/nonexistent/interpreter\n");
    chmod(dir.File("BadInterpreter").c_str(), 0755);
    // The digest of a different package of the same 3000 bytes, so the size cannot give the
    // mismatch away.
    const std::string other = kxtest::UpdateServer::MakePackage(3000, 9).sha256;
    struct Case
    {
        const char* name;
        std::string installer;
        std::string sha;
    } cases[] = {
        {"missing installer", dir.File("UpdateInstaller.missing"), package.sha256},
        {"installer not executable (exec fails)", dir.File("NotExecutable"), package.sha256},
        {"interpreter missing (exec fails)", dir.File("BadInterpreter"), package.sha256},
        {"installer is a link", dir.File("Link"), package.sha256},
        {"package changed", dir.File("UpdateInstaller"), other},
        {"no digest known", dir.File("UpdateInstaller"), ""},
    };
    for (const Case& c : cases) {
        const UILiveUpdate::InstallerStart start = Start(c.installer, c.sha);
        EXPECT_FALSE(start.m_bStarted) << c.name;
        EXPECT_FALSE(start.m_strReason.empty()) << c.name;
    }
    // One check covers all the cases, since each script that could run here would leave "seen" in
    // this folder.
    EXPECT_NE(0, access(dir.File("seen").c_str(), F_OK));
}

} // namespace
