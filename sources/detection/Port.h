// The numbered port: what its discoverer reported (PortStatus), what
// decoration and checking added (PortInfo), kept in the port table's record
// of its number. Users lock the record through PortManager and read or write
// these plain fields under that lock.
#pragma once

#include "comcore/ITransport.h"
#include "comcore/SerialTransportConfiguration.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Detection {

// How a discoverer classifies a port.
enum PortKind : uint32_t
{
    PortKindNone = 0,
    PortKindModem = 1,   // cdc_acm
    PortKindSerial = 2,  // serial8250, hso, sierra
    PortKindNetwork = 5  // network interface
};

// Selects the checker that probes a port (from decoration).
enum PortProtocol : uint32_t
{
    PortProtocolNone = 0,
    PortProtocolAT = 1,
    PortProtocolLazyAT = 5
};

// Capabilities of a port, from decoration.
typedef uint32_t Features;
enum FeatureBits : uint32_t
{
    // Required of its port by every connection job (the NDIS job adds
    // FeatureNdis).
    FeatureConnection = 0x1,
    // What the messages and phonebook jobs ask of their port.
    FeatureSimPhonebook = 0x2,
    FeatureDevicePhonebook = 0x4,
    FeatureSms = 0x8,
    FeatureFirmwareUpgrade = 0x200,
    // In a device's used features: a SIM OTA operation is running.
    FeatureSimOta = 0x800,
    FeatureATCommand = 0x10000,
    FeatureNdis = 0x100000,
    FeatureMbn = 0x200000
};

// The transport a port is opened with (PortInfo::transport).
enum TransportKind : uint32_t
{
    TransportNone = 0,
    TransportSerial = 1,
    TransportNdis = 2,
    TransportNull = 3
};

struct KX_EXPORT PortRange
{
    unsigned short first;
    unsigned short last;
};

struct KX_EXPORT PortStatus
{
    PortStatus() : inUse(false), seen(false), kind(PortKindNone) {}

    bool inUse;
    bool seen;
    PortKind kind;
    // "/dev/<node>" of a serial port, or the interface name.
    TString<wchar_t> nodePath;
    // Identity of the port across scans.
    TString<wchar_t> instancePath;
    TString<wchar_t> spare1;
    TString<wchar_t> spare2;
    // Name of the parent device that carries all ports of one modem.
    TString<wchar_t> parentId;
};

struct KX_EXPORT PortInfo
{
    PortInfo()
        : serialNumber(0), features(0), transport(TransportNone), protocol(PortProtocolNone), multiplexGroup(0),
          powerPort(false), singleThreadChecking(false), forceRecheck(false), waitAllReady(false),
          protocolEvents(false)
    {
    }

    uint64_t serialNumber;
    TString<wchar_t> manufacturer;
    TString<wchar_t> model;
    Features features;
    uint32_t transport;
    PortProtocol protocol;
    uint8_t multiplexGroup;
    ComCore::SerialTransportConfiguration serialSettings;
    bool powerPort;
    bool singleThreadChecking;
    bool forceRecheck;
    bool waitAllReady;
    bool protocolEvents;
};

class KX_EXPORT Port
{
public:
    explicit Port(unsigned short number = 0) : number(number) {}

    // A new transport chosen by the transport kind; null for an unknown one.
    // Call with the record locked.
    Toolkit::smart_ptr<ComCore::ITransport> GetTransport() const;
    // The port's access event on the table singleton.
    bool RequestAccess(unsigned int timeout) const;
    void ReleaseAccess() const;

    unsigned short number;
    PortStatus status;
    PortInfo info;
};

typedef Toolkit::smart_ptr<Port> PortPtr;

} // namespace Detection
