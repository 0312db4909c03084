#include "liveupdate/FWIceraUpgrader/UpdaterThread.h"

#include "liveupdate/FWCommon/IceraLibrary.h"

namespace FWIceraUpgrader {

UpdaterThread::UpdaterThread(const TString<char>& files, const TString<char>& port, LibraryPtr library)
    : m_strFiles(files), m_strPort(port), m_pLibrary(library), m_Done(false, false)
{
}

UpdaterThread::~UpdaterThread()
{
    Wait();
}

void UpdaterThread::EnableLog()
{
    FWCommon::IceraEnableLog(*m_pLibrary);
}

bool UpdaterThread::GetProgress(int& step, int& value)
{
    return FWCommon::IceraProgress(*m_pLibrary, step, value);
}

int UpdaterThread::DoWork()
{
    struct Done
    {
        Toolkit::EventObject& event;
        ~Done() { event.Signal(); }
    } done{m_Done};
    EnableLog();
    // The progress tells how the flash went, not the updater's result.
    int result = 0;
    FWCommon::IceraRunUpdater(*m_pLibrary, m_strFiles, m_strPort, result);
    return 0;
}

} // namespace FWIceraUpgrader
