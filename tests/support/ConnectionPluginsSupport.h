// The real connection plug-ins end to end: a device of a sample model on
// the scripted modem, the module loading the plug-in the model names
// through the real loader, the fake dial-up programs (real chat) for PPP.
#pragma once

#include "support/ConnectionModuleSupport.h"

#include "support/DataPeer.h"
#include "support/DialupFakes.h"
#include "support/NetNamespace.h"
#include "support/TempDir.h"

#include <memory>
#include <vector>

namespace kxtest {

// The processes whose parent is this one (a zombie counts too).
std::vector<int> OwnChildren();

// A job on the device's channel sends the model's "AT" and gets its
// answer: the port is in AT use.
bool AtAnswers(Devices::Device& device);

// One datagram to the fake pppd's peer (10.64.64.2) from the calling
// thread's namespace: ppp0 counts bytes out.
bool SendToPppPeer();

// A profile of real values.
Connection::ConnectionProfilePtr DialProfile(const std::wstring& apn = L"internet",
                                             const std::wstring& user = L"web",
                                             const std::wstring& password = L"s3cret");

// A PPP model's device with a data peer behind the modem (CONNECT needs
// one) and the fake programs; the module listens with a recorder.
class PppRoad
{
public:
    explicit PppRoad(const std::wstring& model = L"KX-PPP");
    ~PppRoad();

    ConnectionDeviceEnvironment& Env() { return *m_pEnv; }
    Connection::ConnectionModule& Module() { return *m_pModule; }
    StatusRecorder& Recorder() { return *m_pRecorder; }
    DialupFakes& Fakes() { return m_Fakes; }
    bool Received(const std::string& command);
    // A job on the device's channel sends "AT" and gets its answer.
    bool AtAnswers();
    // The dial-up child ran and is gone: no child of ours, and nothing else
    // (chat) holds the port.
    bool PppdGone();

private:
    DialupFakes m_Fakes;
    std::unique_ptr<ConnectionDeviceEnvironment> m_pEnv;
    std::unique_ptr<DataPeer> m_pPeer;
    std::unique_ptr<Connection::ConnectionModule> m_pModule;
    StatusRecorderPtr m_pRecorder;
};

} // namespace kxtest
