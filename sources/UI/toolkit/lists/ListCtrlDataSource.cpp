// The list-backed data source: only its row template. GUI thread.
#include "UI/toolkit/lists/ListCtrlDataSource.h"

namespace UIKit {

ListCtrlDataSource::ListCtrlDataSource(const TString<wchar_t>& rowTemplateName) : IDataSource(rowTemplateName) {}

ListCtrlDataSource::~ListCtrlDataSource() {}

} // namespace UIKit
