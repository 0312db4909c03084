// WaitProcess: a thread that waits for one child process to end, so that a
// dial-up job can poll IsRunning() instead of blocking in waitpid. The
// child's exit status is not kept. Destroying the object waits for the
// child: release it only once the child has ended (or is being ended).
// Made not to reap, it only notes the end: the child stays a zombie, its id
// reserved (no signal can reach a recycled id), until its owner reaps it.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/Thread.h"

#include <sys/types.h>

namespace Connection {

class KX_EXPORT WaitProcess : public Toolkit::Thread
{
public:
    explicit WaitProcess(int pid, bool reap = true);
    virtual ~WaitProcess();

    int GetPid() const { return m_iPid; }

protected:
    // Returns when the child has ended, or at once when it is no child of
    // this process.
    int DoWork() override;

private:
    const int m_iPid;
    const bool m_bReap;
};

} // namespace Connection
