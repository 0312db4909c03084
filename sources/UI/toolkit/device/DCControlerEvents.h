// The command events by which the device controller tells the GUI about
// devices and asks the navigation for screens. They are built on the device
// manager's event thread and handed to the controller's event dispatcher,
// which posts a Clone to each GUI handler: Clone carries exactly the data
// listed here (nothing else of wxCommandEvent survives the trip). The event
// type numbers are static members of UIKit::DCControler.
#pragma once

#include "UI/toolkit/navigation/StateParameters.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <wx/event.h>

namespace UIKit {

// A device (or ghost device) named by its identifier; 0 names none.
class KX_EXPORT DeviceEvent : public wxCommandEvent
{
public:
    explicit DeviceEvent(wxEventType type, unsigned long long device = 0);
    ~DeviceEvent() override;
    wxEvent* Clone() const override;

    unsigned long long GetDeviceId() const { return m_uDevice; }
    void SetDeviceId(unsigned long long device) { m_uDevice = device; }

private:
    unsigned long long m_uDevice;
};

// A device's initialisation step (only with EVT_DEVICE_INIT_PROGRESS).
class KX_EXPORT DeviceInitEvent : public DeviceEvent
{
public:
    DeviceInitEvent(wxEventType type, unsigned long long device, Devices::InitializationStep step);
    ~DeviceInitEvent() override;
    wxEvent* Clone() const override;

    Devices::InitializationStep GetStep() const { return m_eStep; }

private:
    Devices::InitializationStep m_eStep;
};

// A request for SequenceManager::DoEvent, run by the controller's own
// handler on the GUI thread. The parameter is shared between the clones.
class KX_EXPORT SequenceDoEventEvent : public wxCommandEvent
{
public:
    explicit SequenceDoEventEvent(wxEventType type);
    ~SequenceDoEventEvent() override;
    wxEvent* Clone() const override;

    TString<wchar_t> m_strSequence;
    TString<wchar_t> m_strState;
    int m_nEventId;
    IStateParameterPtr m_pParameter;
};

} // namespace UIKit
