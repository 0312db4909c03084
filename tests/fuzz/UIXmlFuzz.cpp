// Target ui_xml: the UI descriptions' XML parser on any text, parsed whole
// and deferred. Property (UIXmlFuzz.h, shared with the parser's seeded
// test): every deferred child completes, the written document's size is
// the size announced, the written text parses again, nothing is read past
// the text.
#include "fuzz/FuzzCheck.h"
#include "fuzz/UIXmlFuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KX_FUZZ_CHECK(kxtest::FuzzXmlOnce(reinterpret_cast<const char*>(data), size));
    return 0;
}
