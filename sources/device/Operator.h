// A mobile network operator as a modem reports it: its names in the three
// forms of the operator selection command, the selection mode, its status in
// a network list and the radio access technology. Holders never change an
// operator they have handed over; a new report makes a new object.
//
// An operator reported by numeric code takes its display name from the
// operator database ("profils.db" in the configuration folder). No lock:
// every lookup opens and closes its own connection, so operators are built
// on any thread.
#pragma once

#include "device/DeviceTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Devices {

enum OperatorMode : int32_t {
    OperatorModeNone = -1,
    OperatorModeAutomatic = 0,
    OperatorModeManual = 1,
};

enum OperatorStatus : int32_t {
    OperatorStatusUnknown = 0,
    OperatorStatusAvailable = 1,
    OperatorStatusCurrent = 2,
    OperatorStatusForbidden = 3,
};

enum OperatorNameType : int32_t {
    OperatorNameLong = 0,
    OperatorNameShort = 1,
    OperatorNameNumeric = 2,
};

// Radio access technology of an operator's network.
enum PLMN : int32_t {
    PlmnUnreadable = -2,
    PlmnNone = -1,
    PlmnGsm = 0,
    PlmnGsmCompact = 1,
    PlmnUtran = 2,
    PlmnGsmEgprs = 3,
    PlmnUtranHsdpa = 4,
    PlmnUtranHsupa = 5,
    PlmnUtranHspa = 6,
    PlmnEutran = 7,
};

class KX_EXPORT Operator
{
public:
    // The database path set, no names, mode -1, status 0, technology -1.
    Operator();
    // One entry of an operator list: no database path, no lookup.
    Operator(const TString<char>& longName, const TString<char>& shortName, const TString<char>& numericName,
             OperatorStatus status, PLMN accessTechnology);
    // The current operator; a numeric name is looked up in the database.
    Operator(const TString<char>& name, OperatorNameType type, OperatorMode mode, PLMN accessTechnology);

    // Every member but the database path, strings by exact bytes.
    bool operator==(const Operator& other) const;
    bool operator!=(const Operator& other) const;

    NetworkType GetNetworkType() const;

    // Replaces the display name by the database's name for the numeric code
    // held in the long name. Only a code of 5 or 6 digits is looked up, and
    // its network part must equal the stored one exactly. A missing
    // database or an unknown code leaves the name as it is.
    void GetOperatorNameFromCode();

    const TString<char>& GetName() const { return m_strName; }
    const TString<char>& GetLongName() const { return m_strLongName; }
    const TString<char>& GetShortName() const { return m_strShortName; }
    const TString<char>& GetNumericName() const { return m_strNumericName; }
    OperatorMode GetMode() const { return m_eMode; }
    OperatorStatus GetStatus() const { return m_eStatus; }
    PLMN GetAccessTechnology() const { return m_eAccessTechnology; }
    const TString<wchar_t>& GetProfilesDBPath() const { return m_strProfilesDBPath; }

    static const TString<wchar_t> c_strProfilesDBFile;

    TString<wchar_t> m_strProfilesDBPath;
    TString<char> m_strName;
    TString<char> m_strLongName;
    TString<char> m_strShortName;
    TString<char> m_strNumericName;
    OperatorMode m_eMode;
    OperatorStatus m_eStatus;
    PLMN m_eAccessTechnology;

private:
    static TString<wchar_t> DefaultProfilesDBPath();
};

} // namespace Devices
