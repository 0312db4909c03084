// The logging interface: one process logger reached through s_pInstance,
// fed by chains of insertions. Every statement is one line:
//   <severity> <HH:MM:SS.mmm> : <line> : <function> : <message>\n
// Each admitted value becomes one wide piece. Severity and the pieces of a
// statement in progress are kept per thread, so concurrent statements
// neither filter each other nor interleave: the logger's Write receives
// each statement as one whole line, on the logging thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>

namespace Toolkit {

enum LogSeverity : int32_t
{
    LogError = 0,
    LogWarning = 1,
    LogInfo = 2,
    LogTrace = 3,
    LogDetail = 4
};

struct KX_EXPORT SetSeverity
{
    explicit SetSeverity(LogSeverity s) : m_Severity(s) {}
    LogSeverity m_Severity;
};

class KX_EXPORT ILogger
{
public:
    explicit ILogger(LogSeverity level);
    virtual ~ILogger();

    // Outputs one piece (in practice one whole statement line). Called on
    // the logging thread with no lock of the caller held.
    virtual void Write(const TString<wchar_t>& piece) = 0;
    // Waits up to `timeoutMs` until every piece written so far is out (a
    // logger that queues); true when it is. Others have nothing to wait for.
    virtual bool Flush(unsigned int timeoutMs);
    // The process logger's Flush; true without a logger.
    static bool FlushInstance(unsigned int timeoutMs);

    LogSeverity GetLevel() const { return m_Level; }
    // The severity of the statement the calling thread is logging on this
    // logger (4 before any).
    LogSeverity GetCurrentSeverity() const;
    bool Admits(LogSeverity severity) const { return static_cast<int32_t>(severity) <= static_cast<int32_t>(m_Level); }

    static smart_ptr<ILogger, smart_ptr_policy>* s_pInstance;
    static const TString<wchar_t> c_strLogToken1;
    static const TString<wchar_t> c_strLogToken2;
    static const TString<wchar_t> c_strLogToken3;

    // A new null logger.
    static smart_ptr<ILogger, smart_ptr_policy> Create();
    // Installs `logger` as the process logger; an empty pointer installs a
    // fresh null logger. s_pInstance must exist.
    static void SetLogger(smart_ptr<ILogger, smart_ptr_policy> logger);
    // Local time of day, HH:MM:SS.mmm.
    static TString<wchar_t> GetTime();
    // HH:MM:SS.mmm, each field zero-padded.
    static TString<wchar_t> FormatTime(int hour, int minute, int second, int millisecond);
    static ILogger& Instance() { return **s_pInstance; }

    ILogger& operator<<(const SetSeverity& s);
    ILogger& operator<<(const TString<wchar_t>& s);
    ILogger& operator<<(const TString<char>& s);
    ILogger& operator<<(const int& v);
    ILogger& operator<<(const unsigned int& v);
    ILogger& operator<<(const short& v);
    ILogger& operator<<(const unsigned short& v);
    ILogger& operator<<(const long long& v);
    ILogger& operator<<(const unsigned long long& v);

    template <class T>
    ILogger& operator<<(const T& value)
    {
        if (!Passes())
            return Instance();
        Piece(Format(value));
        return Instance();
    }

    template <class T>
    static TString<wchar_t> Format(const T& value)
    {
        typedef typename std::decay<T>::type D;
        if constexpr (std::is_same<D, const wchar_t*>::value || std::is_same<D, wchar_t*>::value) {
            const wchar_t* p = value;
            return p ? TString<wchar_t>(p) : TString<wchar_t>();
        } else if constexpr (std::is_same<D, const char*>::value || std::is_same<D, char*>::value) {
            const char* p = value;
            TString<wchar_t> out;
            if (p)
                for (; *p; ++p)
                    out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
            return out;
        } else if constexpr (std::is_pointer<D>::value) {
            if (!value)
                return TString<wchar_t>(L"0");
            std::wostringstream os;
            os << L"0x" << std::hex << reinterpret_cast<uintptr_t>(value);
            return os.str();
        } else if constexpr (std::is_enum<D>::value) {
            std::wostringstream os;
            os << static_cast<long long>(value);
            return os.str();
        } else if constexpr (std::is_same<D, std::string>::value) {
            return Narrow(value);
        } else if constexpr (std::is_same<D, char>::value) {
            return TString<wchar_t>(1, static_cast<wchar_t>(static_cast<unsigned char>(value)));
        } else {
            std::wostringstream os;
            os << value;
            return os.str();
        }
    }

protected:
    // Filter test of the calling thread's statement on this logger.
    bool Passes() const { return Admits(GetCurrentSeverity()); }
    // Adds an admitted piece to the calling thread's line; the line-end
    // token hands the whole line to the process logger's Write.
    void Piece(const TString<wchar_t>& piece, bool endOfLine = false);

private:
    static TString<wchar_t> Narrow(const std::string& s);

    LogSeverity m_Level;
    // Names this logger in the per-thread statement state; unlike its
    // address, never reused by a later logger.
    uint64_t m_uSerial;

    ILogger(const ILogger&) = delete;
    ILogger& operator=(const ILogger&) = delete;
};

class KX_EXPORT NullLogger : public ILogger
{
public:
    NullLogger() : ILogger(LogError) {}
    virtual ~NullLogger() {}
    virtual void Write(const TString<wchar_t>&) {}
};

class KX_EXPORT ConsoleLogger : public ILogger
{
public:
    explicit ConsoleLogger(LogSeverity level) : ILogger(level) {}
    virtual ~ConsoleLogger() {}
    virtual void Write(const TString<wchar_t>& piece);
};

class KX_EXPORT DebuggerLogger : public ILogger
{
public:
    explicit DebuggerLogger(LogSeverity level) : ILogger(level) {}
    virtual ~DebuggerLogger() {}
    virtual void Write(const TString<wchar_t>& piece);
};

// Stands for a secret in a log statement: the value never reaches the log.
struct KX_EXPORT Masked
{
    template <class S>
    explicit Masked(const S&) {}
};
inline std::wostream& operator<<(std::wostream& os, const Masked&) { return os << L"********"; }

} // namespace Toolkit

// One log statement on the process logger; `msg` is a chain of insertions.
// Statements made before the toolkit module has created the logger are
// dropped.
#define KX_LOG(sev, msg) KX_LOG_AS(sev, __func__, msg)

// The same, with the function column given: for the steps of one operation
// split into helpers, whose lines still name the operation.
#define KX_LOG_AS(sev, function, msg)                                                         \
    do {                                                                                      \
        if (::Toolkit::ILogger::s_pInstance && !::Toolkit::ILogger::s_pInstance->IsNull() &&  \
            (*::Toolkit::ILogger::s_pInstance)->Admits(sev)) {                                \
            const ::TString<wchar_t> kx_log_time_ = ::Toolkit::ILogger::GetTime();            \
            ::Toolkit::ILogger::Instance()                                                    \
                << ::Toolkit::SetSeverity(sev) << (sev) << ::Toolkit::ILogger::c_strLogToken1 \
                << kx_log_time_.c_str() << ::Toolkit::ILogger::c_strLogToken2                 \
                << static_cast<int>(__LINE__) << ::Toolkit::ILogger::c_strLogToken2           \
                << (function) << ::Toolkit::ILogger::c_strLogToken2 << msg                    \
                << ::Toolkit::ILogger::c_strLogToken3;                                        \
        }                                                                                     \
    } while (0)

#define KX_LOG_ERROR(msg) KX_LOG(::Toolkit::LogError, msg)
#define KX_LOG_WARNING(msg) KX_LOG(::Toolkit::LogWarning, msg)
#define KX_LOG_INFO(msg) KX_LOG(::Toolkit::LogInfo, msg)
#define KX_TRACE_ENTER() KX_LOG_INFO(">>> " << __func__ << "()")
#define KX_TRACE_EXIT() KX_LOG_INFO("<<< " << __func__ << "()")
#define KX_TRACE_EXIT_RESULT(result) KX_LOG_INFO("<<< " << __func__ << "()=" << (result))
