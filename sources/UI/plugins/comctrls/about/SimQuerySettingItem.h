// UICommonCtrls::SimQuerySettingItem: the base of the About entries read
// from the SIM on a pool worker (the SIM adapter blocks until the modem
// answers): the phone number and the ICCID. A value belongs to one modem
// and SIM (device id and IMSI): another one empties it and asks again,
// none empties it; an answer for another key is dropped. At most one
// query is in flight; the query reaches the item through its link, which
// the item clears when it goes.
//
// Threads: Initialize on the GUI thread; OperationEnded on a pool worker.
// The base's lock guards the value, the key and the pending flag; it is
// released before the settings controller is asked for a refresh.
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "toolkit/core/BackgroundOperation.h"

namespace UICommonCtrls {

class SimQuerySettingItem : public LabeledAboutSettingItem
{
public:
    // `needsImsi`: no query while the modem has no IMSI.
    SimQuerySettingItem(const TString<wchar_t>& label, bool needsImsi);
    ~SimQuerySettingItem() override;

    // False without a selected modem (the value is emptied).
    bool Initialize() override;
    // The answer of the query for that modem and SIM.
    void OperationEnded(unsigned long long deviceId, unsigned long long imsi, const TString<wchar_t>& value);

    bool IsQueryPending();

protected:
    // The query of this entry for the modem `deviceId`.
    virtual Toolkit::BackgroundOperationPtr MakeQuery(ItemLinkPtr<SimQuerySettingItem> link,
                                                      unsigned long long deviceId) = 0;

private:
    const bool m_bNeedsImsi;
    bool m_bQueryPending;
    unsigned long long m_uDeviceId;
    unsigned long long m_uImsi;
    ItemLinkPtr<SimQuerySettingItem> m_pLink;
};

} // namespace UICommonCtrls
