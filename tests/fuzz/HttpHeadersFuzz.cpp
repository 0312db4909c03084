// Target http_headers: the HTTP client's header block reader on any bytes.
// Property (HttpHeadersFuzz.h, shared with the seeded-edit test of the
// web client): the status stays a three-digit number or 0, every field
// name is non-empty without ':' or white space, the block kept stays
// within its bound (nothing kept once it overflowed), and nothing is read
// past a line; a Content-Range value taken is a byte range inside the
// file, and its plain form "bytes <first>-<last>/<total>" of such a range
// is always taken, with its numbers.
#include "fuzz/FuzzCheck.h"
#include "fuzz/HttpHeadersFuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KX_FUZZ_CHECK(kxtest::FuzzHeadersOnce(reinterpret_cast<const char*>(data), size));
    return 0;
}
