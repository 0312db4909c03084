// Target wispr: the WISPr reply parser on any page a hotspot gateway may
// send. Property (WisprFuzz.h, shared with the seeded-edit test of the
// Wi-Fi library): a delay never past its bound, a valid reply only with
// its block, the same result when parsed again, no read past the text and
// no unbounded recursion.
#include "fuzz/FuzzCheck.h"
#include "fuzz/WisprFuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KX_FUZZ_CHECK(kxtest::FuzzWisprOnce(reinterpret_cast<const char*>(data), size));
    return 0;
}
