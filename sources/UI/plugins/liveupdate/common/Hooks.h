// What the pieces both live update plug-ins compile (the plug-in object,
// the toolbar button, the setting items) ask of the plug-in they are
// built into: each plug-in defines these over its own controller and
// settings. Threads as the callers say.
#pragma once

#include "toolkit/core/TString.h"

#include <wx/event.h>

namespace UILiveUpdate {
namespace Hooks {

// The plug-in's controller, from the plug-in object (GUI thread).
void StartController();
void StopController();
void Hotkey(const TString<wchar_t>& name);

// The toolbar button: its (un)registration with the controller's
// dispatcher, the event type of the controller's update status, and
// whether such an event says updates wait (GUI thread).
void ListenToController(wxEvtHandler* handler, bool listen);
wxEventType ButtonStatusEventType();
bool WantsBlink(wxCommandEvent& event);

// The setting items: "UpdateChecking" and "Frequency" (hours) of the
// group "LiveUpdate" (GUI thread), and the start or stop of automatic
// checking (a pool worker).
bool ReadCheckingOn();
void WriteCheckingOn(bool on);
int ReadFrequencyHours();
void WriteFrequencyHours(int hours);
void ApplyChecking(bool on);

} // namespace Hooks
} // namespace UILiveUpdate
