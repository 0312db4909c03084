// UIKit::DCControler: the device controller, the one object that joins port
// detection and the device core to the GUI. Start makes the device manager
// port detection's listener and the controller the device manager's, and
// starts discovery. Device callbacks then arrive on the device manager's
// event thread; the controller keeps the selected device (the one the
// dashboard shows: the most recently found, the previous one back when it
// goes), forwards changes to the device listeners the UI plug-ins register,
// and turns callbacks into command events (DCControlerEvents.h) that its
// dispatcher posts to the registered GUI handlers. It answers the device
// threads' PIN, PUK and flight-mode questions from the answers the GUI
// gives (Provide...), never blocking them, and asks the navigation for the
// screens through events run by its own handlers on the GUI thread.
//
// Threads: callbacks on the device manager's event thread; Start, Stop,
// the answers and the handlers on the GUI thread; GetSelectedDevice,
// GetDevice, IsSelectedDevice and DropDevice from any thread.
// Lock order: selection-change lock, selection lock, listener lock; the
// device-list lock and the dispatcher's lock are taken alone.
// Registered listeners are called under the listener lock, on the event
// thread: they must not touch windows nor (un)register from a callback.
#pragma once

#include "UI/toolkit/controls/EventDispatcher.h"
#include "UI/toolkit/device/DCControlerEvents.h"
#include "device/Device.h"
#include "device/DeviceEvent.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/event.h>

#include <list>
#include <map>
#include <set>
#include <vector>

namespace UIKit {

class KX_EXPORT DCControler : public wxEvtHandler, public EventDispatcher, public Devices::DeviceEvent
{
public:
    typedef Toolkit::smart_ptr<Devices::DeviceEvent, Toolkit::smart_ptr_policy> DeviceEventPtr;
    typedef Toolkit::smart_ptr<Devices::Device, Toolkit::smart_ptr_policy> DevicePtr;

    // One device's answers waiting for its next question.
    struct DeviceCodes
    {
        TString<char> m_strPinCode;
        TString<char> m_strPukCode;
        Devices::FlightMode m_eFlightMode = Devices::FlightModeUnanswered;
    };

    DCControler();
    ~DCControler() override;

    // GUI thread. A Start after a Stop runs the controller anew (questions
    // are answered again).
    void Start();
    void Stop();

    // Device listeners of the UI plug-ins, called in registration order
    // with the selection's changes and every device's updates.
    void Register(DeviceEventPtr listener);
    // Removes the first registration of that object.
    void Unregister(DeviceEventPtr listener);

    // Empty when no device is selected. Any thread.
    DevicePtr GetSelectedDevice();
    bool IsSelectedDevice(unsigned long long id);
    // True when no device is selected or `id` is the selected one.
    bool CanDispatchDeviceEvent(unsigned long long id);
    DevicePtr GetDevice(unsigned long long id);
    void GetDevices(std::map<unsigned long long, DevicePtr>& devices);
    // The device goes (lost) and detection looks again, so it comes back
    // initialised anew (after its flight mode was changed).
    void DropDevice(unsigned long long id);

    // Answers of the request screens (GUI thread). Codes are UTF-8.
    void ProvidePINCode(unsigned long long id, const TString<char>& pin);
    void ProvidePUKCode(unsigned long long id, const TString<char>& puk, const TString<char>& newPin);
    void ProvideFlightMode(unsigned long long id, Devices::FlightMode mode);
    // Take a waiting answer: the PIN and the PUK erase the entry; empty (and
    // `newPin` untouched) when there is none.
    TString<char> GetPINCode(unsigned long long id);
    TString<char> GetPUKCode(unsigned long long id, TString<char>& newPin);
    // The flight-mode answer, erased when taken; 0 when there is none.
    Devices::FlightMode GetFlightMode(unsigned long long id);

    // Device callbacks (device manager's event thread).
    void OnDeviceFound(Devices::Device& device) override;
    void OnDeviceLost(Devices::Device& device) override;
    void OnDeviceUpdated(Devices::Device& device) override;
    void OnPortInitProgress(Devices::Device& device, unsigned short port, Devices::InitializationStep step) override;
    void OnPinCodeRequested(Devices::Device& device, Devices::SecurityCode code, unsigned int retries,
                            TString<char>& pin, bool& invalidCode, bool& cancel) override;
    void OnPukCodeRequested(Devices::Device& device, Devices::SecurityCode code, unsigned int retries,
                            TString<char>& puk, TString<char>& newPin, bool& invalidCode, bool& cancel) override;
    void OnPinPukCodeRequestCancelled(Devices::Device& device) override;
    void OnDeviceInformationUpdated(Devices::Device& device) override;
    void OnGhostDeviceFound(Devices::GhostDevice& ghost) override;
    void OnGhostDeviceLost(Devices::GhostDevice& ghost) override;
    void OnDeviceInFlightMode(Devices::Device& device, Devices::FlightMode& mode) override;
    void OnDeviceInFlightModeCancelled(Devices::Device& device) override;
    void OnDeviceUsedFeaturesChanged(Devices::Device& device, Detection::Features features) override;

    // The controller's own handlers of the navigation requests (GUI thread).
    void OnSequenceDoEvent(wxCommandEvent& event);
    void OnSequencePrevious(wxCommandEvent& event);

    static const wxEventType EVT_DEVICE_FOUND;
    static const wxEventType EVT_DEVICE_LOST;
    static const wxEventType EVT_DEVICE_UPDATED;
    static const wxEventType EVT_DEVICE_INFO;
    static const wxEventType EVT_DEVICE_GHOST_FOUND;
    static const wxEventType EVT_DEVICE_GHOST_LOST;
    static const wxEventType EVT_DEVICE_PIN_REQUESTED;
    static const wxEventType EVT_DEVICE_PUK_REQUESTED;
    static const wxEventType EVT_DEVICE_PIN_PUK_CANCELLED;
    static const wxEventType EVT_DEVICE_INIT_PROGRESS;
    static const wxEventType EVT_SEQUENCE_DO_EVENT;
    static const wxEventType EVT_SEQUENCE_PREVIOUS_SEQUENCE;
    static const wxEventType EVT_DEVICE_IN_FLIGHT_MODE;
    static const wxEventType EVT_DEVICE_IN_FLIGHT_MODE_CANCELLED;
    static const wxEventType EVT_DEVICE_USED_FEATURES_CHANGED;

    // UI events of the request screens, fired for any sequence and state.
    static constexpr int c_nPinEvent = 8010;
    static constexpr int c_nPukEvent = 8011;
    static constexpr int c_nInitErrorEvent = 8013;
    static constexpr int c_nFlightModeEvent = 8015;
    // How long Stop lets the modem's detach from the network take.
    static constexpr unsigned int c_uDetachTimeoutMs = 5000;

    static Toolkit::smart_ptr<DCControler, Toolkit::smart_ptr_policy>* s_pInstance;

    DCControler(const DCControler&) = delete;
    DCControler& operator=(const DCControler&) = delete;

protected:
    void SetSelectedDevice(unsigned long long id);
    // Posts a DeviceEvent of that type when the GUI filter lets it through.
    bool DispatchDeviceEvent(wxEventType type, unsigned long long id);
    // Posts whatever the selection (the unfiltered events).
    void PostDeviceEvent(wxEventType type, unsigned long long id);
    void DispatchOnDeviceFound(Devices::Device& device);
    void DispatchOnDeviceLost(Devices::Device& device);
    void DispatchOnDeviceUpdated(Devices::Device& device);
    void DispatchOnDeviceInformationUpdated(Devices::Device& device);

private:
    enum Question { QuestionPin, QuestionPuk, QuestionFlight };

    // A question of that kind finds its device's answer (taken), or asks for
    // the screen unless one is asked for already. True when an answer was
    // taken.
    bool TakeAnswerOrAsk(Devices::Device& device, Question kind, IStateParameterPtr parameter, int uiEvent);
    bool HasAnswer(unsigned long long id, Question kind);
    void PostSequenceEvent(int uiEvent, IStateParameterPtr parameter);
    // Forgets what was waiting for a device that went away; true when the
    // modem's answer to a code was awaited.
    bool ForgetDevice(unsigned long long id);
    // The device's code request is given up: its marks go, and so does a
    // PIN or PUK typed for it (a flight-mode answer stays).
    void GiveUpCodeRequest(unsigned long long id);
    // The device no longer awaits the modem's answer to a code it was
    // given; true when it did.
    bool AnswerSettled(unsigned long long id);
    // The device's code screen, when it shows, goes: its code is settled.
    void LeaveRequestScreen(unsigned long long id);
    void DetachSelectedDevice();
    static TString<wchar_t> FullName(Devices::Device& device);
    // True for the first of a device's repeated questions (then marked).
    bool FirstAsking(unsigned long long id);

    std::vector<DeviceEventPtr> m_vecListeners;
    std::list<unsigned long long> m_lstInitErrorDevices;
    std::list<unsigned long long> m_lstFlightModeRefusedDevices;
    Toolkit::Mutex m_mtxDeviceLists;
    std::list<unsigned long long> m_lstPreviousSelections;
    DevicePtr m_pSelectedDevice;
    Toolkit::Mutex m_mtxSelectionChange;
    Toolkit::Mutex m_mtxSelection;
    Toolkit::Mutex m_mtxListeners;
    Toolkit::EventObject m_evtAnswerReady;
    Toolkit::EventObject m_evtStop;
    // The devices whose request screen is asked for and not yet answered;
    // one screen at a time, whichever device asked first.
    std::set<unsigned long long> m_setRequestShown;
    // The devices that took a PIN or PUK answer and have not asked again
    // since: their code screen waits, busy, for the modem's verdict.
    std::set<unsigned long long> m_setAnswerTaken;
    // The devices whose open question is logged already (repeats are not).
    std::set<unsigned long long> m_setQuestionsLogged;
    std::map<unsigned long long, DeviceCodes> m_mapCodes;
    bool m_bDiscoveryStarted;

    wxDECLARE_EVENT_TABLE();
};

typedef Toolkit::smart_ptr<DCControler, Toolkit::smart_ptr_policy> DCControlerPtr;

} // namespace UIKit
