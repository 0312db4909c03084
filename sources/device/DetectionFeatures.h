// The port feature bits as the device core uses them.
#pragma once

#include <cstdint>

namespace Detection {
// Port capabilities from the port's decoration; 0x10000 marks an AT port.
typedef uint32_t Features;
} // namespace Detection

namespace Devices {
const Detection::Features c_uATCommandFeature = 0x10000;
} // namespace Devices
