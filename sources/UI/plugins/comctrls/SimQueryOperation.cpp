#include "SimQueryOperation.h"

#include "toolkit/core/ILogger.h"

#include <exception>

namespace UICommonCtrls {

SimQueryOperation::SimQueryOperation(ItemLinkPtr<SimQuerySettingItem> item, unsigned long long deviceId,
                                     const char* what)
    : Toolkit::BackgroundOperation(0), m_pItem(item), m_uDeviceId(deviceId), m_szWhat(what)
{
}

void SimQueryOperation::DoOperation()
{
    TString<wchar_t> value;
    unsigned long long imsi = 0;
    try {
        Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>();
        if (UIKit::DCControler::DevicePtr device = controller ? controller->GetDevice(m_uDeviceId)
                                                              : UIKit::DCControler::DevicePtr()) {
            imsi = device->GetImsi();
            if (Devices::SimAdapterPtr sim = device->GetSimAdapter())
                Read(*sim, value);
        }
    } catch (const std::exception& e) {
        KX_LOG_ERROR("Reading " << m_szWhat << " failed: " << e.what());
        value.clear();
    }
    const unsigned long long id = m_uDeviceId;
    m_pItem->With([&](SimQuerySettingItem& item) { item.OperationEnded(id, imsi, value); });
}

} // namespace UICommonCtrls
