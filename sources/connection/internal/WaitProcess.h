// WaitProcess: a thread that waits for one child process to end, so that a
// dial-up job can poll IsRunning() instead of blocking in waitpid. The
// child's exit status is not kept. Destroying the object waits for the
// child: release it only once the child has ended (or is being ended).
// Not public: the PPP plug-in follows its child through a process handle
// of its own (DialupProcesses) and nothing else needs the thread; exported
// only for the library's own tests.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/Thread.h"

#include <sys/types.h>

namespace Connection {

class KX_EXPORT WaitProcess : public Toolkit::Thread
{
public:
    explicit WaitProcess(int pid);
    virtual ~WaitProcess();

    int GetPid() const { return m_iPid; }

protected:
    // Returns when the child has ended, or at once when it is no child of
    // this process.
    int DoWork() override;

private:
    const int m_iPid;
};

} // namespace Connection
