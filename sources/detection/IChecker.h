// IChecker: probes one kind of port (by protocol) and leaves the device's
// identity in its fields. Discovery plug-ins hand out checkers as templates;
// CreateInstance makes a fresh one for each check.
#pragma once

#include "comcore/ITransport.h"
#include "detection/DiscoveryControl.h"
#include "detection/Port.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Detection {

class IChecker;
typedef Toolkit::smart_ptr<IChecker> ICheckerPtr;
typedef Toolkit::smart_ptr<ComCore::ITransport> TransportPtr;

class KX_EXPORT IChecker
{
public:
    IChecker(DiscoveryControl::Configuration mask, PortProtocol protocol)
        : m_Protocol(protocol), m_Configuration(mask), m_uSerialNumber(0)
    {
    }
    virtual ~IChecker() {}

    virtual ICheckerPtr Create() const = 0;
    virtual bool DoCheck(TransportPtr transport) = 0;
    virtual bool DoQuickCheck(TransportPtr transport) = 0;

    // Opens the transport, runs the full or quick probe and closes it again;
    // the transport's error as the probe left it (before the close clears
    // it) goes to m_LastError.
    bool Check(TransportPtr transport, bool quick);

    // A new checker for `protocol` from the loaded plug-ins' checkers whose
    // mask fits the running configuration; null when none.
    static ICheckerPtr CreateInstance(PortProtocol protocol);

    PortProtocol m_Protocol;
    DiscoveryControl::Configuration m_Configuration;
    uint64_t m_uSerialNumber;
    TString<wchar_t> m_strManufacturer;
    TString<wchar_t> m_strModel;
    // Code ComErrorTimeout: the port opened and the device answered nothing
    // in time; ComErrorOpen, ComErrorIO: the port itself failed.
    ComCore::CommunicationError m_LastError;
};

} // namespace Detection
