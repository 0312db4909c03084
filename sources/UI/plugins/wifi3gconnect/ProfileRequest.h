// Wifi3GConnect::ProfileRequest: one Wi-Fi key request at a time between a
// worker of the network choice, which waits for the answer, and the GUI
// thread, where the key screen answers. Each request gets a serial number;
// an answer ends only the request waiting (one with none waiting is
// dropped), the event is reset when a request starts, and once closed
// (the plug-in stops, the application closes) a waiting request ends
// cancelled and later ones are refused at once.
//
// Any thread, one lock. Shared through a smart pointer by the main
// controller and by what it hands to the GUI thread, so a late GUI call
// never reaches a destroyed controller.
#pragma once

#include "toolkit/core/EventObject.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "wifi/ConnectionProfile.h"

namespace Wifi3GConnect {

struct ProfileAnswer
{
    bool confirmed = false;
    TString<wchar_t> key;
    TString<wchar_t> user;
    TString<wchar_t> password;
};

class ProfileRequest
{
public:
    ProfileRequest();

    // Starts a request showing `profile`; false when closed. `serial`
    // names the request for Cancel.
    bool Begin(Wifi::ConnectionProfilePtr profile, unsigned int& serial);
    // Waits up to `ms` for the answer and ends the request; false when it
    // was cancelled, closed or not answered in time (the answer then stays
    // empty).
    bool Wait(unsigned int ms, ProfileAnswer& answer);
    // The answer of the request waiting; false (dropped) when none waits or
    // it is answered already.
    bool Answer(const ProfileAnswer& answer);
    // Ends request `serial` cancelled if it still waits.
    void Cancel(unsigned int serial);
    // Ends the waiting request, if any, cancelled.
    void CancelWaiting();
    // CancelWaiting, and every later Begin is refused.
    void Close();

    bool IsWaiting() const;
    // True while request `serial` waits for its answer.
    bool IsWaiting(unsigned int serial) const;
    bool IsClosed() const;
    // The profile the key screen shows; empty outside a request.
    Wifi::ConnectionProfilePtr GetProfile() const;

private:
    void EndWaiting(const ProfileAnswer& answer);

    mutable Toolkit::Mutex m_lock;
    bool m_bWaiting;
    bool m_bAnswered;
    bool m_bClosed;
    unsigned int m_uSerial;
    Wifi::ConnectionProfilePtr m_pProfile;
    ProfileAnswer m_answer;
    Toolkit::EventObject m_answered;
};

typedef Toolkit::smart_ptr<ProfileRequest, Toolkit::smart_ptr_policy> ProfileRequestPtr;

} // namespace Wifi3GConnect
