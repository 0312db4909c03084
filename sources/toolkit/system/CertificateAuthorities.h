// CertificateAuthorities: the one process-wide choice of the authorities
// every HTTPS exchange trusts: a PEM file, or empty for the system's own.
// The program sets it at start from its preferences ("App" /
// "CertificateAuthorities"); the HTTP clients read it at each exchange.
// Any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT CertificateAuthorities
{
public:
    static void SetFile(const TString<char>& path);
    static TString<char> GetFile();
};

} // namespace Toolkit
