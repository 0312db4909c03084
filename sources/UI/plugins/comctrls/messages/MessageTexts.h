// What the error, information and question screens share: the two labels
// found by name below the screen, and the delegate's title and message
// copied into them. A label the description lacks (or that is no text
// label) is null and its text skipped. GUI thread.
#pragma once

#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/Delegate.h"

namespace UICommonCtrls {
namespace detail {

struct MessageLabels
{
    UIKit::StaticTextCtrl* title = nullptr;
    UIKit::StaticTextCtrl* message = nullptr;

    void Find(wxWindow* screen)
    {
        title = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(screen, L"TitleLabel", true);
        message = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(screen, L"Status", true);
    }

    void Show(const UIKit::IDelegate& delegate)
    {
        if (title)
            title->SetControlLabel(delegate.GetTitleText());
        if (message)
            message->SetControlLabel(delegate.GetMessageText());
    }
};

} // namespace detail
} // namespace UICommonCtrls
