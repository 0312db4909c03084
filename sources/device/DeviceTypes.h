// Values the device core's interfaces carry. The numbers are fixed: they are
// kept in device members, compared with the numbers a model's settings map
// and read by other libraries.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <set>

namespace Devices {

// Radio access technology: 0x200 GSM, 0x400 2G packet, 0x800 3G, 0x1000 LTE;
// a technology within a group adds a small number to the group's bit.
enum NetworkType : uint32_t {
    NetworkTypeUnknown = 0,
    NetworkTypeNoService = 1,
    NetworkTypeGsmGroup = 0x200,
    NetworkTypeGsm = 0x201,
    NetworkTypePacketGroup = 0x400,
    NetworkTypeGprs = 0x401,
    NetworkTypeEdge = 0x402,
    NetworkType3G = 0x800,
    NetworkTypeWcdma = 0x801,
    NetworkTypeHsupa = 0x802,
    NetworkTypeHsdpa = 0x803,
    NetworkTypeUmts = 0x804,
    NetworkTypeLte = 0x1000,
};

// Whether the modem is registered on a network: 1 and 2 are the registered
// states (home, roaming).
enum RegistrationStatus : uint32_t {
    RegistrationNone = 0,       // not registered, or not known
    RegistrationHome = 1,
    RegistrationRoaming = 2,
    RegistrationSearching = 3,
    RegistrationDenied = 4,
};

inline bool IsRegistered(uint32_t status)
{
    return status == RegistrationHome || status == RegistrationRoaming;
}

enum NetworkMode : uint32_t {
    NetworkModeNone = 0,
    NetworkModeFull = 1,
    NetworkModeLimited = 2,
    NetworkModeFlight = 3,
    NetworkModeDetach = 4,
};

enum NetworkSelectionMode : uint32_t {
    NetworkSelectionModeAutomatic = 0,
    NetworkSelectionMode3G = 2,
    NetworkSelectionMode2G = 3,
};

enum NetworkAcquisitionMode : uint32_t {
    NetworkAcquisitionModeAutomatic = 0,
    NetworkAcquisitionMode2G = 2,
};

enum InitializationStep : uint32_t {
    StepStart = 0,
    StepDeviceInit = 1,
    StepPinCode = 2,
    StepDevicePlugins = 3,
    StepNetwork = 4,
    StepCompleted = 5,
    StepFailed = 6,
    StepDeviceInitFailed = 7,
    StepPinCodeFailed = 8,
    StepSimBlocked = 9,
};

enum FlightMode : uint32_t {
    FlightModeUnanswered = 0,
    FlightModeStay = 1,
    FlightModeLeave = 2,
};

// 0x10000000: no code can be entered; 0x20000000: a PIN; 0x40000000: a PUK.
// The low byte names the lock; a PUK has the low byte of its PIN.
enum SecurityCode : uint32_t {
    SimReady = 0x10000000,
    SimBlocked = 0x10000009,
    SimPin = 0x20000001,
    PhSimPin = 0x20000002,
    PhFSimPin = 0x20000003,
    SimPin2 = 0x20000004,
    PhNetPin = 0x20000005,
    PhNetSubPin = 0x20000006,
    PhSpPin = 0x20000007,
    PhCorpPin = 0x20000008,
    SimPuk = 0x40000001,
    PhFSimPuk = 0x40000003,
    SimPuk2 = 0x40000004,
    PhNetPuk = 0x40000005,
    PhNetSubPuk = 0x40000006,
    PhSpPuk = 0x40000007,
    PhCorpPuk = 0x40000008,
};

// A battery level the modem did not tell (no +CBC, or an answer without a
// level): not 0 %, which a modem on mains power or a full one may report.
const uint32_t c_uBatteryLevelUnknown = 0xFFFFFFFF;

const uint32_t c_uSecurityNoEntryBit = 0x10000000;
const uint32_t c_uSecurityPinBit = 0x20000000;
const uint32_t c_uSecurityPukBit = 0x40000000;

inline bool IsPinCode(uint32_t code) { return (code & c_uSecurityPinBit) != 0; }
inline bool IsPukCode(uint32_t code) { return (code & c_uSecurityPukBit) != 0; }

enum DeviceCriticalErrors : uint32_t {
    DeviceErrorDatabase = 0,
    DeviceErrorMandatoryEntry = 2,
};

// A modem whose initialisation failed: what the listeners are shown in
// place of a device. Only the port set changes after construction, always
// under the record's own lock; the other fields are read without one.
struct KX_EXPORT GhostDevice
{
    GhostDevice(unsigned long long uid, const TString<wchar_t>& fullName, unsigned short port,
                InitializationStep failedStep);

    // True while the placeholder still holds a port.
    bool HasPort() const;
    void AddPort(unsigned short port);
    void RemovePort(unsigned short port);

    unsigned long long m_uUid;
    TString<wchar_t> m_strFullName;
    mutable Toolkit::Mutex m_mtxPorts;
    std::set<unsigned short> m_setPorts;
    InitializationStep m_eFailedStep;
};

} // namespace Devices
