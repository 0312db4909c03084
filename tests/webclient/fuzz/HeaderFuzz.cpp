// libFuzzer entry over the HTTP client's header reader (clang build only,
// see CMakeLists.txt).
#include "../HeaderFuzzCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!kxtest::FuzzHeadersOnce(reinterpret_cast<const char*>(data), size))
        abort();
    return 0;
}
