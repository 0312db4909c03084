#include "toolkit/core/DynamicLibrary.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/PluginAction.h"
#include "toolkit/core/UTF8.h"

#include <dlfcn.h>

namespace Toolkit {

DynamicLibrary::DynamicLibrary() : m_pHandle(nullptr) {}

DynamicLibrary::DynamicLibrary(const TString<wchar_t>& path) : m_Path(path), m_pHandle(nullptr)
{
    const TString<char> file = UTF8::ToUTF8(path);
    // The loader takes an empty name for the program itself, whose handle
    // finds the symbols of every library loaded globally.
    if (!file.empty())
        m_pHandle = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!m_pHandle) {
        const char* why = file.empty() ? "empty file name" : dlerror();
        KX_LOG_ERROR("Unable to load library : " << path << " : " << TString<char>(why ? why : ""));
    }
}

DynamicLibrary::~DynamicLibrary()
{
    Unload(m_pHandle);
}

void* DynamicLibrary::GetSymbol(const TString<wchar_t>& name) const
{
    if (!m_pHandle)
        return nullptr;
    const TString<char> symbol = UTF8::ToUTF8(name);
    void* address = dlsym(m_pHandle, symbol.c_str());
    if (!address)
        dlerror(); // a missing symbol is an answer, not an error
    return address;
}

void* DynamicLibrary::Detach()
{
    void* handle = m_pHandle;
    m_pHandle = nullptr;
    return handle;
}

void DynamicLibrary::Unload(void* handle)
{
    if (handle)
        dlclose(handle);
}

void* DynamicLibrary::OpenContaining(const void* address)
{
    Dl_info info = {};
    if (!address || !dladdr(address, &info) || !info.dli_fname)
        return nullptr;
    void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        dlerror();
    return handle;
}

PluginAction::~PluginAction()
{
    DynamicLibrary::Unload(m_pHandle);
}

} // namespace Toolkit
