#include "UI/plugins/liveupdate/lite/BackgroundProcess.h"

#include "UI/plugins/liveupdate/common/ScreenDelays.h"
#include "UI/plugins/liveupdate/lite/ILiveUpdateSettings.h"
#include "UI/plugins/liveupdate/lite/LiteEvents.h"
#include "UI/plugins/liveupdate/lite/MainControler.h"
#include "toolkit/core/ILogger.h"

namespace UILiveUpdate {

namespace {

typedef ILiveUpdateSettings::DateTimePtr DateTimePtr;

DateTimePtr Now()
{
    return DateTimePtr(new Toolkit::DateTime);
}

DateTimePtr Later(const DateTimePtr& from, int hours)
{
    DateTimePtr later(new Toolkit::DateTime(*from));
    later->Add(static_cast<unsigned int>(hours > 0 ? hours : 0), 0u, 0u);
    return later;
}

} // namespace

BackgroundProcess::BackgroundProcess(bool resultKnown, int checkPeriodHours)
    : m_bStop(false), m_pWakeUp(new Toolkit::EventObject(false, false)), m_bUpdate(resultKnown),
      m_bManualRequest(false), m_bUpdateAvailable(false), m_nCheckPeriod(checkPeriodHours)
{
}

BackgroundProcess::~BackgroundProcess()
{
    Stop();
}

void BackgroundProcess::Start()
{
    m_bStop = false;
    if (!IsRunning()) {
        // A run that ended on its own is joined before the next.
        Wait();
        m_pWakeUp->Reset();
        if (!Run())
            KX_LOG_ERROR("The automatic update check could not be started");
    }
}

void BackgroundProcess::Stop()
{
    m_bStop = true;
    m_pWakeUp->Signal();
    Wait();
}

bool BackgroundProcess::IsCheckUpdateEnable()
{
    bool on = true;
    LiteSettings()->GetUpdateCheckValue(on);
    return on;
}

int BackgroundProcess::DoWork()
{
    KX_LOG_INFO("*** Start update checking ***");
    const ScreenDelays delays = ScreenDelays::Get();
    ILiveUpdateSettingsPtr settings = LiteSettings();
    bool firstRun = false;
    unsigned int wait = delays.checkIdlePass;
    int countdown = 0;
    bool firstCheckPending = false;
    if (IsCheckUpdateEnable() && !m_bUpdate) {
        firstRun = true;
        wait = delays.checkFirstPass;
        countdown = 1;
        firstCheckPending = true;
    }
    const DateTimePtr start = Now();
    DateTimePtr next;
    settings->GetNextDateTime(next);
    bool notified = false;
    for (;;) {
        const DateTimePtr now = Now();
        // Seconds from the next planned time to now (negative before it).
        const long long overdue = now->GetTotalSecondes(next);
        const long long minutes = overdue / 60;
        const long long seconds = now->GetTotalSecondes(start);
        if (IsCheckUpdateEnable()) {
            if (m_bManualRequest) {
                next = now;
                firstCheckPending = false;
            }
            const bool due = (!m_bUpdate && overdue * 1000 >= static_cast<long long>(delays.checkAfterRequest)) ||
                             (firstCheckPending && seconds * 1000 > static_cast<long long>(delays.checkFirstAfter));
            if (due) {
                next = now;
                wxCommandEvent check(MainControler::EVT_AUTO_CHECK, 0);
                DispatchEvent(check);
                firstCheckPending = false;
            } else if (m_bUpdate && notified) {
                // Once a result is known, a check each time the planned
                // time has passed, the next one a period later.
                DateTimePtr planned;
                settings->GetNextDateTime(planned);
                if (now->GetTotalSecondes(planned) >= 0) {
                    next = now;
                    settings->SetNextDateTime(Later(now, m_nCheckPeriod));
                    wxCommandEvent check(MainControler::EVT_AUTO_CHECK, 0);
                    DispatchEvent(check);
                }
            }
            if (m_bUpdate) {
                if (!notified && (minutes == 0 || firstRun || m_bUpdateAvailable)) {
                    next = Later(next, m_nCheckPeriod);
                    settings->SetNextDateTime(next);
                    firstRun = false;
                }
                UINewUpdateEvent reminder(MainControler::EVT_NEWUPDATE_DETECTED, m_bUpdateAvailable);
                DispatchEvent(reminder);
                if (countdown > 0 && --countdown == 0)
                    wait = delays.checkIdlePass;
                notified = true;
            }
        }
        if (m_bStop || m_pWakeUp->Wait(wait))
            break;
    }
    KX_LOG_INFO("*** Terminate update checking ***");
    return 0;
}

} // namespace UILiveUpdate
