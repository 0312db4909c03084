// libcurl is opened on its first use, not at start: it brings in the TLS,
// Kerberos, LDAP and SSH libraries (about 4 MB resident), and a program
// that never talks to an update server has no use for them. The functions
// below stand in for libcurl's within this library (hidden symbols: the
// calls of this library bind to them, nothing else in the process does)
// and forward to the ones found in "libcurl.so.4". When the library or one
// of its functions cannot be found, that is logged once and every call
// fails the way libcurl reports a failure: no handle, or an error code.
// Its global start (the TLS library's, which stays resident) is made here,
// once, right after the load, so no caller makes its own.
#include "toolkit/core/ILogger.h"

#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace {

struct CurlFunctions
{
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    bool ok = false;
};

template <typename F>
bool FindCurlFunction(void* handle, const char* name, F& function)
{
    function = reinterpret_cast<F>(::dlsym(handle, name));
    if (!function)
        KX_LOG_ERROR("The HTTP library has no function " << name << " : no HTTP exchange can be made");
    return function != nullptr;
}

const CurlFunctions& LoadedCurl()
{
    static CurlFunctions lib;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the rest of the process: its handles may be alive
        // until exit, and its global start is never undone.
        void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            KX_LOG_ERROR("Unable to load the HTTP library libcurl.so.4 (" << (why ? why : "unknown reason")
                                                                            << ") : no HTTP exchange can be made");
            return;
        }
        bool ok = FindCurlFunction(handle, "curl_global_init", lib.global_init);
        ok = FindCurlFunction(handle, "curl_free", lib.free) && ok;
        ok = FindCurlFunction(handle, "curl_easy_init", lib.easy_init) && ok;
        ok = FindCurlFunction(handle, "curl_easy_setopt", lib.easy_setopt) && ok;
        ok = FindCurlFunction(handle, "curl_easy_perform", lib.easy_perform) && ok;
        ok = FindCurlFunction(handle, "curl_easy_getinfo", lib.easy_getinfo) && ok;
        ok = FindCurlFunction(handle, "curl_easy_cleanup", lib.easy_cleanup) && ok;
        ok = FindCurlFunction(handle, "curl_easy_strerror", lib.easy_strerror) && ok;
        ok = FindCurlFunction(handle, "curl_slist_append", lib.slist_append) && ok;
        ok = FindCurlFunction(handle, "curl_slist_free_all", lib.slist_free_all) && ok;
        ok = FindCurlFunction(handle, "curl_multi_init", lib.multi_init) && ok;
        ok = FindCurlFunction(handle, "curl_multi_add_handle", lib.multi_add_handle) && ok;
        ok = FindCurlFunction(handle, "curl_multi_remove_handle", lib.multi_remove_handle) && ok;
        ok = FindCurlFunction(handle, "curl_multi_perform", lib.multi_perform) && ok;
        ok = FindCurlFunction(handle, "curl_multi_poll", lib.multi_poll) && ok;
        ok = FindCurlFunction(handle, "curl_multi_wakeup", lib.multi_wakeup) && ok;
        ok = FindCurlFunction(handle, "curl_multi_info_read", lib.multi_info_read) && ok;
        ok = FindCurlFunction(handle, "curl_multi_cleanup", lib.multi_cleanup) && ok;
        ok = FindCurlFunction(handle, "curl_url", lib.url) && ok;
        ok = FindCurlFunction(handle, "curl_url_set", lib.url_set) && ok;
        ok = FindCurlFunction(handle, "curl_url_get", lib.url_get) && ok;
        ok = FindCurlFunction(handle, "curl_url_cleanup", lib.url_cleanup) && ok;
        if (ok && lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            KX_LOG_ERROR("The HTTP library could not start : HTTP exchanges may fail");
        lib.ok = ok;
    });
    return lib;
}

} // namespace

// The declarations are curl.h's (C linkage); these definitions are hidden
// like every symbol of this library that is not exported. The names are in
// parentheses: curl.h's type-checking macros take the same names.

void (curl_free)(void* p)
{
    if (LoadedCurl().ok)
        LoadedCurl().free(p);
}

CURL* (curl_easy_init)(void)
{
    return LoadedCurl().ok ? LoadedCurl().easy_init() : nullptr;
}

// Every option takes one argument, whose type its number tells (curl.h's
// CURLOPTTYPE_ bases); each is passed on as that type.
CURLcode (curl_easy_setopt)(CURL* curl, CURLoption option, ...)
{
    if (!LoadedCurl().ok)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        rc = LoadedCurl().easy_setopt(curl, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        rc = LoadedCurl().easy_setopt(curl, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        rc = LoadedCurl().easy_setopt(curl, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        rc = LoadedCurl().easy_setopt(curl, option, va_arg(args, curl_off_t));
    else
        rc = LoadedCurl().easy_setopt(curl, option, va_arg(args, void*));
    va_end(args);
    return rc;
}

CURLcode (curl_easy_perform)(CURL* curl)
{
    return LoadedCurl().ok ? LoadedCurl().easy_perform(curl) : CURLE_FAILED_INIT;
}

// Every item takes one pointer to where its value goes.
CURLcode (curl_easy_getinfo)(CURL* curl, CURLINFO info, ...)
{
    if (!LoadedCurl().ok)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* where = va_arg(args, void*);
    va_end(args);
    return LoadedCurl().easy_getinfo(curl, info, where);
}

void (curl_easy_cleanup)(CURL* curl)
{
    if (LoadedCurl().ok)
        LoadedCurl().easy_cleanup(curl);
}

const char* (curl_easy_strerror)(CURLcode code)
{
    return LoadedCurl().ok ? LoadedCurl().easy_strerror(code) : "the HTTP library could not be loaded";
}

curl_slist* (curl_slist_append)(curl_slist* list, const char* text)
{
    return LoadedCurl().ok ? LoadedCurl().slist_append(list, text) : nullptr;
}

void (curl_slist_free_all)(curl_slist* list)
{
    if (LoadedCurl().ok)
        LoadedCurl().slist_free_all(list);
}

CURLM* (curl_multi_init)(void)
{
    return LoadedCurl().ok ? LoadedCurl().multi_init() : nullptr;
}

CURLMcode (curl_multi_add_handle)(CURLM* multi, CURL* curl)
{
    return LoadedCurl().ok ? LoadedCurl().multi_add_handle(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode (curl_multi_remove_handle)(CURLM* multi, CURL* curl)
{
    return LoadedCurl().ok ? LoadedCurl().multi_remove_handle(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode (curl_multi_perform)(CURLM* multi, int* running)
{
    return LoadedCurl().ok ? LoadedCurl().multi_perform(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode (curl_multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned int count, int timeout, int* ready)
{
    return LoadedCurl().ok ? LoadedCurl().multi_poll(multi, extra, count, timeout, ready) : CURLM_INTERNAL_ERROR;
}

CURLMcode (curl_multi_wakeup)(CURLM* multi)
{
    return LoadedCurl().ok ? LoadedCurl().multi_wakeup(multi) : CURLM_INTERNAL_ERROR;
}

CURLMsg* (curl_multi_info_read)(CURLM* multi, int* left)
{
    if (!LoadedCurl().ok) {
        if (left)
            *left = 0;
        return nullptr;
    }
    return LoadedCurl().multi_info_read(multi, left);
}

CURLMcode (curl_multi_cleanup)(CURLM* multi)
{
    return LoadedCurl().ok ? LoadedCurl().multi_cleanup(multi) : CURLM_INTERNAL_ERROR;
}

CURLU* (curl_url)(void)
{
    return LoadedCurl().ok ? LoadedCurl().url() : nullptr;
}

CURLUcode (curl_url_set)(CURLU* url, CURLUPart part, const char* text, unsigned int flags)
{
    return LoadedCurl().ok ? LoadedCurl().url_set(url, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode (curl_url_get)(CURLU* url, CURLUPart part, char** text, unsigned int flags)
{
    return LoadedCurl().ok ? LoadedCurl().url_get(url, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}

void (curl_url_cleanup)(CURLU* url)
{
    if (LoadedCurl().ok)
        LoadedCurl().url_cleanup(url);
}
