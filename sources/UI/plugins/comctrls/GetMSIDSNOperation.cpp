#include "GetMSIDSNOperation.h"

#include "UI/toolkit/UIUtil.h"
#include "toolkit/core/ILogger.h"

#include <exception>

namespace UICommonCtrls {

GetMSIDSNOperation::GetMSIDSNOperation(ItemLinkPtr<SimQuerySettingItem> item, unsigned long long deviceId)
    : Toolkit::BackgroundOperation(0), m_pItem(item), m_uDeviceId(deviceId)
{
}

void GetMSIDSNOperation::DoOperation()
{
    TString<wchar_t> number;
    unsigned long long imsi = 0;
    try {
        Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>();
        if (UIKit::DCControler::DevicePtr device = controller ? controller->GetDevice(m_uDeviceId)
                                                              : UIKit::DCControler::DevicePtr()) {
            imsi = device->GetImsi();
            if (Devices::SimAdapterPtr sim = device->GetSimAdapter()) {
                if (sim->GetMSISDN(number) == 0) {
                    TString<wchar_t> shown;
                    UIKit::Util::FormatMsisdn(shown, number);
                    number = shown;
                }
            }
        }
    } catch (const std::exception& e) {
        KX_LOG_ERROR("Reading the phone number failed: " << e.what());
        number.clear();
    }
    const unsigned long long id = m_uDeviceId;
    m_pItem->With([&](SimQuerySettingItem& item) { item.OperationEnded(id, imsi, number); });
}

} // namespace UICommonCtrls
