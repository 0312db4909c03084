// UIGsmSettings::ProfileCtrl: the dashboard's one-line label of the
// selected modem's network: its operator's name and the radio generation
// (2G, 3G, 4G), the no-service text without service, nothing without a modem;
// drawn in the roaming colour while roaming. It listens to the device
// controller and to the profile controller and never polls; every handler
// reads the selection and the device afresh (device and profile events
// come from different threads, in no fixed order).
//
// The operator kept from earlier events belongs to the device that
// reported it: a newly selected modem without an operator yet shows none
// (not the previous modem's). GUI thread; a child window registered with
// both dispatchers for its whole life.
#pragma once

#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "toolkit/core/TString.h"

namespace UIGsmSettings {

class ProfileCtrl : public UIKit::StaticTextCtrl
{
public:
    ProfileCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~ProfileCtrl() override;

    void DrawCustom(wxDC& dc) override;
    virtual void OnDeviceFound(wxCommandEvent& event);
    virtual void OnDeviceLost(wxCommandEvent& event);
    virtual void OnDeviceInformationUpdated(wxCommandEvent& event);
    virtual void OnProfileChange(wxCommandEvent& event);

    // The label from the fields and the current selection.
    void ComposeLabel();

    // The string-table key of a network type's generation: the GSM and
    // packet families (GPRS, EDGE) 2G, the 3G family (WCDMA, HSPA) 3G, LTE
    // 4G; nullptr without service or for an unknown type.
    static const char* GenerationKey(int networkType);
    // The operator's name, then one blank and the generation's text, unless
    // the name already holds that text as a word of its own.
    static TString<wchar_t> WithGeneration(const TString<wchar_t>& name, const TString<wchar_t>& generation);

    // The colour drawn while roaming when the description gives none.
    static const wxColour c_RoamingColour;

private:
    // The selected device's operator, when it has one.
    void ReadOperator();

    TString<wchar_t> m_operatorName;
    bool m_noService;
    int m_networkType;
    // The device whose operator the two fields above hold; 0: none.
    unsigned long long m_uOperatorDevice;

    wxDECLARE_EVENT_TABLE();
};

class ProfileCtrlGenerator : public UIKit::ControlGenerator<UIKit::StaticTextCtrlDescriptor, ProfileCtrl>
{
};

} // namespace UIGsmSettings
