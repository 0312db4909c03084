/*
 * Checks that zip archives can be listed, extracted, streamed and written, using the zip and unzip
 * commands and Python's zipfile as independent partners. The fixture builds a folder tree in a
 * temporary directory and MakeZip packs it; a test then opens an archive with ArchiveZip, fetches
 * an entry list, and hands its entry pointers to UnZip or GetZipInputStream. Open gets true as its
 * second argument for reading and false for writing. Written archives are given to unzip after the
 * writing object has left its scope, so that whatever is finished at closing time is on disk.
 */
#include "toolkit/data/ArchiveZip.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using Toolkit::ArchiveEntriesFlags;
using Toolkit::ArchiveZip;

namespace {

typedef TString<wchar_t> W;

// Keeps the list's own iteration order, so comparing the result with a vector checks the sorting
// as well as the names.
std::vector<std::wstring> Keys(const ArchiveZip::EntryList& list)
{
    std::vector<std::wstring> keys;
    for (const auto& e : list)
        keys.push_back(e.first);
    return keys;
}

// The fixed seed gives the same bytes on each run, so a mismatch can be reproduced.
std::string Binary(size_t n)
{
    std::string s(n, '\0');
    unsigned int x = 12345;
    for (size_t i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps at the type's width, which the generator relies on and the
        // language defines.
        x = x * 1103515245u + 12345u;
        // Takes the byte above the low 16 bits, because the low bits of such a generator repeat
        // after very few steps.
        s[i] = static_cast<char>(x >> 16);
    }
    return s;
}

// A folder tree and an archive of it made by the zip tool.
class ArchiveZipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Parents come before children, since mkdir makes one level at a time.
        mkdir(m_Dir.File("tree").c_str(), 0755);
        mkdir(m_Dir.File("tree/sub").c_str(), 0755);
        mkdir(m_Dir.File("tree/sub/deeper").c_str(), 0755);
        mkdir(m_Dir.File("tree/Sub2").c_str(), 0755);
        // The order matters: tests use m_Files[4] for the 300000 random bytes. The others cover
        // text without a final line end, CR LF ends, no content, nesting and an upper-case name. A
        // file added here also changes the count of 6 and the key lists expected below.
        m_Files = {
            {"top.txt", "first line\nsecond line"},
            {"crlf.txt", "one\r\ntwo\r\n"},
            {"empty.txt", ""},
            {"sub/a.txt", "alpha"},
            {"sub/deeper/b.bin", Binary(300000)},
            {"Sub2/Upper.TXT", "UPPER"},
        };
        for (const auto& f : m_Files)
            kxtest::WriteFile(m_Dir.File("tree/" + f.first), f.second);
    }

    // zip run inside the tree, so entry names are relative to it.
    std::string MakeZip(const std::string& name, const std::vector<std::string>& options = {})
    {
        // env -C changes the folder for the child process alone; the test's own working directory
        // stays as it is.
        std::vector<std::string> argv = {"env", "-C", m_Dir.File("tree"), "zip", "-q", "-r"};
        argv.insert(argv.end(), options.begin(), options.end());
        // The archive lies beside the tree, not in it, so zip doesn't pack its own output.
        argv.push_back(m_Dir.File(name));
        argv.push_back(".");
        // EXPECT rather than ASSERT, because an ASSERT can't be used in a function that returns a
        // value.
        EXPECT_EQ(0, kxtest::RunCommand(argv));
        return m_Dir.File(name);
    }

    // Gives the number of entries listed, or -1 when the archive can't be listed; no match is 0.
    int List(ArchiveZip& zip, const wchar_t* filter, ArchiveEntriesFlags::ArchiveEntriesType type,
             ArchiveZip::EntryList& entries)
    {
        return zip.EntriesList(entries, W(filter), type);
    }

    kxtest::TempDir m_Dir;
    std::vector<std::pair<std::string, std::string>> m_Files;
};

// Both the returned count and the exact keys are compared, for each pairing of filter and type.
TEST_F(ArchiveZipTest, ListsByTypeAndFilter)
{
    const std::string path = MakeZip("tree.zip");
    struct Case
    {
        const wchar_t* filter;
        ArchiveEntriesFlags::ArchiveEntriesType type;
        std::vector<std::wstring> keys;
    };
    // Sorted by character code: 'S' comes before 'c', so Sub2/ leads, and a folder comes right
    // before its contents because its key is a prefix of theirs.
    const std::vector<std::wstring> all = {L"Sub2/",      L"Sub2/Upper.TXT", L"crlf.txt",   L"empty.txt",
                                           L"sub/",       L"sub/a.txt",      L"sub/deeper/", L"sub/deeper/b.bin",
                                           L"top.txt"};
    const Case cases[] = {
        {L"", ArchiveEntriesFlags::FilesAndFolders, all},
        {L"*.*", ArchiveEntriesFlags::FilesAndFolders, all},
        {L"", static_cast<ArchiveEntriesFlags::ArchiveEntriesType>(0), all},
        {L"", ArchiveEntriesFlags::Files,
         {L"Sub2/Upper.TXT", L"crlf.txt", L"empty.txt", L"sub/a.txt", L"sub/deeper/b.bin", L"top.txt"}},
        {L"", ArchiveEntriesFlags::Folders, {L"Sub2/", L"sub/", L"sub/deeper/"}},
        {L"SUB/*", ArchiveEntriesFlags::FilesAndFolders, {L"sub/", L"sub/a.txt", L"sub/deeper/", L"sub/deeper/b.bin"}},
        {L"sub2/*", ArchiveEntriesFlags::Files, {L"Sub2/Upper.TXT"}},
        {L"*.png", ArchiveEntriesFlags::FilesAndFolders, all},
        {L"top.txt", ArchiveEntriesFlags::Files, {L"top.txt"}},
        {L"to", ArchiveEntriesFlags::Files, {L"top.txt"}},
        {L"nothing", ArchiveEntriesFlags::Files, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter '" << c.filter << "' type " << c.type);
        // A new object for each case, so no filter or open state carries over from the one before.
        ArchiveZip zip;
        zip.Open(W(m_Dir.WFile("tree.zip")), true);
        ArchiveZip::EntryList entries;
        EXPECT_EQ(static_cast<int>(c.keys.size()), List(zip, c.filter, c.type, entries));
        EXPECT_EQ(c.keys, Keys(entries));
    }
}

TEST_F(ArchiveZipTest, UnreadableArchives)
{
    ArchiveZip zip;
    ArchiveZip::EntryList entries;
    // A leftover entry shows that a failed listing still empties the caller's list.
    entries[W(L"stale")] = ArchiveZip::EntryPtr();
    zip.Open(W(m_Dir.WFile("absent.zip")), true);
    // The missing file shows up here as -1; the test doesn't look at what Open itself reports.
    EXPECT_EQ(-1, List(zip, L"", ArchiveEntriesFlags::FilesAndFolders, entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(kxtest::Log().Contains(L"  archive is not valid! "));

    kxtest::WriteFile(m_Dir.File("text.zip"), "this is no zip archive at all\n");
    // The same object is opened again on another path with no Close in between.
    zip.Open(W(m_Dir.WFile("text.zip")), true);
    EXPECT_EQ(-1, List(zip, L"", ArchiveEntriesFlags::FilesAndFolders, entries));
    EXPECT_TRUE(kxtest::Log().Contains(L"  archive format can't be read! "));

    // With nothing opened, failure must come back as a return value, even for calls given a null
    // entry.
    ArchiveZip closed;
    EXPECT_EQ(-1, List(closed, L"", ArchiveEntriesFlags::FilesAndFolders, entries));
    TString<wchar_t> out(m_Dir.WFile("x"));
    EXPECT_FALSE(closed.UnZip(ArchiveZip::EntryPtr(), out));
    EXPECT_TRUE(closed.GetZipInputStream(ArchiveZip::EntryPtr()).IsNull());
    // The source file exists, so the refusal can't come from failing to read it.
    EXPECT_FALSE(closed.AddFile(W(m_Dir.WFile("tree/top.txt")), W()));
}

// Level -0 stores the data as it is and -9 deflates it, so both ways of reading an entry are
// covered with the same contents.
TEST_F(ArchiveZipTest, UnZipsEveryFileStoredOrDeflated)
{
    for (const char* level : {"-0", "-9"}) {
        SCOPED_TRACE(level);
        MakeZip(std::string("tree") + level + ".zip", {level});
        ArchiveZip zip;
        zip.Open(W(m_Dir.WFile(std::string("tree") + level + ".zip")), true);
        ArchiveZip::EntryList entries;
        // Must stop here on a wrong count, as the code below looks entries up and uses the first
        // one.
        ASSERT_EQ(6, List(zip, L"", ArchiveEntriesFlags::Files, entries));
        int n = 0;
        for (const auto& f : m_Files) {
            // Widening byte by byte is enough because the names are plain ASCII.
            auto it = entries.find(W(std::wstring(f.first.begin(), f.first.end())));
            ASSERT_NE(entries.end(), it) << f.first;
            // Numbered names, out0 to out5, put the files in one flat folder that already exists,
            // whatever folder their key names.
            const std::string target = m_Dir.File("out" + std::to_string(n++));
            TString<wchar_t> path(W(std::wstring(target.begin(), target.end())));
            // An empty entry gives an empty file and success.
            EXPECT_TRUE(zip.UnZip(it->second, path)) << f.first;
            struct stat st;
            // Existence is checked apart from content, which matters for empty.txt, where the
            // expected content is itself empty.
            ASSERT_EQ(0, stat(target.c_str(), &st)) << f.first;
            EXPECT_EQ(f.second, kxtest::ReadFile(target)) << f.first;
        }
        // Extraction creates no folders.
        TString<wchar_t> nested(m_Dir.WFile("no/such/dir/file"));
        EXPECT_FALSE(zip.UnZip(entries.begin()->second, nested));
    }
}

// First reads text line by line from stored and deflated entries, then whole binary content, then
// single words.
TEST_F(ArchiveZipTest, ReadsEntriesThroughTheStream)
{
    struct Case
    {
        const char* name;
        std::string content;
        std::vector<std::wstring> lines;
    };
    // A line end closes a line and doesn't open another: "one\r\ntwo\r\n" gives two lines, not
    // three. Empty lines in between are kept, and an empty entry gives none at all.
    const Case cases[] = {
        {"last line without end", "first line\nsecond line", {L"first line", L"second line"}},
        {"CR LF ends", "one\r\ntwo\r\n", {L"one", L"two"}},
        {"CR ends", "one\rtwo\r", {L"one", L"two"}},
        {"empty lines inside", "a\n\nb\n", {L"a", L"", L"b"}},
        {"UTF-8 text", "caf\xC3\xA9\n", {L"caf\u00e9"}},
        {"empty entry", "", {}},
    };
    for (const char* level : {"-0", "-9"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << level << " " << c.name);
            kxtest::WriteFile(m_Dir.File("tree/lines.txt"), c.content);
            const std::string zipPath = MakeZip("lines.zip", {level});
            ArchiveZip zip;
            zip.Open(W(m_Dir.WFile("lines.zip")), true);
            ArchiveZip::EntryList entries;
            ASSERT_EQ(1, List(zip, L"lines.txt", ArchiveEntriesFlags::Files, entries));
            auto stream = zip.GetZipInputStream(entries.begin()->second);
            ASSERT_FALSE(stream.IsNull());
            EXPECT_TRUE(stream->IsOk());
            std::vector<std::wstring> lines;
            // Starts with old text, so that the empty entry, whose first ReadLine already fails,
            // shows whether the failing call clears it.
            TString<wchar_t> line(L"stale");
            // The return value ends the loop, not an empty line, since "a\n\nb\n" has one in the
            // middle.
            while (stream->ReadLine(line))
                lines.push_back(line);
            EXPECT_EQ(L"", line);
            EXPECT_EQ(c.lines, lines);
            // zip updates an archive that already exists, so it is removed before the next case
            // packs under the same name.
            unlink(zipPath.c_str());
        }
    }

    MakeZip("tree.zip");
    ArchiveZip zip;
    zip.Open(W(m_Dir.WFile("tree.zip")), true);
    ArchiveZip::EntryList entries;
    ASSERT_EQ(1, List(zip, L"sub/deeper/b", ArchiveEntriesFlags::Files, entries));
    auto stream = zip.GetZipInputStream(entries.begin()->second);
    // One byte is there beforehand to show that reading appends: 1 + 300000 gives the 300001
    // checked below.
    std::vector<unsigned char> bytes = {0x42};
    *stream >> bytes;
    ASSERT_EQ(300001u, bytes.size());
    EXPECT_EQ(0x42, bytes[0]);
    EXPECT_EQ(m_Files[4].second, std::string(bytes.begin() + 1, bytes.end()));

    // Words, on an archive opened afresh as the appearance code does.
    zip.Open(W(m_Dir.WFile("tree.zip")), true);
    // The list still holds sub/deeper/b.bin, which sorts before top.txt; begin() below gives the
    // right entry because listing replaces the old content.
    ASSERT_EQ(1, List(zip, L"top.txt", ArchiveEntriesFlags::Files, entries));
    stream = zip.GetZipInputStream(entries.begin()->second);
    std::vector<std::wstring> words;
    // An empty word marks the end of the data, so this loop needs no other test.
    for (TString<wchar_t> w; (*stream >> w), !w.empty();)
        words.push_back(w);
    EXPECT_EQ((std::vector<std::wstring>{L"first", L"line", L"second", L"line"}), words);
}

// Entry names come from the archive, so joining one with a folder may lead elsewhere. Extraction
// must refuse such names and still accept the ordinary one among them.
TEST_F(ArchiveZipTest, RefusesEntriesThatLeaveTheTarget)
{
    const std::string path = m_Dir.File("evil.zip");
    // Python's zipfile writes these names into the archive as given, including the leading "../"
    // and the backslash.
    ASSERT_EQ(0, kxtest::RunCommand({"/usr/bin/python3", "-c",
                                     "import sys, zipfile\n"
                                     "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                     "for n in ['../escaped.txt', '/abs.txt', 'ok/../../up.txt', 'inside/x.txt',\n"
                                     "          '..\\\\back.txt']:\n"
                                     "    z.writestr(zipfile.ZipInfo(n), 'payload')\n"
                                     "z.close()\n",
                                     path}));
    mkdir(m_Dir.File("target").c_str(), 0755);
    ArchiveZip zip;
    zip.Open(W(m_Dir.WFile("evil.zip")), true);
    ArchiveZip::EntryList entries;
    // Listing shows all five names; the refusal belongs to UnZip.
    ASSERT_EQ(5, List(zip, L"", ArchiveEntriesFlags::FilesAndFolders, entries));
    int extracted = 0;
    for (const auto& e : entries) {
        // The live-update way: the target folder joined with the key.
        TString<wchar_t> out(W(m_Dir.WPath() + L"/target/") + e.first);
        // UnZip makes no folders, so without this one inside/x.txt would fail too. From the second
        // turn on mkdir finds the folder there, and its result is ignored.
        mkdir(m_Dir.File("target/inside").c_str(), 0755);
        if (zip.UnZip(e.second, out))
            ++extracted;
    }
    // Just inside/x.txt may count; the other four names are refused.
    EXPECT_EQ(1, extracted);
    EXPECT_EQ("payload", kxtest::ReadFile(m_Dir.File("target/inside/x.txt")));
    struct stat st;
    // The counter covers what UnZip reported, these checks what reached the disk.
    // "ok/../../up.txt" goes down one level and up two, so its place would be beside the target
    // folder.
    EXPECT_NE(0, stat(m_Dir.File("escaped.txt").c_str(), &st));
    EXPECT_NE(0, stat(m_Dir.File("up.txt").c_str(), &st));
    EXPECT_NE(0, stat("/abs.txt", &st));
    EXPECT_TRUE(kxtest::Log().Contains(L"Refusing zip entry outside the target folder : ../escaped.txt"));

    // Two dots count when they are a whole part of the path: "b..c" passes, "a/.." doesn't. A
    // drive letter and an empty name are refused as well.
    EXPECT_TRUE(ArchiveZip::IsSafeEntryName(W(L"a/b..c/d")));
    EXPECT_FALSE(ArchiveZip::IsSafeEntryName(W(L"a/..")));
    EXPECT_FALSE(ArchiveZip::IsSafeEntryName(W(L"C:/x")));
    EXPECT_FALSE(ArchiveZip::IsSafeEntryName(W(L"")));
}

TEST_F(ArchiveZipTest, DamagedOrLyingEntriesFail)
{
    // A stored entry with one byte changed fails its CRC check.
    kxtest::WriteFile(m_Dir.File("tree/top.txt"), "CRC-PROTECTED-CONTENT");
    // Stored without compression, so the text can be found literally in the archive's bytes.
    const std::string path = MakeZip("crc.zip", {"-0"});
    std::string bytes = kxtest::ReadFile(path);
    const size_t at = bytes.find("CRC-PROTECTED-CONTENT");
    ASSERT_NE(std::string::npos, at);
    // Replaces one byte with another and keeps the length, so the offsets in the archive still
    // hold and the recorded CRC is what no longer fits.
    bytes[at] = 'X';
    kxtest::WriteFile(path, bytes);

    // A deflated entry whose headers claim 10 bytes but that inflates to more.
    const std::string lying = m_Dir.File("lying.zip");
    // The uncompressed size stands in two places, the entry's local header and the central
    // directory. Both are set to 10, so they agree with each other and the contradiction appears
    // while inflating the 500000 bytes.
    ASSERT_EQ(0, kxtest::RunCommand({"/usr/bin/python3", "-c",
                                     "import struct, sys, zipfile\n"
                                     "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                     "z.writestr('big.bin', b'A' * 500000)\n"
                                     "z.close()\n"
                                     "b = bytearray(open(sys.argv[1], 'rb').read())\n"
                                     "struct.pack_into('<I', b, 22, 10)\n"
                                     "c = b.find(b'PK\\x01\\x02')\n"
                                     "struct.pack_into('<I', b, c + 24, 10)\n"
                                     "open(sys.argv[1], 'wb').write(b)\n",
                                     lying}));

    for (const auto& archive : {std::make_pair(path, L"top.txt"), std::make_pair(lying, L"big.bin")}) {
        SCOPED_TRACE(archive.first);
        ArchiveZip zip;
        zip.Open(W(std::wstring(archive.first.begin(), archive.first.end())), true);
        ArchiveZip::EntryList entries;
        // Both archives can still be listed; the damage shows at extraction. At least one match is
        // needed for begin() below.
        ASSERT_GE(List(zip, archive.second, ArchiveEntriesFlags::Files, entries), 1);
        TString<wchar_t> out(m_Dir.WFile("damaged.out"));
        EXPECT_FALSE(zip.UnZip(entries.begin()->second, out));
        // A failed extraction leaves no content, neither the altered text nor the first bytes of
        // the long entry.
        EXPECT_EQ("", kxtest::ReadFile(m_Dir.File("damaged.out")));
    }
}

TEST_F(ArchiveZipTest, WritesArchivesThatUnzipAccepts)
{
    // Names with a leading dot are set up here to be absent from the listing below: AddFolder
    // passes over hidden files and hidden folders.
    kxtest::WriteFile(m_Dir.File("tree/.hidden"), "secret");
    mkdir(m_Dir.File("tree/.hiddendir").c_str(), 0755);
    kxtest::WriteFile(m_Dir.File("tree/.hiddendir/x"), "x");
    mkdir(m_Dir.File("tree.d").c_str(), 0755);
    kxtest::WriteFile(m_Dir.File("tree.d/one.txt"), "1");

    const std::string out = m_Dir.File("written.zip");
    {
        ArchiveZip zip;
        zip.Open(W(m_Dir.WFile("written.zip")), false);
        // An empty name stores the file under its own name, without its folders; the next call
        // gives a name with a folder instead.
        EXPECT_TRUE(zip.AddFile(W(m_Dir.WFile("tree/top.txt")), W()));
        EXPECT_TRUE(zip.AddFile(W(m_Dir.WFile("tree/sub/a.txt")), W(L"renamed/alpha.txt")));
        // A source that can't be read fails by itself; the calls after it still add to the same
        // archive.
        EXPECT_FALSE(zip.AddFile(W(m_Dir.WFile("tree/absent.txt")), W()));
        EXPECT_TRUE(kxtest::Log().Contains(L"Unable to read " + m_Dir.WFile("tree/absent.txt")));
        // With an empty name the folder's own name becomes the prefix, and true takes in the
        // subfolders.
        EXPECT_TRUE(zip.AddFolder(W(m_Dir.WFile("tree")), W(), true));
        EXPECT_TRUE(zip.AddFolder(W(m_Dir.WFile("tree.d")), W(), false));
        // A trailing slash leaves no folder name to use, so a.txt lands at the top; without
        // recursion, deeper/b.bin stays out.
        EXPECT_TRUE(zip.AddFolder(W(m_Dir.WFile("tree/sub/")), W(), false));
        ArchiveZip::EntryList entries;
        // An archive opened for writing can't be listed.
        EXPECT_EQ(-1, List(zip, L"", ArchiveEntriesFlags::FilesAndFolders, entries));
        // A zip file's central directory is written last, so unzip can't read the archive before
        // this.
        zip.Close();
    }
    std::string listing;
    ASSERT_EQ(0, kxtest::RunCommand({"unzip", "-t", out}, &listing)) << listing;
    ASSERT_EQ(0, kxtest::RunCommand({"unzip", "-Z1", out}, &listing));
    // unzip -Z1 prints names in archive order, so this fixes the order of writing too: a folder's
    // own files come before its subfolders. The entry from tree.d appears under tree/, without the
    // part after the dot.
    EXPECT_EQ("top.txt\nrenamed/alpha.txt\n"
              "tree/crlf.txt\ntree/empty.txt\ntree/top.txt\n"
              "tree/Sub2/Upper.TXT\ntree/sub/a.txt\ntree/sub/deeper/b.bin\n"
              "tree/one.txt\n"
              "a.txt\n",
              listing);
    std::string content;
    ASSERT_EQ(0, kxtest::RunCommand({"unzip", "-p", out, "tree/sub/deeper/b.bin"}, &content));
    EXPECT_EQ(m_Files[4].second, content);

    // Read back: no folder entries, the same contents.
    ArchiveZip zip;
    zip.Open(W(m_Dir.WFile("written.zip")), true);
    ArchiveZip::EntryList entries;
    // Expects 0, not -1: the archive is readable and simply has no folder entries.
    EXPECT_EQ(0, List(zip, L"", ArchiveEntriesFlags::Folders, entries));
}

TEST_F(ArchiveZipTest, AddFolderReportsFilesThatFailed)
{
    // A link to nothing is listed but cannot be read.
    ASSERT_EQ(0, symlink(m_Dir.File("nowhere").c_str(), m_Dir.File("tree/dangling").c_str()));
    // A link back up the tree is entered no further.
    ASSERT_EQ(0, symlink(m_Dir.File("tree").c_str(), m_Dir.File("tree/sub/loop").c_str()));
    const std::string out = m_Dir.File("partial.zip");
    {
        // No Close here: leaving the scope has to finish the archive, or the unzip test below
        // would fail.
        ArchiveZip zip;
        zip.Open(W(m_Dir.WFile("partial.zip")), false);
        // The dangling link makes the result false, yet readable files such as t/top.txt must
        // still be stored.
        EXPECT_FALSE(zip.AddFolder(W(m_Dir.WFile("tree")), W(L"t"), true));
        EXPECT_FALSE(zip.AddFolder(W(m_Dir.WFile("absent")), W(L"x"), true));
    }
    std::string listing;
    ASSERT_EQ(0, kxtest::RunCommand({"unzip", "-t", out}, &listing)) << listing;
    ASSERT_EQ(0, kxtest::RunCommand({"unzip", "-Z1", out}, &listing));
    EXPECT_NE(std::string::npos, listing.find("t/top.txt\n"));
    EXPECT_NE(std::string::npos, listing.find("t/sub/deeper/b.bin\n"));
    // With the slash, this looks for anything stored from below the link, which would mean that
    // the walk had followed it.
    EXPECT_EQ(std::string::npos, listing.find("loop/")) << listing;
}

TEST_F(ArchiveZipTest, OutputStreamWritesBytesAndText)
{
    const std::string out = m_Dir.File("stream.zip");
    {
        ArchiveZip zip;
        zip.Open(W(m_Dir.WFile("stream.zip")), false);
        // Through the writer the archive owns.
        ASSERT_TRUE(zip.AddFile(W(m_Dir.WFile("tree/empty.txt")), W(L"first.txt")));
    }
    // Not deleted here: wxZipOutputStream owns a stream given to it as a pointer.
    wxFFileOutputStream* file = new wxFFileOutputStream(wxString(m_Dir.WFile("direct.zip")), wxS("w+b"));
    {
        Toolkit::ZipOutputStream stream(new wxZipOutputStream(file, -1, wxConvLocal));
        ASSERT_TRUE(stream.IsOk());
        // An entry must be open before data is written, as the bytes go into the current entry.
        ASSERT_TRUE(stream.GetZipStream()->PutNextEntry(wxS("data.txt")));
        stream << std::vector<unsigned char>{'a', 'b', '\n'};
        // Text goes out as UTF-8 without a line end or terminator: the last letter becomes the two
        // bytes C3 A9 right after the raw "ab\n".
        stream << W(L"caf\u00e9");
    }
    std::string content;
    ASSERT_EQ(0, kxtest::RunCommand({"unzip", "-p", m_Dir.File("direct.zip"), "data.txt"}, &content));
    EXPECT_EQ("ab\ncaf\xC3\xA9", content);
    ASSERT_EQ(0, kxtest::RunCommand({"unzip", "-t", out}, &content)) << content;
}

} // namespace
