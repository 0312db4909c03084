/*
 * Checks that messages logged through wxWidgets come out of the toolkit's logger as its own log
 * lines, with the wx levels mapped to toolkit severities. The fixture tests install a capturing
 * logger, create a forwarder, which makes itself the active wx target, log through wx and read the
 * captured lines back. The logger is shared by the whole process, so the previous one is saved
 * before each test and put back after it.
 */
#include "toolkit/core/WxLogForwarder.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "support/LogCapture.h"
#include "support/LogLine.h"

#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

#include <ctime>

using Toolkit::ILogger;
using Toolkit::smart_ptr;

namespace {

class WxLogForwarderTest : public ::testing::Test
{
protected:
    kxtest::CaptureLogger& Install(Toolkit::LogSeverity level)
    {
        // The smart_ptr made below owns the logger. This pointer and the returned reference only
        // borrow it and are good until TearDown installs the previous logger.
        m_pCapture = new kxtest::CaptureLogger(level);
        ILogger::SetLogger(smart_ptr<ILogger>(m_pCapture));
        return *m_pCapture;
    }
    void SetUp() override { m_Previous = *ILogger::s_pInstance; }
    void TearDown() override { ILogger::SetLogger(m_Previous); }

    wxInitializer m_Wx;
    smart_ptr<ILogger> m_Previous;
    kxtest::CaptureLogger* m_pCapture = nullptr;
};

TEST_F(WxLogForwarderTest, WxMessagesBecomeLogLines)
{
    ASSERT_TRUE(m_Wx.IsOk());
    auto& log = Install(Toolkit::LogInfo);
    smart_ptr<Toolkit::WxLogForwarder> forwarder(new Toolkit::WxLogForwarder());
    EXPECT_EQ(forwarder.get(), wxLog::GetActiveTarget());

    const long before = static_cast<long>(time(nullptr));
    wxLogWarning("disk %s is full", "sda1");
    wxLogError("cannot open %d files", 3);
    wxLogMessage("plain message");
    // Has severity 3, beyond what a logger at LogInfo takes, so only three of the four messages
    // are expected.
    wxLogDebug("debug detail");
    const long after = static_cast<long>(time(nullptr));

    const auto lines = log.Lines();
    ASSERT_EQ(3u, lines.size()) << Toolkit::UTF8::ToUTF8(log.Text());
    const std::wstring expected[][2] = {
        {L"1", L"disk sda1 is full"}, {L"0", L"cannot open 3 files"}, {L"2", L"plain message"}};
    for (size_t i = 0; i < 3; ++i) {
        // The time column is empty: severity, one blank, then " : ".
        kxtest::LogLine l;
        ASSERT_TRUE(kxtest::ParseLogLine(lines[i], l)) << Toolkit::UTF8::ToUTF8(lines[i]);
        EXPECT_EQ(expected[i][0], l.severity);
        EXPECT_EQ(L"", l.time);
        EXPECT_EQ(L"wx", l.line);
        ASSERT_TRUE(kxtest::IsDecimal(l.function)) << Toolkit::UTF8::ToUTF8(lines[i]);
        // The function column carries the message's time in seconds, which is checked against
        // clock readings taken before and after the calls.
        const long stamp = std::stol(l.function);
        EXPECT_GE(stamp, before);
        // time() reads a coarse clock that may lag wx's precise one across
        // a second boundary.
        EXPECT_LE(stamp, after + 1);
        EXPECT_EQ(expected[i][1], l.message);
    }

    // Gone: no target is left behind (GetActiveTarget would make a default
    // one, so look without it).
    forwarder = smart_ptr<Toolkit::WxLogForwarder>();
    EXPECT_EQ(nullptr, wxLog::SetActiveTarget(nullptr));
}

TEST_F(WxLogForwarderTest, DebugMessagesReachADetailedLogger)
{
    auto& log = Install(Toolkit::LogDetail);
    Toolkit::WxLogForwarder forwarder;
    wxLogDebug("debug detail");
    const auto lines = log.Lines();
    ASSERT_EQ(1u, lines.size()) << Toolkit::UTF8::ToUTF8(log.Text());
    kxtest::LogLine l;
    ASSERT_TRUE(kxtest::ParseLogLine(lines[0], l));
    EXPECT_EQ(L"3", l.severity);
    EXPECT_EQ(L"debug detail", l.message);
    // Checks the raw text too: the two blanks after the severity enclose the empty time column.
    EXPECT_EQ(L"3  : wx : ", lines[0].substr(0, 10));
}

TEST(WxLogForwarderLevelTest, LevelMapping)
{
    struct Case
    {
        unsigned long wx;
        int severity;
    };
    // Several wx levels share a severity: both kinds of error give 0, and info, debug and trace
    // give 3. Progress, user-defined levels and the maximum fall through to 4.
    const Case cases[] = {{wxLOG_FatalError, 0}, {wxLOG_Error, 0}, {wxLOG_Warning, 1}, {wxLOG_Message, 2},
                          {wxLOG_Status, 2},     {wxLOG_Info, 3},  {wxLOG_Debug, 3},   {wxLOG_Trace, 3},
                          {wxLOG_Progress, 4},   {wxLOG_User, 4},  {wxLOG_Max, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(c.severity, Toolkit::WxLogForwarder::MapLevel(c.wx)) << c.wx;
}

} // namespace
