#include "UI/plugins/comctrls/about/SimQueryOperation.h"

#include "toolkit/core/Guarded.h"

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
    const bool read = Toolkit::Guarded(m_szWhat, [&] {
        if (UIKit::DCControler::DevicePtr device = DeviceWithId(m_uDeviceId)) {
            imsi = device->GetImsi();
            if (Devices::SimAdapterPtr sim = device->GetSimAdapter())
                Read(*sim, value);
        }
    });
    if (!read)
        value.clear();
    const unsigned long long id = m_uDeviceId;
    m_pItem->With([&](SimQuerySettingItem& item) { item.OperationEnded(id, imsi, value); });
}

} // namespace UICommonCtrls
