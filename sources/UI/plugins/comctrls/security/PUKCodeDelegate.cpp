/*
 * Carries the typed PUK and new PIN to the device controller and afterwards takes the screen away.
 * Two flags fixed at construction steer it: one decides whether the controller is told at all, the
 * other whether closing pops the sequence or dismisses to the earlier screen. Cancel, and OK
 * without a waiting device, end in Close; OK for a waiting device does not.
 */
#include "UI/plugins/comctrls/security/PUKCodeDelegate.h"

#include "UI/plugins/comctrls/security/CodeScreenParts.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/device/DCControler.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

namespace UICommonCtrls {

const wchar_t* const PUKCodeDelegate::c_szScreen = L"UICommonCtrls::PUKCodeScreen";

namespace {

constexpr UIKit::Animation c_nPukLeave = 4;

} // namespace

// The fixed true handed to the base offers Cancel, which the PIN state's delegate switches off
// with false.
PUKCodeDelegate::PUKCodeDelegate(unsigned long long id, const TString<wchar_t>& name, Devices::SecurityCode code,
                                 unsigned int attemptsLeft, bool previousAttemptFailed,
                                 bool returnToPreviousSequence, bool answerDevice)
    : PINCodeDelegate(id, name, code, attemptsLeft, true, previousAttemptFailed),
      m_bReturnToPreviousSequence(returnToPreviousSequence), m_bAnswerDevice(answerDevice)
{
}

void PUKCodeDelegate::Provide(const TString<wchar_t>& puk, const TString<wchar_t>& newPin)
{
    // doFlush and doRollback both call this without asking, so this test alone keeps the user's
    // own request away from the controller.
    if (!m_bAnswerDevice)
        return;
    if (Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>())
        controller->ProvidePUKCode(m_uDeviceId, Toolkit::UTF8::ToUTF8(puk), Toolkit::UTF8::ToUTF8(newPin));
}

void PUKCodeDelegate::Close()
{
    // Has to come before the sequence is popped: that may destroy this object, which is also why
    // the return follows the pop directly.
    LeaveModalState();
    if (m_bReturnToPreviousSequence) {
        // Ends the state that owns this delegate.
        BackToPreviousSequence();
        return;
    }
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->DismissToScreen(m_strReturnScreen, c_nPukLeave);
}

// A device's request waits for its modem's verdict, as the PIN's does.
void PUKCodeDelegate::doFlush()
{
    Provide(m_strPuk, m_strPin);
    if (m_bAnswerDevice) {
        // Close is not reached on this path, so the modal state and the screen outlast this call.
        m_bAwaitingModem = true;
        return;
    }
    Close();
}

void PUKCodeDelegate::doRollback()
{
    Provide(TString<wchar_t>(), TString<wchar_t>());
    Close();
}

void PUKCodeDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_nPukLeave);
    // Entered before the screen appears; Close is the counterpart that leaves it.
    EnterModalState();
    ShowCodeScreen(c_szScreen, this);
}

} // namespace UICommonCtrls
