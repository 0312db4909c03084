/*
 * Keeps the path in one static string behind a mutex, so threads may set and read it at the same
 * time.
 */
#include "toolkit/system/CertificateAuthorities.h"

#include <mutex>

namespace Toolkit {

namespace {

std::mutex s_Mutex;
TString<char> s_strFile;

} // namespace

void CertificateAuthorities::SetFile(const TString<char>& path)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_strFile = path;
}

TString<char> CertificateAuthorities::GetFile()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    // The returned string is built before the lock is released.
    return s_strFile;
}

} // namespace Toolkit
