#include "toolkit/core/WxLogForwarder.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace Toolkit {

WxLogForwarder::WxLogForwarder()
{
    wxLog::SetActiveTarget(this);
}

WxLogForwarder::~WxLogForwarder()
{
    if (wxLog::GetActiveTarget() == this)
        wxLog::SetActiveTarget(nullptr);
}

int WxLogForwarder::MapLevel(unsigned long level)
{
    switch (level) {
    case 0:
    case 1:
        return LogError;
    case 2:
        return LogWarning;
    case 3:
    case 4:
        return LogInfo;
    case 5:
    case 6:
    case 7:
        return LogTrace;
    default:
        return LogDetail;
    }
}

void WxLogForwarder::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info)
{
    if (!Toolkit::Instance<ILogger>())
        return;
    const LogSeverity s = static_cast<LogSeverity>(MapLevel(level));
    const long stamp = static_cast<long>(info.timestamp);
    const wchar_t* text = msg.wc_str();
    ILogger::Instance() << SetSeverity(s) << s << ILogger::c_strLogToken1 << ILogger::c_strLogToken2 << L"wx"
                        << ILogger::c_strLogToken2 << stamp << ILogger::c_strLogToken2 << text
                        << ILogger::c_strLogToken3;
}

} // namespace Toolkit
