// The kinds of value a preferences dictionary stores; the numbers are those
// of the Type column of the dictionary files.
#pragma once

namespace Preferences {

enum ValueTypes : int
{
    ValueTypeMissing = -1,
    ValueTypeInteger = 0,
    ValueTypeBoolean = 1,
    ValueTypeString = 2,
    ValueTypeDictionary = 3
};

} // namespace Preferences
