// DynamicLibrary: opens a shared object at run time (immediate binding,
// global symbols) and looks up its unmangled entry symbols. The handle can
// be handed over with Detach, so that the library stays loaded after this
// object is gone, and unloaded later with Unload: the plug-in loader keeps a
// plug-in's library loaded exactly as long as the plug-in object.
//
// Any thread; one object is not guarded.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT DynamicLibrary
{
public:
    // Holds no library.
    DynamicLibrary();
    // Loads `path`. A failure is logged and leaves the object without a
    // library: every GetSymbol then returns null.
    explicit DynamicLibrary(const TString<wchar_t>& path);
    // Unloads the library unless it was detached.
    ~DynamicLibrary();

    // The symbol's address; null, quietly, when it is absent or no library
    // is loaded.
    void* GetSymbol(const TString<wchar_t>& name) const;
    // Hands the handle over (null when none is held); the caller unloads it
    // with Unload once nothing from the library is in use any more.
    void* Detach();
    // Unloads a detached handle; null is ignored.
    static void Unload(void* handle);
    // One more reference to the loaded library (or program) whose code or
    // data holds `address`, for Unload; null when none holds it. A plug-in
    // keeps itself loaded with it while objects it made are alive.
    static void* OpenContaining(const void* address);

    bool IsLoaded() const { return m_pHandle != nullptr; }
    const TString<wchar_t>& GetPath() const { return m_Path; }

    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

private:
    TString<wchar_t> m_Path;
    void* m_pHandle;
};

} // namespace Toolkit
