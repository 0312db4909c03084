// libFuzzer entry over the WISPr reply parser (clang build only, see
// CMakeLists.txt).
#include "../WisprFuzzCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!kxtest::FuzzWisprOnce(reinterpret_cast<const char*>(data), size))
        abort();
    return 0;
}
