#include "UI/toolkit/OpenUrlOperation.h"

#include "UI/toolkit/UIUtil.h"

namespace UIKit {

OpenUrlOperation::OpenUrlOperation(const TString<wchar_t>& url) : Toolkit::BackgroundOperation(0), m_strUrl(url) {}

OpenUrlOperation::~OpenUrlOperation() {}

void OpenUrlOperation::DoOperation()
{
    Util::OpenBrowserUrl(m_strUrl);
}

} // namespace UIKit
