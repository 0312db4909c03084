// UITandle::TermSignal: SIGTERM handed from signal context to the GUI
// thread. The handler only sets a flag and writes one byte to a pipe (both
// async-signal-safe); a watcher thread blocked on the pipe's other end
// wakes on it and calls the request function, which posts to the GUI
// thread. The start-up phases test the flag between their steps, so a
// SIGTERM that comes before the dashboard exists ends the start cleanly.
//
// Install and Uninstall run on the GUI thread; the request function runs
// on the watcher thread.
#pragma once

#include <functional>

namespace UITandle {

class TermSignal
{
public:
    // Installs the handler and starts the watcher; false (logged) when the
    // pipe or the thread cannot be made. Installing again does nothing.
    static bool Install(std::function<void()> onRequest);
    // Restores the default handler, ends the watcher (joined) and forgets
    // a request.
    static void Uninstall();
    // A SIGTERM came since Install (false again after Uninstall).
    static bool Requested();
    // The signal handler.
    static void OnSignal(int signal);
};

} // namespace UITandle
