#include "UI/toolkit/controls/OpenUrlOperation.h"

#include "UI/toolkit/controls/UIUtil.h"

namespace UIKit {

OpenUrlOperation::OpenUrlOperation(const TString<wchar_t>& url) : Toolkit::BackgroundOperation(0), m_strUrl(url) {}

OpenUrlOperation::~OpenUrlOperation() {}

void OpenUrlOperation::DoOperation()
{
    Util::OpenBrowserUrl(m_strUrl);
}

} // namespace UIKit
