// DownloadController: the worker that downloads a list of updates (answers
// of earlier checks) one after the other: each through the loaded
// upgrader of its id (Download, then GetProgress read every
// Delays::downloadPoll while it runs), each step sent as OnDownload with
// the one record of the run; INSTALL once every entry is downloaded (also
// when a Stop(true) came too late to stop any), else ABORTED after a
// Stop(true). A download that ends otherwise than DOWNLOADED ends the
// walk.
//
// Threads: DoWork and the notifications on its own thread; Stop,
// StopPlugin and the destructor on the callers'.
#pragma once

#include "liveupdate/LiveUpdateEvent.h"

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Thread.h"

#include <atomic>
#include <list>

namespace LiveUpdateLib {

class DownloadController;
typedef Toolkit::smart_ptr<DownloadController, Toolkit::smart_ptr_policy> DownloadControllerPtr;

class KX_EXPORT DownloadController : public Toolkit::Thread, public Toolkit::EventNotifier<LiveUpdateEvent>
{
public:
    typedef std::list<LiveUpdateInfosPtr> UpdateList;

    static DownloadControllerPtr Create(const UpdateList& updates);
    virtual ~DownloadController();

    bool Start();
    void Stop(bool notify);
    void StopPlugin(unsigned int id);

protected:
    explicit DownloadController(const UpdateList& updates);
    int DoWork() override;

private:
    // Downloads the entry with that upgrader; false when the entry failed.
    bool DownloadWith(const LiveUpdatePluginPtr& plugin, const LiveUpdateInfos& entry, bool software,
                      unsigned int& finished);
    void Send();

    Toolkit::EventObject m_StopEvent;
    DownloadInfosPtr m_pDownloadInfos;
    std::atomic<bool> m_bNotifyListeners;
    UpdateList m_lstUpdates;
    std::atomic<bool> m_bStopRequested;
    std::atomic<unsigned int> m_uCurrentPluginId;
    std::atomic<bool> m_bPluginStopped;
};

} // namespace LiveUpdateLib
