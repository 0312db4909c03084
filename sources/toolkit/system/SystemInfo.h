// SystemInfo: facts about the platform (operating-system version and
// family, byte order, the user's rights) and the starting of other
// programs. Every operation is static; the platform answers are cached in
// plain statics after the first successful query (concurrent first calls
// write the same value). Any thread.
//
// The toolkit module still keeps one instance in s_pInstance.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace Toolkit {

class KX_EXPORT SystemInfo
{
public:
    SystemInfo() {}

    static int GetOSMajorVersion();
    static int GetOSMinorVersion();
    // major * 100 + minor * 10.
    static int GetOperatingSystemId();
    // 1 Windows, 2 Mac, 3 Unix, 0 other (not cached).
    static int GetPlatform();
    // 1 big-endian, 2 little-endian, 3 PDP, 0 not recognised (not cached).
    static int GetEndian();
    static bool HasAdministratorCredentials() { return false; }
    static bool HasPowerUserCredentials() { return false; }
    static bool CanElevateCredentialsUsingUAC() { return false; }

    // Starts `program` (a path, not searched for) with `arguments` as its
    // argument vector after the program itself; the environment is
    // inherited. Without `wait`, returns the child's process id at once;
    // with `wait`, waits for the child and returns what the wait returns
    // (the child's id, or -1). A failed start of the child (fork) gives -1.
    // A child that cannot run the program ends with the error number as
    // its exit status.
    static int StartProcess(const TString<wchar_t>& program, const std::vector<TString<wchar_t>>& arguments,
                            bool wait);
    // The same with the arguments split from one line by
    // CmdLineParser::Tokenize.
    static int StartProcess(const TString<wchar_t>& program, const TString<wchar_t>& arguments, bool wait);

    // The mapping of wxWidgets' operating-system identifier and byte order
    // to the results above.
    static int PlatformFromOperatingSystemId(int id);
    static int EndianFromByteOrder(int order);

    static smart_ptr<SystemInfo, smart_ptr_policy>* s_pInstance;
};

} // namespace Toolkit
