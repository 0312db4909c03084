/*
 * Tests three ways of reading and writing files: whole text files held as lines, a file handle
 * with positions, and a stream that yields words. Text is wide in memory and UTF-8 when written,
 * so expected sizes and offsets count bytes, not characters. Each test works on its own temporary
 * folder or on a memory buffer.
 */
#include "toolkit/data/FFile.h"
#include "toolkit/data/TextFile.h"
#include "toolkit/data/TextInputStream.h"

#include "support/TempDir.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Toolkit::FFile;
using Toolkit::TextFile;

namespace {

// The lines of a file read with the callers' pattern.
std::vector<std::wstring> ReadLines(TextFile& file)
{
    std::vector<std::wstring> lines;
    // Eof is asked after each read and before the line is kept. It may therefore turn true only
    // when a read goes past the last line; if it did so on the last line itself, that line would
    // be lost.
    for (TString<wchar_t> line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
        lines.push_back(line);
    return lines;
}

TEST(FilesTest, TextFileReadsLinesWithEveryLineEnd)
{
    struct Case
    {
        const char* name;
        std::string content;
        std::vector<std::wstring> lines;
    };
    // The UTF-16 text contains zero bytes, so its length of 8 is given: 2 for the mark and 2 for
    // each of three characters. The UTF-8 literal is split because "caf" would otherwise be read
    // as more hex digits of the escape.
    const Case cases[] = {
        {"empty file", "", {}},
        {"three Unix lines", "a\nb\nc\n", {L"a", L"b", L"c"}},
        {"last line without end", "a\n\nc", {L"a", L"", L"c"}},
        {"DOS and Mac ends", "a\r\nb\rc\r\n", {L"a", L"b", L"c"}},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" "caf\xC3\xA9\n", {L"caf\u00e9"}},
        {"UTF-16 with byte-order mark", std::string("\xFF\xFEh\0i\0\n\0", 8), {L"hi"}},
    };
    kxtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::WriteFile(dir.File("t.txt"), c.content);
        TextFile file;
        ASSERT_TRUE(file.Open(dir.WFile("t.txt")));
        // A blank line and the end both give an empty string; only Eof tells them apart.
        if (c.lines.empty()) {
            EXPECT_EQ(L"", file.GetFirstLine());
            EXPECT_TRUE(file.Eof());
        }
        EXPECT_EQ(c.lines, ReadLines(file));
        // Called again at the end: still the end marker, no crash.
        EXPECT_EQ(L"", file.GetNextLine());
        EXPECT_EQ(L"", file.GetNextLine());
        EXPECT_TRUE(file.Eof());
        EXPECT_TRUE(file.Close());
    }
    TextFile missing;
    EXPECT_FALSE(missing.Open(dir.WFile("absent.txt")));
}

TEST(FilesTest, TextFileWriteKeepsEachLinesEnd)
{
    kxtest::TempDir dir;
    kxtest::WriteFile(dir.File("t.txt"), "one\r\ntwo\r\nlast");
    TextFile file;
    ASSERT_TRUE(file.Open(dir.WFile("t.txt")));
    file.AddLine(L"added \u00e9");
    ASSERT_TRUE(file.Write());
    // "last" had no line end and is given none, so the added line continues it. Only the added
    // line brings its own end.
    EXPECT_EQ("one\r\ntwo\r\nlastadded \xC3\xA9\n", kxtest::ReadFile(dir.File("t.txt")));

    // Clear drops the lines but keeps the file's name, so the next Write replaces the same file.
    file.Clear();
    EXPECT_TRUE(file.Eof());
    file.AddLine(L"x");
    ASSERT_TRUE(file.Write());
    EXPECT_EQ("x\n", kxtest::ReadFile(dir.File("t.txt")));

    TextFile unnamed;
    unnamed.AddLine(L"y");
    EXPECT_FALSE(unnamed.Write());
}

TEST(FilesTest, FFileReadWriteSeek)
{
    kxtest::TempDir dir;
    const std::wstring path = dir.WFile("f.bin");
    FFile f;
    EXPECT_FALSE(f.IsOpened());
    EXPECT_FALSE(FFile::Exists(path));
    EXPECT_FALSE(FFile::Exists(dir.WPath())); // a folder is no file
    EXPECT_FALSE(f.Open(dir.WFile("no/such/folder"), L"w"));

    ASSERT_TRUE(f.Open(path, L"w+"));
    EXPECT_TRUE(FFile::Exists(path));
    f.Write(L"0123456789caf\u00e9");
    // The length of 5 keeps the zero inside the string, yet Write stops at it and writes only
    // "ab". With 10 digits and 5 bytes for the accented word, that makes 17.
    f.Write(TString<wchar_t>(std::wstring(L"ab\0cd", 5)));
    EXPECT_TRUE(f.Flush());
    EXPECT_EQ(17, f.GetLength());
    EXPECT_TRUE(f.Seek(10, true));
    EXPECT_EQ(10, f.GetOffset());
    char buf[32] = {};
    // From offset 10 only 7 of the 17 bytes are left. Asking for more than that is what sets the
    // end-of-file state.
    EXPECT_EQ(7u, f.Read(buf, sizeof buf));
    EXPECT_EQ(std::string("caf\xC3\xA9" "ab"), std::string(buf, 7));
    EXPECT_TRUE(f.IsEOF());
    // False counts from the current position: 17 less 3 is 14.
    EXPECT_TRUE(f.Seek(-3, false));
    EXPECT_EQ(14, f.GetOffset());
    EXPECT_TRUE(f.SeekEnd(0));
    EXPECT_EQ(f.GetLength(), f.GetOffset());
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.IsOpened());
    EXPECT_EQ("0123456789caf\xC3\xA9" "ab", kxtest::ReadFile(dir.File("f.bin")));

    // Without a file everything reports failure.
    EXPECT_FALSE(f.Close());
    EXPECT_FALSE(f.Flush());
    EXPECT_FALSE(f.Seek(0, true));
    EXPECT_EQ(-1, f.GetOffset());
    EXPECT_EQ(0u, f.Read(buf, 4));
    EXPECT_TRUE(f.IsEOF());
    f.Write(L"ignored");
}

TEST(FilesTest, TextInputStreamReadsWords)
{
    const char text[] = "  first\tsecond\nthird  ";
    // One less than the array's size, to leave out the terminating zero.
    wxMemoryInputStream source(text, sizeof text - 1);
    Toolkit::TextInputStream words(source);
    TString<wchar_t> w;
    words >> w;
    EXPECT_EQ(L"first", w);
    words >> w;
    EXPECT_EQ(L"second", w);
    words >> w;
    EXPECT_EQ(L"third", w);
    // Only blanks are left, and an empty word marks the end.
    words >> w;
    EXPECT_EQ(L"", w);
}

} // namespace
