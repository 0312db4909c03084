#include "toolkit/core/ILogger.h"

#include "toolkit/core/UTF8.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace Toolkit {

smart_ptr<ILogger, smart_ptr_policy>* ILogger::s_pInstance = nullptr;

bool ILogger::Flush(unsigned int)
{
    return true;
}

bool ILogger::FlushInstance(unsigned int timeoutMs)
{
    if (!s_pInstance || s_pInstance->IsNull())
        return true;
    return (*s_pInstance)->Flush(timeoutMs);
}
const TString<wchar_t> ILogger::c_strLogToken1(L" ");
const TString<wchar_t> ILogger::c_strLogToken2(L" : ");
const TString<wchar_t> ILogger::c_strLogToken3(L"\n");

namespace {

// A line longer than this is handed over in parts rather than growing
// without bound when a statement never ends.
const size_t c_uMaxPendingLine = 1 << 20;

struct ThreadLogState
{
    // Serial of the logger the severity was set on (0: none).
    uint64_t logger = 0;
    LogSeverity severity = LogDetail;
    TString<wchar_t> line;
};

thread_local ThreadLogState t_state;

std::atomic<uint64_t> g_uNextSerial(1);

} // namespace

ILogger::ILogger(LogSeverity level) : m_Level(level), m_uSerial(g_uNextSerial++) {}

ILogger::~ILogger() {}

LogSeverity ILogger::GetCurrentSeverity() const
{
    return t_state.logger == m_uSerial ? t_state.severity : LogDetail;
}

void ILogger::Piece(const TString<wchar_t>& piece, bool endOfLine)
{
    ThreadLogState& st = t_state;
    st.line.append(piece);
    if (endOfLine || st.line.size() >= c_uMaxPendingLine) {
        TString<wchar_t> line;
        line.swap(st.line);
        Write(line);
    }
}

smart_ptr<ILogger, smart_ptr_policy> ILogger::Create()
{
    return smart_ptr<ILogger, smart_ptr_policy>(new NullLogger());
}

void ILogger::SetLogger(smart_ptr<ILogger, smart_ptr_policy> logger)
{
    if (!logger.IsNull())
        *s_pInstance = logger;
    else
        *s_pInstance = new NullLogger();
}

TString<wchar_t> ILogger::GetTime()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local;
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &local);
    return FormatTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

TString<wchar_t> ILogger::FormatTime(int hour, int minute, int second, int millisecond)
{
    wchar_t buf[32];
    swprintf(buf, 32, L"%02d:%02d:%02d.%03d", hour, minute, second, millisecond);
    return TString<wchar_t>(buf);
}

TString<wchar_t> ILogger::Narrow(const std::string& s)
{
    return UTF8::ToUNICODE(TString<char>(s));
}

ILogger& ILogger::operator<<(const SetSeverity& s)
{
    t_state.logger = m_uSerial;
    t_state.severity = s.m_Severity;
    return Instance();
}

ILogger& ILogger::operator<<(const TString<wchar_t>& s)
{
    if (Passes())
        Piece(s, &s == &c_strLogToken3);
    return Instance();
}

ILogger& ILogger::operator<<(const TString<char>& s)
{
    if (Passes())
        Piece(UTF8::ToUNICODE(s));
    return Instance();
}

ILogger& ILogger::operator<<(const int& v) { return operator<< <int>(v); }
ILogger& ILogger::operator<<(const unsigned int& v) { return operator<< <unsigned int>(v); }
ILogger& ILogger::operator<<(const short& v) { return operator<< <short>(v); }
ILogger& ILogger::operator<<(const unsigned short& v) { return operator<< <unsigned short>(v); }
ILogger& ILogger::operator<<(const long long& v) { return operator<< <long long>(v); }
ILogger& ILogger::operator<<(const unsigned long long& v) { return operator<< <unsigned long long>(v); }

void ConsoleLogger::Write(const TString<wchar_t>& piece)
{
    std::wcout << piece;
}

void DebuggerLogger::Write(const TString<wchar_t>& piece)
{
    std::wcout << piece;
}

} // namespace Toolkit
