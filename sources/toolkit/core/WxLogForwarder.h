// Carries wxWidgets' own log messages into the process log: an empty time
// column, "wx" as the line number and the wx time stamp (seconds) as the
// function name.
#pragma once

#include "toolkit/core/Export.h"

#include <wx/log.h>

namespace Toolkit {

class KX_EXPORT WxLogForwarder : public wxLog
{
public:
    // Becomes the active wx log target; the previous one is not kept.
    WxLogForwarder();
    virtual ~WxLogForwarder();

    // Maps a wx level to a severity (0/1 error, 2 warning, 3/4 information,
    // 5-7 trace, else 4).
    static int MapLevel(unsigned long level);

protected:
    virtual void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;
};

} // namespace Toolkit
