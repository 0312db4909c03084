/*
 * Collects what the process logger writes in one text buffer and offers it to tests as whole text,
 * as lines or filtered. The environment creates one logger for the whole run and installs it as
 * the process logger; the printer empties it before each test and prints it to stderr when a test
 * did not pass. Log() and the search methods therefore see just the running test. The buffer is
 * guarded by a mutex, because any thread of the code under test may log.
 */
#include "support/LogCapture.h"

#include "support/LogLine.h"

#include "toolkit/core/UTF8.h"

#include <cstdio>

namespace kxtest {

namespace {
// The smart pointer keeps the logger alive for the whole run, even while a test has another logger
// installed; the plain pointer beside it gives access to the capture methods.
Toolkit::smart_ptr<Toolkit::ILogger> g_capture;
CaptureLogger* g_pCapture = nullptr;
// Set when SetUp() created the process-wide holder, so that TearDown() deletes it only in that
// case.
bool g_ownsInstance = false;
} // namespace

// A piece need not be a whole line; Lines() splits the joined text later.
void CaptureLogger::Write(const TString<wchar_t>& piece)
{
    Toolkit::MutexLocker lock(m_Mutex);
    m_Text.append(piece);
}

std::wstring CaptureLogger::Text()
{
    Toolkit::MutexLocker lock(m_Mutex);
    return m_Text;
}

// Splits a copy, so logging may go on meanwhile. Text ending in a line feed gives no empty last
// line, but blank lines inside are kept: "a\n\nb" gives "a", "" and "b".
std::vector<std::wstring> CaptureLogger::Lines()
{
    std::wstring text = Text();
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(L'\n', start);
        if (pos == std::wstring::npos)
            break;
        lines.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

void CaptureLogger::Clear()
{
    Toolkit::MutexLocker lock(m_Mutex);
    m_Text.clear();
}

// Searches the text as a whole, so a needle with a line feed can match across lines.
bool CaptureLogger::Contains(const std::wstring& needle)
{
    return Text().find(needle) != std::wstring::npos;
}

std::wstring CaptureLogger::DumpedText()
{
    // "[<path>]  > " or " < ", 16 columns of three, three blanks, the text.
    const size_t c_TextColumn = 5 + 16 * 3 + 3;
    std::wstring out;
    for (const std::wstring& line : Lines()) {
        size_t at = line.find(L"]  > ");
        if (at == std::wstring::npos)
            at = line.find(L"]  < ");
        // The text starts 56 characters after the marker: with the marker at 10 it starts at 66.
        // Shorter lines are left out.
        if (at != std::wstring::npos && at + c_TextColumn <= line.size())
            out += line.substr(at + c_TextColumn);
    }
    return out;
}

std::vector<std::wstring> CaptureLogger::LinesAt(Toolkit::LogSeverity severity)
{
    const std::wstring column = std::to_wstring(static_cast<int>(severity));
    std::vector<std::wstring> found;
    for (const std::wstring& line : Lines()) {
        LogLine parsed;
        if (ParseLogLine(line, parsed) && parsed.severity == column)
            found.push_back(line);
    }
    return found;
}

// Valid once the environment's SetUp() has run; before that there is no logger to refer to.
CaptureLogger& Log()
{
    return *g_pCapture;
}

std::string CapturedLogText()
{
    return g_pCapture ? Toolkit::UTF8::ToUTF8(g_pCapture->Text()) : std::string();
}

void LogCaptureEnvironment::SetUp()
{
    g_pCapture = new CaptureLogger();
    g_capture = Toolkit::smart_ptr<Toolkit::ILogger>(g_pCapture);
    if (!Toolkit::ILogger::s_pInstance) {
        Toolkit::ILogger::s_pInstance = new Toolkit::smart_ptr<Toolkit::ILogger>(g_capture);
        g_ownsInstance = true;
    } else {
        Toolkit::ILogger::SetLogger(g_capture);
    }
}

void LogCaptureEnvironment::TearDown()
{
    if (g_ownsInstance && Toolkit::ILogger::s_pInstance) {
        delete Toolkit::ILogger::s_pInstance;
        Toolkit::ILogger::s_pInstance = nullptr;
    }
}

void LogCapturePrinter::OnTestStart(const ::testing::TestInfo&)
{
    // This happens before the fixture's SetUp(), so what the fixture logs there is kept for the
    // test.
    if (g_pCapture)
        g_pCapture->Clear();
    // A test may have replaced the process logger; give it back.
    if (Toolkit::ILogger::s_pInstance && g_capture.get() && Toolkit::ILogger::s_pInstance->get() != g_capture.get())
        Toolkit::ILogger::SetLogger(g_capture);
}

void LogCapturePrinter::OnTestEnd(const ::testing::TestInfo& info)
{
    if (!g_pCapture || !info.result() || info.result()->Passed())
        return;
    std::string text = Toolkit::UTF8::ToUTF8(g_pCapture->Text());
    std::fprintf(stderr, "---- captured log of %s.%s ----\n%s---- end of log ----\n", info.test_suite_name(),
                 info.name(), text.c_str());
}

} // namespace kxtest
