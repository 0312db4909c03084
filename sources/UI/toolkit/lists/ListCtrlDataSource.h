// UIKit::ListCtrlDataSource: the data source lists and list-backed screens
// expect; it adds nothing to IDataSource but the row template chosen at
// construction. A list's own built-in data source is one with the template
// "UIKit::ListItemCtrl". Threads and ownership as IDataSource's.
#pragma once

#include "UI/toolkit/lists/DataSource.h"

namespace UIKit {

class KX_EXPORT ListCtrlDataSource : public IDataSource
{
public:
    explicit ListCtrlDataSource(const TString<wchar_t>& rowTemplateName);
    ~ListCtrlDataSource() override;
};

} // namespace UIKit
