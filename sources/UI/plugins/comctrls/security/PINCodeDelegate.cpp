#include "UI/plugins/comctrls/security/PINCodeDelegate.h"

#include "UI/plugins/comctrls/security/CodeScreenParts.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/UTF8.h"

namespace UICommonCtrls {

const wchar_t* const PINCodeDelegate::c_szScreen = L"UICommonCtrls::PINCodeScreen";
const wchar_t* const PINCodeDelegate::c_szScreen2 = L"UICommonCtrls::PINCodeScreen2";

namespace {

constexpr UIKit::Animation c_nPinLeave = 4;

// The alternative screen, when the pack describes it; asked only on the
// GUI thread, where screens may be built.
bool HasScreen2()
{
    if (!Toolkit::Thread::IsMainThread())
        return false;
    Toolkit::smart_ptr<UIKit::TemplateManager> templates = Toolkit::Instance<UIKit::TemplateManager>();
    if (!templates || templates->GetTemplates().count(PINCodeDelegate::c_szScreen2) == 0)
        return false;
    Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>();
    return screens && screens->Get(PINCodeDelegate::c_szScreen2) != nullptr;
}

} // namespace

void EnterModalState()
{
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->ModalStateEnter();
}

void LeaveModalState()
{
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->ModalStateLeave();
}

void BackToPreviousSequence()
{
    if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->PreviousSequence(c_nPinLeave);
}

PINCodeDelegate::PINCodeDelegate(unsigned long long id, const TString<wchar_t>& name, Devices::SecurityCode code,
                                 unsigned int attemptsLeft, bool cancelAllowed, bool previousAttemptFailed)
    : m_uDeviceId(id), m_strDeviceId(TString<wchar_t>(id)), m_strDeviceName(name), m_uAttemptsLeft(attemptsLeft),
      m_eCode(code), m_bCancelled(true), m_bCancelAllowed(cancelAllowed),
      m_bPreviousAttemptFailed(previousAttemptFailed)
{
}

PINCodeDelegate::~PINCodeDelegate() {}

void PINCodeDelegate::ProvidePin(const TString<wchar_t>& pin)
{
    if (Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>())
        controller->ProvidePINCode(m_uDeviceId, Toolkit::UTF8::ToUTF8(pin));
}

// Going back here would show the screen below until the device asks
// again after a refused code: the screen stays in the modal state until
// the device's next request replaces it or the device controller, told
// that the modem settled the code, goes back.
void PINCodeDelegate::doFlush()
{
    m_bCancelled = false;
    ProvidePin(m_strPin);
    m_bAwaitingModem = true;
}

void PINCodeDelegate::doRollback()
{
    m_bCancelled = true;
    ProvidePin(TString<wchar_t>());
    LeaveModalState();
    BackToPreviousSequence();
}

void PINCodeDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_nPinLeave);
    EnterModalState();
    const wchar_t* screen = (!m_bCancelAllowed && HasScreen2()) ? c_szScreen2 : c_szScreen;
    ShowCodeScreen(screen, this);
}

} // namespace UICommonCtrls
