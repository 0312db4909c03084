#include "GetICCIDOperation.h"

#include "toolkit/core/ILogger.h"

#include <exception>

namespace UICommonCtrls {

GetICCIDOperation::GetICCIDOperation(ItemLinkPtr<SimQuerySettingItem> item, unsigned long long deviceId)
    : Toolkit::BackgroundOperation(0), m_pItem(item), m_uDeviceId(deviceId)
{
}

void GetICCIDOperation::DoOperation()
{
    TString<wchar_t> iccid;
    unsigned long long imsi = 0;
    try {
        Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>();
        if (UIKit::DCControler::DevicePtr device = controller ? controller->GetDevice(m_uDeviceId)
                                                              : UIKit::DCControler::DevicePtr()) {
            imsi = device->GetImsi();
            if (Devices::SimAdapterPtr sim = device->GetSimAdapter())
                sim->GetICCID(iccid);
        }
    } catch (const std::exception& e) {
        KX_LOG_ERROR("Reading the ICCID failed: " << e.what());
        iccid.clear();
    }
    const unsigned long long id = m_uDeviceId;
    m_pItem->With([&](SimQuerySettingItem& item) { item.OperationEnded(id, imsi, iccid); });
}

} // namespace UICommonCtrls
