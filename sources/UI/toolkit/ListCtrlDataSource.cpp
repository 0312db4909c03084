#include "UI/toolkit/ListCtrlDataSource.h"

namespace UIKit {

ListCtrlDataSource::ListCtrlDataSource(const TString<wchar_t>& rowTemplateName) : IDataSource(rowTemplateName) {}

ListCtrlDataSource::~ListCtrlDataSource() {}

} // namespace UIKit
