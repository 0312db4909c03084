// UpdaterThread: runs the Icera vendor library's updater on a thread of its
// own while the flash polls its progress: the library is asked to log into
// the user's private runtime folder, then its Updater (or IceraUpdater)
// flashes the ";"-separated files over the given port and returns when it
// is over. The library object is shared with the plug-in and outlives the
// thread.
//
// Threads: DoWork on its own thread; GetProgress on the flash worker,
// entering the library at the same time (the library allows it).
#pragma once

#include "toolkit/core/DynamicLibrary.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/core/Thread.h"

namespace FWIceraUpgrader {

class UpdaterThread : public Toolkit::Thread
{
public:
    typedef Toolkit::smart_ptr<Toolkit::DynamicLibrary, Toolkit::smart_ptr_policy> LibraryPtr;

    UpdaterThread(const TString<char>& files, const TString<char>& port, LibraryPtr library);
    virtual ~UpdaterThread();

    bool Start() { return Run(); }
    void EnableLog();
    // The library's step and value; false when it has no Progress.
    bool GetProgress(int& step, int& value);
    // Waits up to `ms` for the updater to return; true when it has.
    bool WaitFor(unsigned int ms) { return m_Done.Wait(ms); }

protected:
    int DoWork() override;

private:
    TString<char> m_strFiles;
    TString<char> m_strPort;
    LibraryPtr m_pLibrary;
    // Set (and kept) once DoWork is over.
    Toolkit::EventObject m_Done;
};

} // namespace FWIceraUpgrader
