#include "device/configuration/DriverManager.h"

#include "db/DatabaseException.h"
#include "db/StringField.h"
#include "device/configuration/DeviceSettingsDataBag.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/regExp/RegExp.h"

namespace Devices {

Toolkit::smart_ptr<DriverManager, Toolkit::smart_ptr_policy>* DriverManager::s_pInstance = nullptr;

const TString<char> DriverManager::_SqlReqFindDevice(
    "select D.UID, Mf.Name, Md.Name, D.FullName from Devices as D, Models as Md, Manufacturers as Mf where "
    "Mf.MUID = D.Manufacturer_Id and Md.MUID = D.Model_Id and Md.PatternIdentification not like \"--%\" and not "
    "Md.IsRegExp and Mf.PatternIdentification = ? and Md.PatternIdentification = ? ");

const TString<char> DriverManager::_SqlReqFindDevicesThatUseRegExp(
    "select D.UID, Md.PatternIdentification, D.FullName from Devices as D, Models as Md, Manufacturers as Mf where "
    "Mf.MUID = D.Manufacturer_Id and Md.MUID = D.Model_Id and Md.PatternIdentification not like \"--%\" and "
    "Md.IsRegExp and Mf.PatternIdentification=?");

const TString<char> DriverManager::_SqlReqFindDeviceFromId(
    "select D.UID, Mf.Name, Md.Name, D.FullName from Devices as D, Models as Md, Manufacturers as Mf where "
    "Mf.MUID = D.Manufacturer_Id and Md.MUID = D.Model_Id and D.UID = ? ");

const TString<char> DriverManager::_SqlReqReadSettings(
    "select DSK.KeyName, DSK.KeyType, DS.Value, DSS.StrValue from Devices as D, devicesettingskey as dsk, "
    "DeviceSettings as DS LEFT OUTER JOIN DeviceSettingsShared as DSS on DS.Value=DSS.DataIndex where ds.KeyIdx = "
    "dsk.KeyIndex AND dsk.GroupIdx = ? AND D.UID=? and D.UID=DS.DeviceIndex");

namespace {

TString<char> EngineError(const DB::Request& request)
{
    TString<char> text;
    request.GetErrorMessage(text);
    return text;
}

// The bag entry of one settings row; null for a key type outside 0 to 5.
ChameleonDataPtr MakeEntry(int keyType, int value, const TString<char>& text)
{
    switch (keyType) {
    case 0:
        return ChameleonDataPtr(new ChameleonData(ChameleonData::TypeBool, value != 0 ? 1 : 0, TString<char>()));
    case 1:
    case 4:
    case 5:
        return ChameleonDataPtr(new ChameleonData(ChameleonData::TypeInt, value, TString<char>()));
    case 2:
        return ChameleonDataPtr(new ChameleonData(ChameleonData::TypeString, 0, text));
    case 3:
        return ChameleonDataPtr(new ChameleonData(ChameleonData::TypeInt3, value, TString<char>()));
    default:
        return ChameleonDataPtr();
    }
}

} // namespace

DriverManager::DriverManager() : m_strDatabaseName(L"devicesParameters.db")
{
    TString<wchar_t> folder;
    if (Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>())
        folder = paths->m_strConfigurationPath;
    Toolkit::PathManager::AppendPath(m_strDatabasePath, folder, m_strDatabaseName);
}

ParametersPtr DriverManager::Find(const TString<wchar_t>& manufacturer, const TString<wchar_t>& model)
{
    ParametersPtr result;

    // Read-only: the file is the installation's, and a missing one must
    // show as an error, not as an empty database made in its place.
    DB::DatabasePtr database(new DB::Database(m_strDatabasePath, DB::Database::ReadOnly));
    if (!database->IsOpened())
        DB::DatabaseException::Throw("Find return error: The database '" + Toolkit::UTF8::ToUTF8(m_strDatabasePath) +
                                     "' can not be accessed!");

    DB::RequestPtr exact(new DB::Request(database, _SqlReqFindDevice));
    *exact << DB::StringField(manufacturer) << DB::StringField(model);
    int rc = exact->Execute();
    if (rc == DB::Request::c_iRow)
        return ReadInfo(database, exact);
    if (rc != DB::Request::c_iDone)
        DB::DatabaseException::Throw("Find return error: " + EngineError(*exact));
    exact = nullptr;

    DB::RequestPtr candidates(new DB::Request(database, _SqlReqFindDevicesThatUseRegExp));
    DB::RequestPtr byId(new DB::Request(database, _SqlReqFindDeviceFromId));
    *candidates << DB::StringField(manufacturer);
    bool found = false;
    int deviceId = 0;
    while ((rc = candidates->Execute()) == DB::Request::c_iRow) {
        DB::DataField<int> id;
        DB::StringField pattern;
        *candidates >> id >> pattern;
        Toolkit::RegExp expression(pattern.GetUValue(), Toolkit::RegExpOptions::None);
        if (expression.IsMatch(model)) {
            found = true;
            deviceId = id.GetValue();
            break;
        }
    }
    // A failing search would otherwise pass for "no such model".
    if (!found && rc != DB::Request::c_iDone)
        DB::DatabaseException::Throw("Find return error: " + EngineError(*candidates));
    candidates = nullptr;

    if (!found) {
        KX_LOG_WARNING("Looking for " << manufacturer << " " << model
                                      << " : No sutch device references found in Database!");
        return result;
    }

    *byId << DB::DataField<int>(deviceId);
    if (byId->Execute() != DB::Request::c_iRow)
        DB::DatabaseException::Throw("Find can't return good value as the device match (REGEXP) but has not been found!");
    result = ReadInfo(database, byId);
    return result;
}

ParametersPtr DriverManager::ReadInfo(DB::DatabasePtr database, DB::RequestPtr deviceRow)
{
    DB::Request settings(database, _SqlReqReadSettings);
    ParametersPtr parameters(new Parameters);

    DB::DataField<int> deviceId;
    DB::StringField manufacturerName, modelName, fullName;
    *deviceRow >> deviceId >> manufacturerName >> modelName >> fullName;
    // The device row keeps a read lock until it is done with.
    deviceRow->Reset();
    parameters->SetNames(fullName.GetUValue(), manufacturerName.GetUValue(), modelName.GetUValue());

    for (const SettingsList::value_type& group : parameters->GetSettingsList()) {
        settings << DB::DataField<int>(group.first) << DB::DataField<int>(deviceId.GetValue());
        DeviceSettingsDataBag bag;
        int rc;
        while ((rc = settings.Execute()) == DB::Request::c_iRow) {
            DB::StringField keyName;
            DB::DataField<int> keyType, value;
            DB::StringField text;
            settings >> keyName >> keyType >> value >> text;
            const TString<char>& key = keyName.GetValue();
            if (bag.find(key) != bag.end()) {
                KX_LOG_ERROR(key << " : ChameleonData has duplicate value!");
                continue;
            }
            ChameleonDataPtr entry;
            if (keyType.HasValue())
                entry = MakeEntry(keyType.GetValue(), value.GetValue(), text.GetValue());
            if (entry.IsNull()) {
                KX_LOG_ERROR(key << " : ChameleonData invalid type!");
                continue;
            }
            bag.insert(std::make_pair(key, entry));
        }
        if (rc != DB::Request::c_iDone)
            DB::DatabaseException::Throw("ReadInfo return error: " + TString<char>(rc) + ", " + EngineError(settings));
        group.second->LoadFromDataBag(bag);
    }
    return parameters;
}

} // namespace Devices
