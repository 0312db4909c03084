// Log capture for tests: a process logger at level 4 that keeps every line,
// so tests can assert on log text and failures show what was logged.
#pragma once

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Mutex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kxtest {

class CaptureLogger : public Toolkit::ILogger
{
public:
    explicit CaptureLogger(Toolkit::LogSeverity level = Toolkit::LogDetail) : Toolkit::ILogger(level) {}
    void Write(const TString<wchar_t>& piece) override;

    std::vector<std::wstring> Lines();
    std::wstring Text();
    void Clear();
    // True when some captured line contains `needle`.
    bool Contains(const std::wstring& needle);
    // The text columns of the port stream dump's lines, joined in the order
    // logged: what crossed the port as the dump shows it (a masked byte
    // "*", a control byte "."), for a scan that no cut between two dump
    // lines can hide a text from.
    std::wstring DumpedText();
    // The captured lines written at `severity` (the first column).
    std::vector<std::wstring> LinesAt(Toolkit::LogSeverity severity);

private:
    Toolkit::Mutex m_Mutex;
    std::wstring m_Text;
};

// The capture logger of the running test (installed for every test).
CaptureLogger& Log();
// The running test's captured log in UTF-8 (empty before the first test).
std::string CapturedLogText();

class LogCaptureEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;
};

class LogCapturePrinter : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;
};

} // namespace kxtest
