// The settings tree dropped, the notification pop-ups closed and the UI
// plug-ins deactivated before the modules go, once per process:
// by the dashboard's close, or by the exit path when the start failed or
// was stopped before the dashboard existed (the plug-ins' registrations
// must not outlive their code). GUI thread.
#pragma once

namespace UITandle {

// Deactivates every UI plug-in the first time; later calls do nothing.
void ReleaseUserInterfacePlugins();

} // namespace UITandle
