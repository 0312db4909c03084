#include "UI/plugins/icontact/ContactErrorDelegate.h"

#include "UI/plugins/icontact/ContactDeleteDelegate.h"
#include "UI/plugins/icontact/ContactEditDelegate.h"
#include "UI/plugins/icontact/ContactTexts.h"

namespace UIIContact {

ContactErrorDelegate::ContactErrorDelegate(Data::DataAdapterError error)
{
    SetTitleText(Text("LB_ICONTACT_ERROR_TITLE"));
    SetMessageText(Text(DescriptionKey(error)));
}

const char* ContactErrorDelegate::DescriptionKey(Data::DataAdapterError error)
{
    if (error == Data::DataMemoryFull)
        return "LB_ICONTACT_ERROR_MEMORYFULL";
    if (error == Data::DataNotInitialized)
        return "LB_ICONTACT_ERROR_INIT";
    return "LB_ICONTACT_ERROR";
}

void ContactErrorDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SlideDelegateScreen(*this, L"UICommonCtrls::ErrorScreen");
}

void ContactErrorDelegate::doFlush()
{
    if (!ReturnToHandingPart(m_bHandedOver))
        UIKit::IDelegate::doFlush();
}

void ContactErrorDelegate::doRollback()
{
    if (!ReturnToHandingPart(m_bHandedOver))
        UIKit::IDelegate::doRollback();
}

} // namespace UIIContact
