#include "device/Operator.h"

#include "db/Database.h"
#include "db/Request.h"
#include "db/StringField.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

namespace Devices {

const TString<wchar_t> Operator::c_strProfilesDBFile(L"profils.db");

TString<wchar_t> Operator::DefaultProfilesDBPath()
{
    TString<wchar_t> folder;
    if (Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>())
        folder = paths->m_strConfigurationPath;
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, folder, c_strProfilesDBFile);
    return path;
}

Operator::Operator()
    : m_strProfilesDBPath(DefaultProfilesDBPath()), m_eMode(OperatorModeNone), m_eStatus(OperatorStatusUnknown),
      m_eAccessTechnology(PlmnNone)
{
}

Operator::Operator(const TString<char>& longName, const TString<char>& shortName, const TString<char>& numericName,
                   OperatorStatus status, PLMN accessTechnology)
    : m_strName(longName), m_strLongName(longName), m_strShortName(shortName), m_strNumericName(numericName),
      m_eMode(OperatorModeNone), m_eStatus(status), m_eAccessTechnology(accessTechnology)
{
}

Operator::Operator(const TString<char>& name, OperatorNameType type, OperatorMode mode, PLMN accessTechnology)
    : m_strProfilesDBPath(DefaultProfilesDBPath()), m_strName(name), m_strLongName(name), m_eMode(mode),
      m_eStatus(OperatorStatusCurrent), m_eAccessTechnology(accessTechnology)
{
    if (type == OperatorNameNumeric)
        GetOperatorNameFromCode();
}

bool Operator::operator==(const Operator& other) const
{
    return m_strLongName == other.m_strLongName && m_eMode == other.m_eMode && m_strName == other.m_strName &&
           m_strShortName == other.m_strShortName && m_strNumericName == other.m_strNumericName &&
           m_eStatus == other.m_eStatus && m_eAccessTechnology == other.m_eAccessTechnology;
}

bool Operator::operator!=(const Operator& other) const
{
    return !(*this == other);
}

NetworkType Operator::GetNetworkType() const
{
    switch (m_eAccessTechnology) {
    case PlmnGsm:
        return NetworkTypeGsmGroup;
    case PlmnGsmCompact:
    case PlmnGsmEgprs:
        return NetworkTypePacketGroup;
    case PlmnUtran:
    case PlmnUtranHsdpa:
    case PlmnUtranHsupa:
    case PlmnUtranHspa:
        return NetworkType3G;
    // LTE: the labels' 4G text; without it an LTE network read as 2G.
    case PlmnEutran:
        return NetworkTypeLte;
    case PlmnUnreadable:
        return NetworkTypeNoService;
    default:
        return NetworkTypeUnknown;
    }
}

namespace {

// A code as the operator selection command gives it: three digits of
// country code and two or three of network code. Anything else is modem
// text that is not a code and is never handed to the database.
bool IsNumericOperatorCode(const TString<char>& code)
{
    if (code.size() != 5 && code.size() != 6)
        return false;
    for (char c : code)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

void Operator::GetOperatorNameFromCode()
{
    const TString<char> code(m_strLongName);
    if (!IsNumericOperatorCode(code))
        return;
    const TString<char> country(code.substr(0, 3));
    const TString<char> network(code.substr(3));

    DB::DatabasePtr database(new DB::Database(m_strProfilesDBPath, DB::Database::ReadOnly));
    if (!database->IsOpened())
        return;
    DB::Request request(database, "SELECT Name FROM Operator WHERE CountryNetworkCode=? AND OperatorNetworkCode=?");
    request << DB::StringField(country) << DB::StringField(network);
    if (request.Execute() != DB::Request::c_iRow)
        return;
    DB::StringField name;
    request >> name;
    if (name.HasValue())
        m_strName = name.GetValue();
}

} // namespace Devices
