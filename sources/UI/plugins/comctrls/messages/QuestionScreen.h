// UICommonCtrls::QuestionScreen: the shared question screen any UI plug-in opens by
// name ("UICommonCtrls::QuestionScreen") through the dashboard with a delegate
// carrying the texts; OK (8020) and Cancel (8021) go to the delegate as on
// every screen. GUI thread; owned by the dashboard's screen placeholder.
#pragma once

#include "UI/plugins/comctrls/messages/MessageTexts.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UIKit {
class ButtonCtrl;
}

namespace UICommonCtrls {

class QuestionScreen : public UIKit::ScreenCtrl
{
public:
    QuestionScreen(wxWindow* parent, int id, const wxRect& bounds);
    ~QuestionScreen() override;

    // The screen's loading, then its named parts; true.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    // The base's hand-over, then the texts of a non-null delegate.
    void SetDelegate(UIKit::IDelegate* delegate) override;

private:
    detail::MessageLabels m_labels;
    UIKit::ButtonCtrl* m_pConfirm;
    UIKit::ButtonCtrl* m_pCancel;
};

class QuestionScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, QuestionScreen>
{
};

} // namespace UICommonCtrls
