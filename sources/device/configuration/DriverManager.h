// DriverManager: identifies a modem model in the device parameters database
// ("devicesParameters.db" in the configuration folder, opened read-only)
// and loads its settings into a new Parameters bundle. One instance per
// process (s_pInstance), made by the device library's module. No lock:
// each Find uses its own connection, statements and bundle.
#pragma once

#include "db/Database.h"
#include "db/Request.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Devices {

class KX_EXPORT DriverManager
{
public:
    // Derives the database path from the configuration folder of
    // Toolkit::PathManager; opens nothing.
    DriverManager();
    ~DriverManager() {}

    // The model of a probed manufacturer and model, exactly as passed: an
    // exact model first, then the manufacturer's models identified by a
    // regular expression (the first that matches), then its record by id.
    // Null, with a warning, when nothing matches. Throws
    // DB::DatabaseException::Ptr when the database cannot be used (missing
    // file included), and passes on DeviceConfigException::Ptr (a missing
    // mandatory key) and Toolkit::RegExpExceptionPtr (a bad pattern).
    ParametersPtr Find(const TString<wchar_t>& manufacturer, const TString<wchar_t>& model);

    // Builds and loads the bundle of the row `deviceRow` stands on (a
    // request on _SqlReqFindDevice or _SqlReqFindDeviceFromId); never null.
    ParametersPtr ReadInfo(DB::DatabasePtr database, DB::RequestPtr deviceRow);

    const TString<wchar_t>& GetDatabasePath() const { return m_strDatabasePath; }

    static const TString<char> _SqlReqFindDevice;
    static const TString<char> _SqlReqFindDevicesThatUseRegExp;
    static const TString<char> _SqlReqFindDeviceFromId;
    static const TString<char> _SqlReqReadSettings;

    static Toolkit::smart_ptr<DriverManager, Toolkit::smart_ptr_policy>* s_pInstance;

    DriverManager(const DriverManager&) = delete;
    DriverManager& operator=(const DriverManager&) = delete;

private:
    TString<wchar_t> m_strDatabaseName;
    TString<wchar_t> m_strDatabasePath;
};

} // namespace Devices
