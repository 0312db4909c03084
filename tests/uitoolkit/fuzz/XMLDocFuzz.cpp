// libFuzzer entry over the XML parser (clang build only, see CMakeLists.txt).
#include "../XMLDocFuzzCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!kxtest::FuzzXmlOnce(reinterpret_cast<const char*>(data), size))
        abort();
    return 0;
}
