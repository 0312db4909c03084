// Target update_descriptors: the update server's descriptors on any bytes,
// through every reader (the firmware link list, the firmware and software
// descriptors, the text descriptor).
// Property (UpdateDescriptorsFuzz.h, shared with the seeded-edit test of
// live update): a document nested past the bound gives no link list and no
// descriptor, one over the size bound no link list; a list holds no empty
// entry, a text descriptor carries no description, and nothing is read
// past the input.
#include "fuzz/FuzzCheck.h"
#include "fuzz/UpdateDescriptorsFuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KX_FUZZ_CHECK(kxtest::FuzzDescriptorsOnce(reinterpret_cast<const char*>(data), size));
    return 0;
}
