// Starting a child with vfork from a test process: no copy of the
// address space (a sanitized or GUI test process is large, and the copy
// is dropped again at exec). The child shares the parent's memory until it
// execs, so no handler of the test may run in it: signals stay blocked
// across the vfork, and the child puts handled ones back to their default
// before it unblocks them.
#pragma once

#include <csignal>
#include <pthread.h>

namespace kxtest {

class VforkSignals
{
public:
    // In the parent, before vfork.
    VforkSignals()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &m_Old);
    }
    // In the parent, once vfork returned.
    ~VforkSignals() { pthread_sigmask(SIG_SETMASK, &m_Old, nullptr); }
    VforkSignals(const VforkSignals&) = delete;
    VforkSignals& operator=(const VforkSignals&) = delete;

    // In the child, before exec: system calls only.
    void InChild() const
    {
        for (int sig = 1; sig < NSIG; ++sig) {
            struct sigaction action;
            if (sigaction(sig, nullptr, &action) == 0 && action.sa_handler != SIG_IGN &&
                action.sa_handler != SIG_DFL) {
                action.sa_handler = SIG_DFL;
                action.sa_flags = 0;
                sigaction(sig, &action, nullptr);
            }
        }
        sigprocmask(SIG_SETMASK, &m_Old, nullptr);
    }

private:
    sigset_t m_Old;
};

} // namespace kxtest
