/*
 * Brings up the SIM error screen with the device and the failed step behind it, and gives both of
 * its buttons the same way out.
 */
#include "UI/plugins/comctrls/security/SimInitErrorDelegate.h"

#include "UI/plugins/comctrls/security/PINCodeDelegate.h"

#include "UI/plugins/comctrls/security/CodeScreenParts.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"

namespace UICommonCtrls {

const wchar_t* const SimInitErrorDelegate::c_szScreen = L"UICommonCtrls::SimInitError";

SimInitErrorDelegate::SimInitErrorDelegate(unsigned long long id, const TString<wchar_t>& name,
                                           Devices::InitializationStep step)
    : m_uDeviceId(id), m_strDeviceName(name), m_eStep(step)
{
}

void SimInitErrorDelegate::doFlush()
{
    // Going back can end the state that owns this delegate, so no member may be used after the
    // call.
    BackToPreviousSequence();
}

void SimInitErrorDelegate::doRollback()
{
    BackToPreviousSequence();
}

void SimInitErrorDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(4);
    // Comes last, when the base has its data source and the return animation is set.
    ShowCodeScreen(c_szScreen, this);
}

} // namespace UICommonCtrls
