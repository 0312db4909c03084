// UIKit::Animation: the slide animation value carried by navigation calls
// to the dashboard (1 the settings panel opens, 3 a screen slides in, 4 a
// screen is left). The runtime passes it through; the dashboard reads it.
#pragma once

namespace UIKit {

typedef int Animation;

} // namespace UIKit
