/*
 * Runs the file logger against real files and checks content, file mode, choice of name, wrapping
 * and shutdown. Write only queues text; a writer thread opens the file and writes later. Tests
 * therefore wait for the content, call Flush, or let the logger go out of scope, which writes out
 * the queue, before they read. The file's path is known only once the writer has opened it, so
 * tests that need the path wait until it is no longer empty.
 */
#include "toolkit/system/FileLogger.h"

#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"

#include "support/SystemTestEnvironment.h"
#include "support/LogLine.h"
#include "support/SingletonScope.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Toolkit::FileLogger;
using Toolkit::PathManager;

namespace {

class FileLoggerTest : public ::testing::Test
{
protected:
    FileLoggerTest() : m_Paths(new PathManager) {}

    std::string LogPath(const std::string& name) const { return m_Env.Tmp().File(name + ".kxlog"); }
    std::string Read(const std::string& name) const { return kxtest::ReadFile(LogPath(name)); }
    // Reads the file again until it equals the whole expected content. Partial or surplus text
    // keeps it waiting, and it returns false when the wait runs out.
    bool WaitForContent(const std::string& name, const std::string& content)
    {
        return kxtest::WaitFor([&] { return Read(name) == content; });
    }

    // Declared before the path manager, so it is set up first and torn down last.
    kxtest::SystemTestEnvironment m_Env;
    kxtest::SingletonScope<PathManager> m_Paths;
};

TEST_F(FileLoggerTest, WritesPiecesInOrderAndEverythingBeforeItEnds)
{
    std::string expected;
    auto start = std::chrono::steady_clock::now();
    {
        // The limit of 0x500000 is 5242880 bytes. The 500 lines take at most 12 bytes each, about
        // 6000 in all, so the log never wraps here.
        FileLogger logger(Toolkit::LogInfo, L"app", 0x500000);
        for (int i = 0; i < 500; ++i) {
            // The two bytes are one accented letter in UTF-8. It goes in as a wide character and
            // must come out as the same two bytes.
            const std::string line = "line " + std::to_string(i) + " \xc3\xa9\n";
            expected += line;
            logger.Write(Toolkit::UTF8::ToUNICODE(line));
        }
        // Taken again here so that only the logger's destruction is timed, not the 500 writes.
        start = std::chrono::steady_clock::now();
    }
    // The writer ends at the first idle wait after the stop; well within
    // a few seconds even on a loaded machine.
    EXPECT_LT(kxtest::ElapsedMs(start), 5000);
    EXPECT_EQ(expected, Read("app"));

    struct stat st;
    ASSERT_EQ(0, stat(LogPath("app").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);
}

// Flush returns once what was written is in the file, with no wait of the
// caller's own; over and over, as a screen change does.
TEST_F(FileLoggerTest, FlushReturnsOnceWhatWasWrittenIsInTheFile)
{
    FileLogger logger(Toolkit::LogInfo, L"flushed", 0x500000);
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        const std::string line = "screen " + std::to_string(i) + "\n";
        expected += line;
        logger.Write(Toolkit::UTF8::ToUNICODE(line));
        ASSERT_TRUE(logger.Flush(20000)) << i;
        // Read at once instead of through WaitForContent, since polling would hide a flush that
        // returned too early.
        ASSERT_EQ(expected, Read("flushed")) << "not yet in the file after a flush";
    }
}

TEST_F(FileLoggerTest, EmptyNameIsTheExecutablesName)
{
    {
        FileLogger logger(Toolkit::LogInfo, L"", 0x500000);
        logger.Write(L"x\n");
    }
    EXPECT_EQ("x\n", Read(Toolkit::UTF8::ToUTF8(m_Paths->m_strExecutableName)));
    // With no executable name either, only the extension is left, so the file is ".kxlog".
    m_Paths->m_strExecutableName.clear();
    {
        FileLogger logger(Toolkit::LogInfo, L"", 0x500000);
        logger.Write(L"y\n");
    }
    EXPECT_EQ("y\n", kxtest::ReadFile(m_Env.Tmp().File(".kxlog")));
}

TEST_F(FileLoggerTest, StartingTruncatesTheUsersPreviousLog)
{
    // Longer than the new text, so a start that did not truncate would leave a visible remainder
    // after "new".
    kxtest::WriteFile(LogPath("app"), "previous run, a long line of text\n");
    // A wider mode than the logger's own, so the check below shows that an existing file is
    // narrowed to 0600 too.
    chmod(LogPath("app").c_str(), 0644);
    {
        FileLogger logger(Toolkit::LogInfo, L"app", 0x500000);
        logger.Write(L"new\n");
    }
    EXPECT_EQ("new\n", Read("app"));
    struct stat st;
    ASSERT_EQ(0, stat(LogPath("app").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);
}

// A name that cannot be used (here a folder) gives "<name>-HH:MM:SS.mmm".
TEST_F(FileLoggerTest, UnusableNameFallsBackToATimeStampedName)
{
    ASSERT_EQ(0, mkdir(LogPath("app").c_str(), 0700));
    std::string path;
    {
        FileLogger logger(Toolkit::LogInfo, L"app", 0x500000);
        logger.Write(L"kept\n");
        // The path has to be fetched while the logger lives, but it stays empty until the writer
        // has opened a file.
        ASSERT_TRUE(kxtest::WaitFor([&] { return !logger.GetFilePath().empty(); }));
        path = Toolkit::UTF8::ToUTF8(logger.GetFilePath());
    }
    const std::string name = path.substr(path.rfind('/') + 1);
    // "app-" is 4 characters, the time 12 and ".kxlog" 6, together 22. The length is checked first
    // because substr throws when its start lies beyond the end of a short name.
    const std::string stamp = name.size() == 22 ? name.substr(4, 12) : std::string();
    EXPECT_TRUE(name.compare(0, 4, "app-") == 0 && name.size() == 22 && name.compare(16, 6, ".kxlog") == 0 &&
                kxtest::IsClockTime(std::wstring(stamp.begin(), stamp.end())))
        << name;
    EXPECT_EQ("kept\n", kxtest::ReadFile(path));
}

// In a folder every user can write to, a link or another user's file at
// the log's name is neither followed nor overwritten.
TEST_F(FileLoggerTest, LinkOrForeignFileAtTheNameIsLeftAlone)
{
    kxtest::WriteFile(m_Env.Tmp().File("target"), "precious");
    // If the writer followed the link, it would truncate the target, and "precious" would be gone.
    ASSERT_EQ(0, symlink(m_Env.Tmp().File("target").c_str(), LogPath("linked").c_str()));
    std::string path;
    {
        FileLogger logger(Toolkit::LogInfo, L"linked", 0x500000);
        logger.Write(L"text\n");
        ASSERT_TRUE(kxtest::WaitFor([&] { return !logger.GetFilePath().empty(); }));
        path = Toolkit::UTF8::ToUTF8(logger.GetFilePath());
    }
    EXPECT_NE(LogPath("linked"), path);
    EXPECT_EQ("precious", kxtest::ReadFile(m_Env.Tmp().File("target")));
    EXPECT_EQ("text\n", kxtest::ReadFile(path));

    // Giving a file to another user takes root, so the second half is left out for other users.
    if (geteuid() != 0)
        return;
    kxtest::WriteFile(LogPath("foreign"), "theirs");
    ASSERT_EQ(0, chown(LogPath("foreign").c_str(), 65534, 65534));
    {
        FileLogger logger(Toolkit::LogInfo, L"foreign", 0x500000);
        logger.Write(L"mine\n");
        ASSERT_TRUE(kxtest::WaitFor([&] { return !logger.GetFilePath().empty(); }));
        EXPECT_NE(LogPath("foreign"), Toolkit::UTF8::ToUTF8(logger.GetFilePath()));
    }
    EXPECT_EQ("theirs", Read("foreign"));
}

// The writer's position in the log file, read from this process's open
// descriptors: -1 while no descriptor is open on it.
long long WriterPosition(const std::string& path)
{
    for (int fd = 0; fd < 1024; ++fd) {
        char link[4096];
        const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
        // readlink adds no terminating zero, so the string is built from the returned length. A
        // closed descriptor gives -1 and is skipped. The link holds the resolved path, so the path
        // passed in must contain no symbolic links.
        const ssize_t n = readlink(fdPath.c_str(), link, sizeof link);
        if (n <= 0 || std::string(link, static_cast<size_t>(n)) != path)
            continue;
        const std::string info = kxtest::ReadFile("/proc/self/fdinfo/" + std::to_string(fd));
        const size_t pos = info.find("pos:");
        // The number follows "pos:" after a tab. stoll skips the blank and stops at the line's
        // end, so "pos:", a tab and "16" give 16.
        if (pos != std::string::npos)
            return std::stoll(info.substr(pos + 4));
    }
    return -1;
}

TEST_F(FileLoggerTest, WrapsToTheStartOnceTheLimitIsReached)
{
    // With a limit of 10, the first piece ends at 8 and stays below it. The second ends at 16, so
    // the position returns to 0. The 4 bytes of the third then replace "AAAA", leaving "AAA" and
    // the B line behind it. Waiting after each write keeps two pieces from being written in one
    // pass, which would change where the wrap falls.
    FileLogger logger(Toolkit::LogInfo, L"app", 10);
    const std::string path = LogPath("app");
    logger.Write(L"AAAAAAA\n");
    ASSERT_TRUE(WaitForContent("app", "AAAAAAA\n")) << "8 bytes: below the limit";
    logger.Write(L"BBBBBBB\n");
    ASSERT_TRUE(WaitForContent("app", "AAAAAAA\nBBBBBBB\n")) << "the pass that crosses the limit is written whole";
    // The content is already complete before the position goes back, so the wrap needs its own
    // wait.
    ASSERT_TRUE(kxtest::WaitFor([&] { return WriterPosition(path) == 0; })) << "then it wraps";
    logger.Write(L"CCC\n");
    EXPECT_TRUE(WaitForContent("app", "CCC\nAAA\nBBBBBBB\n")) << "older text beyond the new position stays";
}

TEST_F(FileLoggerTest, LimitZeroOverwritesTheStartAfterEveryPass)
{
    // Any position reaches a limit of 0. "AAAA" with its line end is 5 bytes; the next 3 bytes
    // cover the first three letters and leave "A" and the old line end.
    FileLogger logger(Toolkit::LogInfo, L"app", 0);
    logger.Write(L"AAAA\n");
    ASSERT_TRUE(WaitForContent("app", "AAAA\n"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return WriterPosition(LogPath("app")) == 0; }));
    logger.Write(L"BB\n");
    EXPECT_TRUE(WaitForContent("app", "BB\nA\n"));
}

TEST_F(FileLoggerTest, StatementsFromManyThreadsStayWholeAndSecretsMasked)
{
    {
        Toolkit::ILogger::SetLogger(
            Toolkit::smart_ptr<Toolkit::ILogger>(new FileLogger(Toolkit::LogInfo, L"app", 0x500000)));
        const std::string pin = "4711";
        // The four digits come out as eight stars, so the mask does not give away the length of
        // this value.
        KX_LOG_INFO("Entering PIN " << Toolkit::Masked(pin));
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < 200; ++i)
                    KX_LOG_INFO("thread " << t << " line " << i);
            });
        // All threads must be done before the logger is replaced, or their late statements would
        // miss the file and the count.
        for (auto& th : threads)
            th.join();
        KX_LOG(Toolkit::LogTrace, "above the logger's level");
        // Installing another logger drops the last reference: the file
        // logger writes out its queue and ends.
        Toolkit::ILogger::SetLogger(Toolkit::smart_ptr<Toolkit::ILogger>());
    }
    const std::string text = Read("app");
    EXPECT_EQ(std::string::npos, text.find("4711"));
    EXPECT_NE(std::string::npos, text.find("Entering PIN ********"));
    EXPECT_EQ(std::string::npos, text.find("above the logger's level"));
    size_t count = 0, start = 0;
    // Only text closed by a line end counts as a line; start then moves just past that end.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, ++count) {
        const std::string raw = text.substr(start, end - start);
        kxtest::LogLine line;
        ASSERT_TRUE(kxtest::ParseLogLine(Toolkit::UTF8::ToUNICODE(raw), line)) << raw;
        EXPECT_EQ(L"2", line.severity) << raw;
        EXPECT_TRUE(kxtest::IsClockTime(line.time)) << raw;
        EXPECT_TRUE(kxtest::IsDecimal(line.line)) << raw;
        EXPECT_TRUE(line.message.compare(0, 7, L"thread ") == 0 || line.message == L"Entering PIN ********") << raw;
    }
    // One PIN line plus 4 threads with 200 lines each. Lines torn or merged by concurrent writers
    // would fail the parse or change this count.
    EXPECT_EQ(801u, count);
}

TEST_F(FileLoggerTest, DestroyedWhileNoFileCanBeOpened)
{
    // The temporary folder does not exist, so the writer can open neither the normal nor a
    // fallback name. Destruction must still end in time, with the queued text given up.
    m_Env.Env().Set("TMPDIR", m_Env.Tmp().File("missing/folder"));
    const auto start = std::chrono::steady_clock::now();
    {
        FileLogger logger(Toolkit::LogInfo, L"app", 0x500000);
        logger.Write(L"lost\n");
        EXPECT_TRUE(logger.GetFilePath().empty());
    }
    EXPECT_LT(kxtest::ElapsedMs(start), 5000);
    // The logger must not create the missing folders itself.
    EXPECT_FALSE(PathManager::Exists(m_Env.Tmp().WFile("missing")));
}

} // namespace

namespace {

// Before the program's folders exist the log still goes to the user's
// temporary folder, not to the root of the file system.
TEST(FileLoggerWithoutProgramFolders, WritesToTheTemporaryFolder)
{
    kxtest::SystemTestEnvironment env;
    // Installs no path manager, so the logger has to find its folder without one.
    kxtest::SingletonScope<PathManager> none(static_cast<PathManager*>(nullptr));
    {
        FileLogger logger(Toolkit::LogInfo, L"early", 0x500000);
        logger.Write(L"first\n");
        ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::ReadFile(env.Tmp().File("early.kxlog")) == "first\n"; }));
        EXPECT_EQ(env.Tmp().WFile("early.kxlog"), logger.GetFilePath());
    }
    // An empty folder name put before "/early.kxlog" would have placed the file in the root.
    EXPECT_NE(0, access("/early.kxlog", F_OK));
}

} // namespace
