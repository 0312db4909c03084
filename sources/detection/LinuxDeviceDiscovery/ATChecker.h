// The AT checkers of the generic discovery plug-in: they probe a port with
// AT+CGSN, AT+CGMI and AT+CGMM and keep the modem's serial number,
// manufacturer and model. ATChecker serves protocol 1; LazyATChecker
// serves protocol 5 and also accepts a port that answers without giving its
// serial number.
#pragma once

#include "comcore/ATCommand.h"
#include "comcore/ATProtocol.h"
#include "detection/IChecker.h"

namespace Detection {

class ATChecker : public IChecker
{
public:
    ATChecker();
    virtual ~ATChecker() {}

    virtual ICheckerPtr Create() const;
    virtual bool DoCheck(TransportPtr transport);
    virtual bool DoQuickCheck(TransportPtr transport);

    static const TString<char> c_strCGSNCmd;
    static const TString<char> c_strCGSNRep;
    static const TString<char> c_strCGMICmd;
    static const TString<char> c_strCGMIRep;
    static const TString<char> c_strCGMMCmd;
    static const TString<char> c_strCGMMRep;

    // The decimal digits of a serial number; a run longer than a 64-bit
    // number can hold keeps its last 19 digits.
    static uint64_t ParseSerialNumber(const TString<char>& digits);

protected:
    ATChecker(DiscoveryControl::Configuration mask, PortProtocol protocol);

    // One dialogue: the protocol is opened over the (already open)
    // transport and closed again. `lazy` accepts a port whose AT+CGSN got
    // no reply line but an answer.
    bool Dialogue(TransportPtr transport, bool quick, bool lazy);
};

class LazyATChecker : public ATChecker
{
public:
    LazyATChecker();
    virtual ~LazyATChecker() {}

    virtual ICheckerPtr Create() const;
    virtual bool DoCheck(TransportPtr transport);
    virtual bool DoQuickCheck(TransportPtr transport);
};

} // namespace Detection
