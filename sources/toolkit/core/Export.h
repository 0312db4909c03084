// What a deliverable shows to others. Every library and plug-in is compiled
// with hidden symbols (-fvisibility=hidden, inline members hidden too), so
// only what is marked here is in its dynamic symbol table; the rest binds
// inside the deliverable and cannot collide with, or be taken over by, a
// symbol of the same name elsewhere in the process.
//
//   class KX_EXPORT DeviceManager { ... };        // a library's class
//   KX_EXPORT bool ReadCSQ(const TString<char>&);  // a free function
//   extern KX_EXPORT const TString<wchar_t> c_strTestHost;
//   KX_PLUGIN_ENTRY bool GetConnectionPlugin(...); // a plug-in's entry
//
// Mark what other deliverables or the library's tests use: the classes and
// functions of its public headers. Plug-ins mark only their entries. Class
// templates and inline functions need no mark.
#pragma once

#define KX_EXPORT __attribute__((visibility("default")))

// An unmangled entry that a loader finds by name.
#define KX_PLUGIN_ENTRY extern "C" KX_EXPORT
