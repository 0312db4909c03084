#include "UI/plugins/comctrls/about/SimQuerySettingItem.h"


namespace UICommonCtrls {

SimQuerySettingItem::SimQuerySettingItem(const TString<wchar_t>& label, bool needsImsi)
    : LabeledAboutSettingItem(label, TString<wchar_t>(), true), m_bNeedsImsi(needsImsi), m_bQueryPending(false),
      m_uDeviceId(0), m_uImsi(0), m_pLink(new ItemLink<SimQuerySettingItem>(this))
{
}

SimQuerySettingItem::~SimQuerySettingItem()
{
    m_pLink->Clear();
}

bool SimQuerySettingItem::Initialize()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    const unsigned long long id = device ? device->GetUid() : 0;
    const unsigned long long imsi = device ? device->GetImsi() : 0;
    Toolkit::BackgroundOperationPtr query;
    {
        Toolkit::MutexLocker lock(m_lock);
        if (id != m_uDeviceId || imsi != m_uImsi) {
            m_uDeviceId = id;
            m_uImsi = imsi;
            m_strValue.clear();
            m_bQueryPending = false;
        }
        if (!device)
            return false;
        if (m_strValue.empty() && !m_bQueryPending && (imsi != 0 || !m_bNeedsImsi)) {
            m_bQueryPending = true;
            query = MakeQuery(m_pLink, id);
        }
    }
    if (query)
        QueueOnPool(query);
    return true;
}

void SimQuerySettingItem::OperationEnded(unsigned long long deviceId, unsigned long long imsi,
                                         const TString<wchar_t>& value)
{
    {
        Toolkit::MutexLocker lock(m_lock);
        // The modem or its SIM changed meanwhile: the answer is another's.
        if (deviceId != m_uDeviceId || imsi != m_uImsi)
            return;
        m_bQueryPending = false;
        m_strValue = value;
    }
    if (!value.empty())
        RefreshSettingPanelOf(*this);
}

bool SimQuerySettingItem::IsQueryPending()
{
    Toolkit::MutexLocker lock(m_lock);
    return m_bQueryPending;
}

} // namespace UICommonCtrls
