// The settings tree dropped, the notification pop-ups closed and the UI
// plug-ins deactivated before the modules go: by the dashboard's close, and
// by the exit path (alone when the start failed or was stopped before the
// dashboard existed: the plug-ins' registrations must not outlive their
// code). Each step is done once for the services in use; a later call
// finds nothing left to do. GUI thread.
#pragma once

namespace UITandle {

// Releases what the UI plug-ins left in the UI services in use; a second
// call does nothing.
void ReleaseUserInterfacePlugins();

} // namespace UITandle
