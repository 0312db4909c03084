#include "liveupdate/CheckUpdatesThread.h"

#include "liveupdate/Delays.h"
#include "liveupdate/LiveUpdateSettings.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ThreadName.h"
#include "toolkit/data/DateTime.h"

#include <chrono>

namespace LiveUpdateLib {

namespace {

typedef Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> DateTimePtr;

} // namespace

CheckUpdatesThreadPtr CheckUpdatesThread::Create(int frequency)
{
    CheckUpdatesThreadPtr timer(new CheckUpdatesThread(frequency));
    if (!timer->Run())
        KX_LOG_ERROR("Unable to start the automatic check timer");
    return timer;
}

CheckUpdatesThread::CheckUpdatesThread(int frequency)
    : m_StopEvent(false, false), m_nFrequency(frequency > 0 ? frequency : LiveUpdateSettings::c_nDefaultFrequency),
      m_bChecked(false), m_bFirstCheckRequested(false)
{
}

CheckUpdatesThread::~CheckUpdatesThread()
{
    if (IsRunning())
        Stop(false);
    Wait();
}

void CheckUpdatesThread::Stop(bool)
{
    m_StopEvent.Signal();
    Wait();
}

void CheckUpdatesThread::SetChecked(bool checked)
{
    if (m_bFirstCheckRequested)
        m_bChecked = checked;
}

void CheckUpdatesThread::Request()
{
    // The next automatic check comes one period from now.
    DateTimePtr next(new Toolkit::DateTime());
    next->Add(static_cast<unsigned int>(m_nFrequency), 0u, 0u);
    LiveUpdateSettings::Current()->SetNextDateTime(next);
    const TString<wchar_t> shown = next->GetString();
    KX_LOG_INFO("***************************************************************\n* Next checking at: "
                << shown << "\n***************************************************************");
    m_bFirstCheckRequested = true;
    ForEachListener([&](const ListenerPtr& listener) {
        Toolkit::Guarded("OnCheckUpdateRequested", [&] { listener->OnCheckUpdateRequested(); });
    });
}

int CheckUpdatesThread::DoWork()
{
    Toolkit::NameThisThread("kx-update-timer");
    const auto start = std::chrono::steady_clock::now();
    bool firstPass = true;
    unsigned int wait = Delays::Get().timerFirstPass;
    for (;;) {
        const Delays delays = Delays::Get();
        if (firstPass) {
            const auto age = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            if (age.count() >= static_cast<long long>(delays.timerFirstRequestAfter)) {
                firstPass = false;
                Request();
                wait = delays.timerAfterRequest;
            } else {
                wait = delays.timerFirstPass;
            }
        } else {
            DateTimePtr next;
            LiveUpdateSettings::Current()->GetNextDateTime(next);
            if (next && *next <= Toolkit::DateTime())
                Request();
            wait = m_bChecked ? delays.timerIdlePass : delays.timerAfterRequest;
        }
        if (m_StopEvent.Wait(wait))
            return 0;
    }
}

} // namespace LiveUpdateLib
