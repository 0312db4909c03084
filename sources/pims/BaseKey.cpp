#include "pims/BaseKey.h"

namespace Pims {

BaseKey::~BaseKey() {}

} // namespace Pims
