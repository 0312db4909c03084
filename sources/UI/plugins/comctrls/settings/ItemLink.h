// The link of the UI toolkit under the common plug-in's names.
#pragma once

#include "UI/toolkit/settings/ItemLink.h"

namespace UICommonCtrls {

using UIKit::ItemLink;
using UIKit::ItemLinkPtr;

} // namespace UICommonCtrls
