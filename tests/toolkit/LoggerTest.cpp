/*
 * Exercises the process-wide logger by swapping in a capturing one and comparing the text it
 * collects. The fixture keeps a copy of the previous logger in SetUp and puts it back in TearDown,
 * so a test may replace the instance as often as it likes. Text reaches the logger through the KX_
 * macros or through raw chains that set a severity, stream pieces and end the line with
 * c_strLogToken3. Full lines are split by ParseLogLine into severity, time, line, function and
 * message, while raw chains carry only their pieces. The last test runs both kinds from several
 * threads over the same shared logger state.
 */
#include "toolkit/core/ILogger.h"

#include "toolkit/core/UTF8.h"
#include "support/LogCapture.h"
#include "support/LogLine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Toolkit::ILogger;
using Toolkit::LogSeverity;
using Toolkit::SetSeverity;
using Toolkit::smart_ptr;

namespace {

// Installs a capturing process logger of the given level for one test and
// puts the previous one back.
class LoggerTest : public ::testing::Test
{
protected:
    // The smart_ptr owns the new logger, so the stored pointer and the returned reference are only
    // borrowed. A second call in the same test replaces the logger, and the caller must go on with
    // the new reference.
    kxtest::CaptureLogger& Install(LogSeverity level)
    {
        m_pCapture = new kxtest::CaptureLogger(level);
        ILogger::SetLogger(smart_ptr<ILogger>(m_pCapture));
        return *m_pCapture;
    }
    // s_pInstance points to a smart_ptr, so it is the smart_ptr that is copied here, which keeps
    // the previous logger alive while the test's own is installed.
    void SetUp() override { m_Previous = *ILogger::s_pInstance; }
    void TearDown() override { ILogger::SetLogger(m_Previous); }

    smart_ptr<ILogger> m_Previous;
    kxtest::CaptureLogger* m_pCapture = nullptr;
};

// Source line of the log statement in Parse, written there and read back by LineLayout to check
// the line field.
int g_line = 0;

void Parse(const std::wstring& path)
{
    // The + 1 names the very next source line, so the log statement must stay directly below;
    // anything put in between makes LineLayout fail.
    g_line = __LINE__ + 1;
    KX_LOG_ERROR("Unable to open file : " << path);
}

// The start of a line has a fixed width: one severity digit and a blank (2), a clock time such as
// 09:00:00.001 (12) and " : " (3), which gives the 17 characters compared at the end.
TEST_F(LoggerTest, LineLayout)
{
    auto& log = Install(Toolkit::LogInfo);
    Parse(L"/tmp/x.ini");
    const std::wstring text = log.Text();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(L'\n', text.back());
    EXPECT_EQ(1u, log.Lines().size());
    kxtest::LogLine l;
    // ParseLogLine is given the line without its line feed, so the last character is cut off after
    // it has been checked above.
    ASSERT_TRUE(kxtest::ParseLogLine(text.substr(0, text.size() - 1), l)) << Toolkit::UTF8::ToUTF8(text);
    EXPECT_EQ(L"0", l.severity);
    EXPECT_TRUE(kxtest::IsClockTime(l.time)) << Toolkit::UTF8::ToUTF8(l.time);
    EXPECT_EQ(std::to_wstring(g_line), l.line);
    EXPECT_EQ(L"Parse", l.function);
    EXPECT_EQ(L"Unable to open file : /tmp/x.ini", l.message);
    // Exactly one blank between severity and time.
    EXPECT_EQ(L"0 " + l.time + L" : ", text.substr(0, 17));
}

// Leaves three lines per call, one for each macro, all under the function name Twice.
int Twice(int v)
{
    KX_TRACE_ENTER();
    KX_LOG_WARNING("odd value " << v);
    KX_TRACE_EXIT_RESULT(v * 2);
    return v * 2;
}

// LogInfo is the lowest level used here that still lets the traces through, since they are written
// with severity 2.
TEST_F(LoggerTest, TracesAndSeverities)
{
    auto& log = Install(Toolkit::LogInfo);
    Twice(21);
    const auto lines = log.Lines();
    ASSERT_EQ(3u, lines.size());
    // Pairs of severity and message in the order the macros run. For an argument of 21 the exit
    // trace shows the result 42.
    const std::wstring expected[][2] = {{L"2", L">>> Twice()"}, {L"1", L"odd value 21"}, {L"2", L"<<< Twice()=42"}};
    for (size_t i = 0; i < 3; ++i) {
        kxtest::LogLine l;
        ASSERT_TRUE(kxtest::ParseLogLine(lines[i], l)) << i;
        EXPECT_EQ(expected[i][0], l.severity);
        EXPECT_TRUE(kxtest::IsClockTime(l.time));
        EXPECT_TRUE(kxtest::IsDecimal(l.line));
        EXPECT_EQ(L"Twice", l.function);
        EXPECT_EQ(expected[i][1], l.message);
    }
}

// Which severities a logger of each level writes.
TEST_F(LoggerTest, LevelFiltersStatements)
{
    struct Case
    {
        LogSeverity level;
        // The digits of the severities that get through, in rising order: a warning logger takes 0
        // and 1 and so gives "01".
        std::wstring written;
    };
    const Case cases[] = {
        {Toolkit::LogError, L"0"},
        {Toolkit::LogWarning, L"01"},
        {Toolkit::LogInfo, L"012"},
        {Toolkit::LogDetail, L"01234"},
    };
    for (const Case& c : cases) {
        // A new logger for each level also starts with no captured lines, so the result of one
        // round cannot run into the next.
        auto& log = Install(c.level);
        for (int s = 0; s <= 4; ++s) {
            const LogSeverity sev = static_cast<LogSeverity>(s);
            // The severity is streamed twice on purpose. SetSeverity decides whether the line
            // passes, then the plain value is written as a piece and prints its number, so the
            // accepted lines joined together spell the expected digits.
            ILogger::Instance() << SetSeverity(sev) << sev << ILogger::c_strLogToken3;
        }
        std::wstring written;
        for (const auto& line : log.Lines())
            written += line;
        EXPECT_EQ(c.written, written) << "level " << c.level;
    }
}

// No SetSeverity has run on either logger, so this shows the state a logger starts in: its pieces
// are dropped at LogInfo and written at LogDetail. A logger reused from the round before would not
// prove that.
TEST_F(LoggerTest, FreshLoggerWritesUnmarkedPiecesOnlyAtLevelFour)
{
    for (LogSeverity level : {Toolkit::LogInfo, Toolkit::LogDetail}) {
        auto& log = Install(level);
        ILogger::Instance() << L"no severity" << ILogger::c_strLogToken3;
        EXPECT_EQ(level == Toolkit::LogDetail, log.Contains(L"no severity")) << level;
    }
}

// A plain enumeration the logger has no knowledge of, used to show that such a value is written as
// its number.
enum Colour
{
    Red = 3
};

// How each kind of value becomes a piece.
TEST_F(LoggerTest, PieceFormatting)
{
    auto& log = Install(Toolkit::LogDetail);
    const wchar_t* nullWide = nullptr;
    char* nullNarrow = nullptr;
    void* nullPointer = nullptr;
    // The address is only printed, never read through, so it need not point to anything.
    int* pointer = reinterpret_cast<int*>(0xABCDEF0);
    struct Case
    {
        const char* name;
        // Streams the piece alone. The loop below sets the severity before it and ends the line
        // after it in separate statements, which works because the process logger keeps its state
        // from one statement to the next.
        std::function<void()> log;
        std::wstring piece;
    };
    // Suffixes and casts pick the type under test. The bytes C3 A9 show the difference between
    // narrow kinds: a literal gives two characters, one per byte, a TString<char> is decoded to
    // the single U+00E9, and a sequence cut off after C3 gives an empty piece. Null text is empty
    // too, but a null void pointer prints 0. A double keeps six significant digits, and the masked
    // value prints eight asterisks although the text has four characters.
    const std::vector<Case> cases = {
        {"int", [] { ILogger::Instance() << -42; }, L"-42"},
        {"unsigned", [] { ILogger::Instance() << 4000000000u; }, L"4000000000"},
        {"short", [] { ILogger::Instance() << static_cast<short>(-7); }, L"-7"},
        {"unsigned short", [] { ILogger::Instance() << static_cast<unsigned short>(65535); }, L"65535"},
        {"long", [] { ILogger::Instance() << 1234567890123L; }, L"1234567890123"},
        {"long long", [] { ILogger::Instance() << LLONG_MIN; }, L"-9223372036854775808"},
        {"unsigned long long", [] { ILogger::Instance() << ULLONG_MAX; }, L"18446744073709551615"},
        {"true", [] { ILogger::Instance() << true; }, L"1"},
        {"false", [] { ILogger::Instance() << false; }, L"0"},
        {"enumeration", [] { ILogger::Instance() << Red; }, L"3"},
        {"severity", [] { ILogger::Instance() << Toolkit::LogWarning; }, L"1"},
        {"wide literal", [] { ILogger::Instance() << L"w\u00e9de"; }, L"w\u00e9de"},
        {"null wide pointer", [&] { ILogger::Instance() << nullWide; }, L""},
        {"narrow literal is not decoded", [] { ILogger::Instance() << "caf\xc3\xa9"; }, L"caf\u00c3\u00a9"},
        {"null narrow pointer", [&] { ILogger::Instance() << nullNarrow; }, L""},
        {"narrow TString is UTF-8", [] { ILogger::Instance() << TString<char>("caf\xc3\xa9"); }, L"caf\u00e9"},
        {"invalid UTF-8 TString", [] { ILogger::Instance() << TString<char>("caf\xc3"); }, L""},
        {"wide TString", [] { ILogger::Instance() << TString<wchar_t>(L"path"); }, L"path"},
        {"standard wide string", [] { ILogger::Instance() << std::wstring(L"std"); }, L"std"},
        {"pointer", [&] { ILogger::Instance() << pointer; }, L"0xabcdef0"},
        {"null pointer", [&] { ILogger::Instance() << nullPointer; }, L"0"},
        {"double", [] { ILogger::Instance() << 3.14159265; }, L"3.14159"},
        {"secret", [] { ILogger::Instance() << Toolkit::Masked(std::string("1234")); }, L"********"},
    };
    for (const Case& c : cases) {
        // Drops the line of the case before, so that the whole captured text can be compared with
        // one piece.
        log.Clear();
        ILogger::Instance() << SetSeverity(Toolkit::LogError);
        c.log();
        ILogger::Instance() << ILogger::c_strLogToken3;
        // An empty piece still gives a line feed, which tells "written as nothing" from "not
        // written at all".
        EXPECT_EQ(c.piece + L"\n", log.Text()) << c.name;
    }
}

// Only the first piece is streamed into the local logger; the text nevertheless ends up in the
// installed one. Both take LogDetail, so the empty text of the local logger is not an effect of
// filtering.
TEST_F(LoggerTest, ChainContinuesOnTheProcessLogger)
{
    auto& process = Install(Toolkit::LogDetail);
    kxtest::CaptureLogger other(Toolkit::LogDetail);
    other << SetSeverity(Toolkit::LogError) << L"first" << L" second" << ILogger::c_strLogToken3;
    EXPECT_TRUE(other.Text().empty());
    EXPECT_EQ(L"first second\n", process.Text());
}

TEST_F(LoggerTest, SetLogger)
{
    auto& log = Install(Toolkit::LogInfo);
    // This copy holds the capturing logger while the null logger takes its place, so log can still
    // be read further down.
    smart_ptr<ILogger> installed(*ILogger::s_pInstance);
    ILogger::SetLogger(installed);
    EXPECT_EQ(&log, ILogger::s_pInstance->get()) << "installing the same logger keeps it";

    // An empty smart_ptr does not leave the process without a logger: a NullLogger is installed
    // instead, and statements written afterwards go nowhere.
    ILogger::SetLogger(smart_ptr<ILogger>());
    ASSERT_FALSE(ILogger::s_pInstance->IsNull());
    EXPECT_NE(nullptr, dynamic_cast<Toolkit::NullLogger*>(ILogger::s_pInstance->get()));
    KX_LOG_ERROR("into the null logger");
    EXPECT_FALSE(log.Contains(L"null logger"));

    smart_ptr<ILogger> made = ILogger::Create();
    EXPECT_NE(nullptr, dynamic_cast<Toolkit::NullLogger*>(made.get()));
    EXPECT_EQ(Toolkit::LogError, made->GetLevel());
}

TEST_F(LoggerTest, TimeFormat)
{
    struct Case
    {
        int h, m, s, ms;
        const wchar_t* text;
    };
    // Hours, minutes and seconds are filled up to two digits and milliseconds to three, so 45 ms
    // becomes "045" and the text has 12 characters.
    for (const Case& c : {Case{9, 0, 0, 1, L"09:00:00.001"}, Case{0, 0, 0, 0, L"00:00:00.000"},
                          Case{23, 59, 59, 999, L"23:59:59.999"}, Case{14, 3, 7, 45, L"14:03:07.045"}})
        EXPECT_EQ(std::wstring(c.text), ILogger::FormatTime(c.h, c.m, c.s, c.ms));

    // The real clock gives a different value on each run, so only the shape is checked.
    const std::wstring now = ILogger::GetTime();
    EXPECT_TRUE(kxtest::IsClockTime(now)) << Toolkit::UTF8::ToUTF8(now);
}

// Statements from several threads at once: every line arrives whole, with
// its own severity; a thread's filtered statements never leak pieces into
// another thread's lines.
TEST_F(LoggerTest, ConcurrentStatementsStayWholeLines)
{
    // LogWarning lets the warnings and errors of the even threads through and drops the infos of
    // the odd ones, so the odd threads must leave no trace.
    auto& log = Install(Toolkit::LogWarning);
    // Both are constants known at compile time, which is why the worker lambda can use statements
    // while capturing only t.
    const int threads = 6, statements = 400;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < statements; ++i) {
                // The macros stand without braces between if and else, so each has to expand to a
                // single statement that leaves the else to this if.
                if (t % 2 == 0)
                    KX_LOG_WARNING("thread " << t << " statement " << i << " a" << " b" << " c" << " end");
                else
                    KX_LOG_INFO("filtered " << t << " " << i);
                // Raw chains share the logger's state with the macros.
                ILogger::Instance() << SetSeverity(t % 2 == 0 ? Toolkit::LogError : Toolkit::LogInfo) << L"raw "
                                    << t << L" " << i << ILogger::c_strLogToken3;
            }
        });
    for (auto& w : workers)
        w.join();

    // The thread that wrote a whole, well-formed line; -1 for anything else.
    auto writer = [](const std::wstring& line) {
        int t = -1, i = -1;
        // swscanf is satisfied with a matching beginning, so the line is rebuilt from the two
        // numbers and compared as a whole. "raw 2 17raw 4 3" would scan as 2 and 17 but fail that
        // comparison.
        if (swscanf(line.c_str(), L"raw %d %d", &t, &i) == 2)
            return line == L"raw " + std::to_wstring(t) + L" " + std::to_wstring(i) ? t : -1;
        // Anything that is not a raw line must be a complete macro line. The function is
        // operator() because the statement sits in a lambda, and the severity is 1 because only
        // warnings pass.
        kxtest::LogLine l;
        if (!kxtest::ParseLogLine(line, l) || l.severity != L"1" || !kxtest::IsClockTime(l.time) ||
            !kxtest::IsDecimal(l.line) || l.function != L"operator()" ||
            swscanf(l.message.c_str(), L"thread %d statement %d", &t, &i) != 2)
            return -1;
        return l.message == L"thread " + std::to_wstring(t) + L" statement " + std::to_wstring(i) + L" a b c end" ? t
                                                                                                                : -1;
    };
    std::vector<int> seen(threads, 0);
    for (const auto& line : log.Lines()) {
        const int t = writer(line);
        // The range is checked before t is used as an index, since writer gives -1 for a damaged
        // line.
        if (t < 0 || t >= threads) {
            ADD_FAILURE() << "broken line: " << Toolkit::UTF8::ToUTF8(line);
            continue;
        }
        EXPECT_EQ(0, t % 2) << "a filtered statement got through";
        ++seen[t];
    }
    // Each even thread writes one warning and one raw error per round, so 400 rounds give 800
    // lines. Fewer would mean lost lines.
    for (int t = 0; t < threads; t += 2)
        EXPECT_EQ(2 * statements, seen[t]) << "thread " << t;
}

} // namespace
