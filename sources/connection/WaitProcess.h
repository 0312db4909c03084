// WaitProcess: a thread that waits for one child process to end, so that a
// dial-up job can poll IsRunning() instead of blocking in waitpid. The
// child's exit status is not kept. Destroying the object waits for the
// child: release it only once the child has ended (or is being ended).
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
