#include "UI/plugins/icontact/ContactErrorDelegate.h"

#include "UI/plugins/icontact/ContactControler.h"
#include "UI/plugins/icontact/ContactDeleteDelegate.h"
#include "UI/plugins/icontact/ContactEditScreen.h"
#include "UI/plugins/icontact/ContactEvents.h"
#include "UI/plugins/icontact/ContactTexts.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

namespace {

const wchar_t* const c_szErrorScreen = L"UICommonCtrls::ErrorScreen";

} // namespace

ContactErrorDelegate::ContactErrorDelegate(Data::DataAdapterError error, ContactEditDelegatePtr unsaved)
    : m_pUnsaved(unsaved)
{
    SetTitleText(Text("LB_ICONTACT_ERROR_TITLE"));
    SetMessageText(Text(DescriptionKey(error, static_cast<bool>(unsaved))));
}

const char* ContactErrorDelegate::DescriptionKey(Data::DataAdapterError error, bool save)
{
    if (error == Data::DataMemoryFull)
        return "LB_ICONTACT_ERROR_MEMORYFULL";
    if (error == Data::DataNotInitialized)
        return "LB_ICONTACT_ERROR_INIT";
    return save ? "LB_ICONTACT_ERROR_SAVE" : "LB_ICONTACT_ERROR";
}

void ContactErrorDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SlideDelegateScreen(*this, c_szErrorScreen);
}

void ContactErrorDelegate::doFlush()
{
    Answer(true);
}

void ContactErrorDelegate::doRollback()
{
    Answer(false);
}

// A second click on OK, or Cancel after it, must neither leave the form
// brought back nor bring it twice.
void ContactErrorDelegate::Answer(bool ok)
{
    if (m_bAnswered)
        return;
    m_bAnswered = true;
    if (!ReturnToHandingPart(m_bHandedOver)) {
        if (ok)
            UIKit::IDelegate::doFlush();
        else
            UIKit::IDelegate::doRollback();
    }
    // Slid in from where the error took the user from, which its OK and
    // Cancel lead back to; the controller keeps it while it shows.
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    if (m_pUnsaved && controler)
        controler->ShowEditDelegate(m_pUnsaved);
    // Another save's error that waited for this one.
    ShowFailedSave();
}

bool ShowSaveError(const ContactErrorEvent& event)
{
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    if (!event.m_pUnsaved || !controler || !controler->KnowsSave(event.m_pUnsaved))
        return false;
    ShowFailedSave();
    return true;
}

void ShowFailedSave()
{
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    auto screens = Toolkit::Instance<UIKit::ScreenManager>();
    if (!controler || !dashboard)
        return;
    // Over an open form the way back would refill it from what it held
    // when opened; over another error the slide would not happen (the
    // error screen is made here at worst, as the slide would). Leaving a
    // form or a contacts error, or the list shown, calls again.
    UIKit::ScreenCtrl* current = dashboard->GetCurrentRunningScreen();
    if (dynamic_cast<ContactEditScreen*>(current) || (screens && current && current == screens->Get(c_szErrorScreen)))
        return;
    ContactEditDelegatePtr form;
    Data::DataAdapterError error = Data::DataFailed;
    if (!controler->TakeFailedSave(form, error))
        return;
    ContactErrorDelegatePtr shown(new ContactErrorDelegate(error, form));
    controler->KeepError(shown);
    shown->doMakeScreenAndDisplay(nullptr);
}

void ShowContactError(Data::DataAdapterError error, bool handedOver)
{
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    if (!controler)
        return;
    ContactErrorDelegatePtr shown(new ContactErrorDelegate(error));
    shown->SetHandedOver(handedOver);
    controler->KeepError(shown);
    shown->doMakeScreenAndDisplay(nullptr);
}

} // namespace UIIContact
