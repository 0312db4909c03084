// UIKit::OpenUrlOperation: opening a link as a unit of background work, for
// callers that queue it on the thread pool. It only hands the address to
// Util::OpenBrowserUrl, which checks it and posts it to the dashboard.
#pragma once

#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace UIKit {

class KX_EXPORT OpenUrlOperation : public Toolkit::BackgroundOperation
{
public:
    explicit OpenUrlOperation(const TString<wchar_t>& url);
    virtual ~OpenUrlOperation();

    void DoOperation() override;

private:
    TString<wchar_t> m_strUrl;
};

} // namespace UIKit
