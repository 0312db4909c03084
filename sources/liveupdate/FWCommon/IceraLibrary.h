// The Icera vendor's updater library as this system calls it, for every
// caller that flashes Icera modems: the candidate list it chooses from,
// its choice (CheckFirmwareVersion), its log, its updater (Updater, or
// IceraUpdater in older builds) and its progress. Entry points are looked
// up by name at each call, so a library that lacks one fails only that
// call. The library itself comes from the vendor and is loaded by the
// caller, which keeps it loaded while any of these run.
//
// Threads: any; the vendor allows Progress while its updater runs on
// another thread.
#pragma once

#include "toolkit/core/DynamicLibrary.h"
#include "toolkit/core/TString.h"

namespace FWCommon {

// The folder's entries matching "*.*" (files and folders), each as the
// folder joined with its name, in UTF-8, separated by ";"; empty when
// there is none.
TString<char> IceraCandidates(const TString<wchar_t>& folder);
// CheckFirmwareVersion over a buffer of exactly the candidates and their
// NUL: `chosen` is what the library left in it (empty: nothing suits the
// modem). False, `chosen` empty, when the library has no such entry.
bool IceraChooseFirmware(const Toolkit::DynamicLibrary& library, const TString<char>& identity,
                         const TString<char>& candidates, TString<char>& chosen);
// The vendor's log "IceraUpdater.log" at level 2 in the user's private
// runtime folder, never the shared temporary one (where a planted link
// would redirect the vendor's writes). False, nothing called, without
// both log entries or without a private folder.
bool IceraEnableLog(const Toolkit::DynamicLibrary& library);
// The updater over `port` with the fixed arguments the vendor documents;
// blocks for the whole flash. False, `result` untouched, without an
// updater entry.
bool IceraRunUpdater(const Toolkit::DynamicLibrary& library, const TString<char>& files, const TString<char>& port,
                     int& result);
// The current step (1 initialisation, 2 download, 3 flash, 4 finalisation)
// and its percentage; false, both untouched, without Progress.
bool IceraProgress(const Toolkit::DynamicLibrary& library, int& step, int& percent);

} // namespace FWCommon
