/*
 * Creates the shared zero padding on first demand; later calls return the same object.
 */
#include "UI/toolkit/appearance/Padding.h"

namespace UIKit {

Toolkit::smart_ptr<Padding> Padding::_EmptyPadding;

Toolkit::smart_ptr<Padding> Padding::EmptyPadding()
{
    if (_EmptyPadding.IsNull())
        _EmptyPadding = new Padding();
    return _EmptyPadding;
}

} // namespace UIKit
