#include "preferences/Dictionary.h"

#include "db/DataField.h"
#include "db/StringField.h"
#include "db/Transaction.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <algorithm>
#include <sys/stat.h>

namespace Preferences {

namespace {

const char* const c_szCreateSharedStrings =
    "CREATE TABLE PreferencesSharedStrings ( ID      integer PRIMARY KEY NOT NULL, String  text NOT NULL );";
const char* const c_szCreateDictionaries =
    "CREATE TABLE PreferencesDictionary ( ID    integer PRIMARY KEY NOT NULL, Name  integer );";
const char* const c_szCreatePrefs =
    "CREATE TABLE PreferencesPrefs ( DictionaryID  integer NOT NULL, \"Key\"         integer NOT NULL, "
    "Type          integer NOT NULL, Value         integer, PRIMARY KEY (DictionaryID, \"Key\") );";

const char* const c_szInsertValue =
    "insert into PreferencesPrefs(DictionaryID, \"Key\", Type, Value) values(?, ?, ?, ?);";
const char* const c_szUpdateValue =
    "update PreferencesPrefs set Type = ?, Value = ? where DictionaryID = ? and \"Key\" = ?;";
const char* const c_szReadValue =
    "select Type, Value from PreferencesPrefs where DictionaryID = ? and \"Key\" = ?;";
const char* const c_szListKeys =
    "select s.String from PreferencesSharedStrings as s, PreferencesPrefs as p where p.DictionaryID = ? and p.Key = "
    "s.ID;";
const char* const c_szNewNestedDictionary = "insert into PreferencesDictionary('Name') values(NULL);";
const char* const c_szDeleteValue = "delete from PreferencesPrefs where DictionaryID = ? and \"Key\" = ?;";
const char* const c_szCleanStrings =
    "delete from PreferencesSharedStrings where ID not in (select distinct \"key\" from PreferencesPrefs) and ID not "
    "in (select distinct Value from PreferencesPrefs where Type = 2) and ID not in (select distinct Name from "
    "PreferencesDictionary where Name not null);";
// Only nested (nameless) dictionaries are dropped when empty and unused. A
// named dictionary stays even when empty: a holder may still write through
// it, and its keys must be found again by name.
const char* const c_szCleanDictionaries =
    "delete from PreferencesDictionary where Name is null and ID not in (select distinct DictionaryID from "
    "PreferencesPrefs) and ID not in (select distinct Value from PreferencesPrefs where Type = 3);";

const char* const c_szListTables = "select distinct tbl_name from sqlite_master where tbl_name LIKE 'Preferences%';";
const char* const c_szFindDictionary = "select ID from PreferencesDictionary where Name = ?;";
const char* const c_szAddDictionary = "insert into PreferencesDictionary('Name') values(?)";
const char* const c_szStringFromId = "select string from PreferencesSharedStrings where id = ?;";
const char* const c_szIdFromString = "select id from PreferencesSharedStrings where string = ?;";
const char* const c_szAddString = "insert into PreferencesSharedStrings('string') values(?)";

typedef DB::DataField<int> IntField;

// A kept request that gave a row still holds a read lock on the file, which
// would stall other connections' writes; every use ends with a reset.
class ResetOnExit
{
public:
    explicit ResetOnExit(DB::Request& request) : m_Request(request) {}
    ~ResetOnExit() { m_Request.Reset(); }

private:
    DB::Request& m_Request;
};

bool Run(DB::DatabasePtr database, const char* sql)
{
    DB::Request request(database, sql);
    return request.Execute() == DB::Request::c_iDone;
}

TString<char> Lower(TString<char> text)
{
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

struct PreferencesTables
{
    bool sharedStrings = false;
    bool dictionaries = false;
    bool prefs = false;
    bool All() const { return sharedStrings && dictionaries && prefs; }
};

// False when the schema cannot be read (not a database, for instance).
bool FindTables(DB::DatabasePtr database, PreferencesTables& tables)
{
    DB::Request request(database, c_szListTables);
    int rc;
    while ((rc = request.Execute()) == DB::Request::c_iRow) {
        DB::StringField name;
        request >> name;
        if (!name.HasValue())
            continue;
        const TString<char> lower = Lower(name.GetValue());
        if (lower == "preferencessharedstrings")
            tables.sharedStrings = true;
        else if (lower == "preferencesdictionary")
            tables.dictionaries = true;
        else if (lower == "preferencesprefs")
            tables.prefs = true;
    }
    return rc == DB::Request::c_iDone;
}

// The dictionary row of a name's identifier: 100 with `id`, 101 when there
// is none, another code on failure.
int FindDictionary(DB::DatabasePtr database, int nameId, int& id)
{
    DB::Request request(database, c_szFindDictionary);
    request << IntField(nameId);
    int rc = request.Execute();
    if (rc == DB::Request::c_iRow) {
        IntField field;
        request >> field;
        id = field.GetValue();
    }
    return rc;
}

bool FileExists(const TString<wchar_t>& path)
{
    struct stat st;
    return ::stat(Toolkit::UTF8::ToUTF8(path).c_str(), &st) == 0;
}

} // namespace

DictionaryPtr Dictionary::Open(const TString<wchar_t>& path, const TString<char>& name, bool create)
{
    DB::DatabasePtr database(new DB::Database(path));
    if (!database->IsOpened()) {
        KX_LOG_ERROR("Unable to open dictionary file : " << path);
        return DictionaryPtr();
    }

    // Checking and creating tables and the dictionary row in one write
    // transaction keeps two connections opening the same file from creating
    // a table twice or one name twice.
    DB::Transaction transaction(database);
    PreferencesTables tables;
    if (!transaction.IsValid() || !FindTables(database, tables)) {
        KX_LOG_ERROR("DB query failed, preferences will not be available");
        return DictionaryPtr();
    }
    if ((!tables.sharedStrings && !CreateSharedStringTable(database)) ||
        (!tables.dictionaries && !CreateDictionaryTable(database)) || (!tables.prefs && !CreatePrefsTable(database))) {
        KX_LOG_ERROR("Unable to create missing table, preferences will not be available");
        return DictionaryPtr();
    }

    int id = 0;
    int rc = FindDictionary(database, GetOrAddSharedStringId(database, name, true), id);
    if (rc == DB::Request::c_iRow) {
        if (!transaction.Commit()) {
            KX_LOG_ERROR("Unable to retrieve dictionary, error at database level");
            return DictionaryPtr();
        }
        return DictionaryPtr(new Dictionary(database, id));
    }
    if (rc != DB::Request::c_iDone) {
        KX_LOG_ERROR("Unable to retrieve dictionary, error at database level");
        return DictionaryPtr();
    }
    if (!create) {
        transaction.Commit();
        return DictionaryPtr();
    }

    const int nameId = GetOrAddSharedStringId(database, name, true);
    if (nameId == 0) {
        KX_LOG_ERROR("Invalid shared string");
        return DictionaryPtr();
    }
    DB::Request insert(database, c_szAddDictionary);
    insert << IntField(nameId);
    if (insert.Execute() != DB::Request::c_iDone) {
        KX_LOG_ERROR("Invalid shared string");
        return DictionaryPtr();
    }
    id = static_cast<int>(database->GetLastInsertId());
    if (!transaction.Commit()) {
        KX_LOG_ERROR("Unable to retrieve dictionary, error at database level");
        return DictionaryPtr();
    }
    return DictionaryPtr(new Dictionary(database, id));
}

DictionaryPtr Dictionary::OpenReadOnly(const TString<wchar_t>& path, const TString<char>& name)
{
    // A missing file holds nothing: no dictionary, and nothing to report.
    if (!FileExists(path))
        return DictionaryPtr();
    DB::DatabasePtr database(new DB::Database(path, DB::Database::ReadOnly));
    if (!database->IsOpened()) {
        KX_LOG_ERROR("Unable to open dictionary file : " << path);
        return DictionaryPtr();
    }
    PreferencesTables tables;
    if (!FindTables(database, tables)) {
        KX_LOG_ERROR("DB query failed, preferences will not be available");
        return DictionaryPtr();
    }
    if (!tables.All()) {
        KX_LOG_WARNING("No preferences tables in " << path);
        return DictionaryPtr();
    }
    const int nameId = GetOrAddSharedStringId(database, name, false);
    if (nameId == 0)
        return DictionaryPtr();
    int id = 0;
    int rc = FindDictionary(database, nameId, id);
    if (rc == DB::Request::c_iRow)
        return DictionaryPtr(new Dictionary(database, id));
    if (rc != DB::Request::c_iDone)
        KX_LOG_ERROR("Unable to retrieve dictionary, error at database level");
    return DictionaryPtr();
}

Dictionary::Dictionary(DB::DatabasePtr database, int id) : m_iId(id), m_Database(database) {}

// Prepared at first use: a nested dictionary opened to read one value
// (thousands of them in a store's pass) prepares one statement, not eight.
DB::Request& Dictionary::Prepared(DB::RequestPtr& request, const char* sql)
{
    if (!request)
        request = DB::RequestPtr(new DB::Request(m_Database, sql));
    return *request;
}

Dictionary::~Dictionary()
{
}

// ---- shared strings and tables

bool Dictionary::GetSharedStringFromId(DB::DatabasePtr database, int id, TString<char>& text)
{
    DB::Request request(database, c_szStringFromId);
    request << IntField(id);
    if (request.Execute() == DB::Request::c_iRow) {
        DB::StringField field;
        request >> field;
        if (field.HasValue()) {
            text = field.GetValue();
            return true;
        }
    }
    text.clear();
    return false;
}

int Dictionary::GetOrAddSharedStringId(DB::DatabasePtr database, const TString<char>& text, bool add)
{
    // The look-up and the insert are one step for other connections, or
    // two of them could store the same text under two identifiers.
    DB::Transaction transaction(add ? database : DB::DatabasePtr());
    if (add && !transaction.IsValid())
        return 0;

    DB::Request find(database, c_szIdFromString);
    find << DB::StringField(text);
    int rc = find.Execute();
    if (rc == DB::Request::c_iRow) {
        IntField id;
        find >> id;
        return id.GetValue();
    }
    if (rc != DB::Request::c_iDone || !add)
        return 0;

    DB::Request insert(database, c_szAddString);
    insert << DB::StringField(text);
    if (insert.Execute() != DB::Request::c_iDone)
        return 0;
    const int id = static_cast<int>(database->GetLastInsertId());
    return transaction.Commit() ? id : 0;
}

bool Dictionary::CreateSharedStringTable(DB::DatabasePtr database)
{
    return Run(database, c_szCreateSharedStrings);
}

bool Dictionary::CreateDictionaryTable(DB::DatabasePtr database)
{
    return Run(database, c_szCreateDictionaries);
}

bool Dictionary::CreatePrefsTable(DB::DatabasePtr database)
{
    return Run(database, c_szCreatePrefs);
}

// ---- values

bool Dictionary::SetInTransaction(const TString<char>& key, ValueTypes type, int value)
{
    const int keyId = GetOrAddSharedStringId(m_Database, key, true);
    if (keyId == 0)
        return false;

    int rc;
    {
        DB::Request& insert = Prepared(m_InsertValue, c_szInsertValue);
        ResetOnExit reset(insert);
        insert << IntField(m_iId) << IntField(keyId) << IntField(type) << IntField(value);
        rc = insert.Execute();
    }
    if (rc == DB::Request::c_iDone)
        return true;
    // Only a key that is already there makes the insert break the key; any
    // other failure is reported, not papered over by an update of nothing.
    if (rc != DB::Request::c_iConstraint)
        return false;

    {
        DB::Request& update = Prepared(m_UpdateValue, c_szUpdateValue);
        ResetOnExit reset(update);
        update << IntField(type) << IntField(value) << IntField(m_iId) << IntField(keyId);
        rc = update.Execute();
    }
    // A replaced text value may have left its text unused.
    CleanSharedStrings();
    return rc == DB::Request::c_iDone;
}

bool Dictionary::Set(const TString<char>& key, ValueTypes type, int value)
{
    DB::Transaction transaction(m_Database);
    return transaction.IsValid() && SetInTransaction(key, type, value) && transaction.Commit();
}

bool Dictionary::Set(const TString<char>& key, int value)
{
    return Set(key, ValueTypeInteger, value);
}

bool Dictionary::Set(const TString<char>& key, bool value)
{
    return Set(key, ValueTypeBoolean, value ? 1 : 0);
}

bool Dictionary::Set(const TString<char>& key, const TString<char>& value)
{
    DB::Transaction transaction(m_Database);
    if (!transaction.IsValid())
        return false;
    const int textId = GetOrAddSharedStringId(m_Database, value, true);
    return textId != 0 && SetInTransaction(key, ValueTypeString, textId) && transaction.Commit();
}

bool Dictionary::Set(const TString<char>& key, const char* value)
{
    return Set(key, TString<char>(value));
}

bool Dictionary::Set(const TString<char>& key, const TString<wchar_t>& value)
{
    return Set(key, Toolkit::UTF8::ToUTF8(value));
}

bool Dictionary::Set(const TString<char>& key, const wchar_t* value)
{
    return Set(key, Toolkit::UTF8::ToUTF8(TString<wchar_t>(value)));
}

bool Dictionary::Get(const TString<char>& key, ValueTypes& type, int& value)
{
    const int keyId = GetOrAddSharedStringId(m_Database, key, false);
    if (keyId == 0)
        return false;
    DB::Request& read = Prepared(m_ReadValue, c_szReadValue);
    ResetOnExit reset(read);
    read << IntField(m_iId) << IntField(keyId);
    if (read.Execute() != DB::Request::c_iRow)
        return false;
    IntField typeField, valueField;
    read >> typeField >> valueField;
    type = static_cast<ValueTypes>(typeField.GetValue());
    value = valueField.GetValue();
    return true;
}

bool Dictionary::Get(const TString<char>& key, int& value)
{
    ValueTypes type;
    int raw;
    if (!Get(key, type, raw) || type != ValueTypeInteger)
        return false;
    value = raw;
    return true;
}

bool Dictionary::Get(const TString<char>& key, bool& value)
{
    ValueTypes type;
    int raw;
    if (!Get(key, type, raw) || type != ValueTypeBoolean)
        return false;
    value = raw != 0;
    return true;
}

bool Dictionary::Get(const TString<char>& key, TString<char>& value)
{
    ValueTypes type;
    int raw;
    if (!Get(key, type, raw) || type != ValueTypeString)
        return false;
    return GetSharedStringFromId(m_Database, raw, value);
}

bool Dictionary::Get(const TString<char>& key, TString<wchar_t>& value)
{
    TString<char> narrow;
    if (!Get(key, narrow))
        return false;
    value = Toolkit::UTF8::ToUNICODE(narrow);
    return true;
}

ValueTypes Dictionary::GetType(const TString<char>& key)
{
    ValueTypes type;
    int value;
    return Get(key, type, value) ? type : ValueTypeMissing;
}

bool Dictionary::ContainsKey(const TString<char>& key)
{
    ValueTypes type;
    int value;
    return Get(key, type, value);
}

// ---- nested dictionaries

DictionaryPtr Dictionary::Get(const TString<char>& key)
{
    ValueTypes type;
    int value;
    if (!Get(key, type, value) || type != ValueTypeDictionary)
        return DictionaryPtr();
    return DictionaryPtr(new Dictionary(m_Database, value));
}

DictionaryPtr Dictionary::Set(const TString<char>& key)
{
    DB::Transaction transaction(m_Database);
    if (!transaction.IsValid())
        return DictionaryPtr();
    DictionaryPtr existing = Get(key);
    if (existing)
        return existing;

    DB::Request& nested = Prepared(m_NewNestedDictionary, c_szNewNestedDictionary);
    nested.Reset();
    if (nested.Execute() != DB::Request::c_iDone)
        return DictionaryPtr();
    const int id = static_cast<int>(m_Database->GetLastInsertId());
    if (!SetInTransaction(key, ValueTypeDictionary, id) || !transaction.Commit())
        return DictionaryPtr();
    return DictionaryPtr(new Dictionary(m_Database, id));
}

// ---- listing and deleting

bool Dictionary::GetAllKeys(std::set<TString<char> >& keys)
{
    keys.clear();
    DB::Request& list = Prepared(m_ListKeys, c_szListKeys);
    ResetOnExit reset(list);
    list << IntField(m_iId);
    int rc;
    while ((rc = list.Execute()) == DB::Request::c_iRow) {
        DB::StringField key;
        list >> key;
        keys.insert(key.GetValue());
    }
    return rc == DB::Request::c_iDone;
}

bool Dictionary::DeleteInternal(const TString<char>& key)
{
    std::vector<int> path;
    return DeleteInternal(key, path);
}

bool Dictionary::DeleteInternal(const TString<char>& key, std::vector<int>& path)
{
    bool nestedOk = true;
    DictionaryPtr nested = Get(key);
    if (nested) {
        path.push_back(m_iId);
        if (std::find(path.begin(), path.end(), nested->GetId()) != path.end()) {
            // Only a damaged file nests a dictionary in itself; descending
            // would never end. The key goes, what the loop holds stays.
            KX_LOG_ERROR("Dictionary " << nested->GetId() << " is nested in itself, its keys are kept");
            nestedOk = false;
        } else {
            // The keys are listed first, so no read is in progress while the
            // nested dictionary changes.
            std::set<TString<char> > nestedKeys;
            if (!nested->GetAllKeys(nestedKeys))
                nestedOk = false;
            for (const auto& nestedKey : nestedKeys)
                if (!nested->DeleteInternal(nestedKey, path))
                    nestedOk = false;
        }
        path.pop_back();
    }

    const int keyId = GetOrAddSharedStringId(m_Database, key, false);
    if (keyId == 0)
        return false;
    DB::Request& remove = Prepared(m_DeleteValue, c_szDeleteValue);
    ResetOnExit reset(remove);
    remove << IntField(m_iId) << IntField(keyId);
    return remove.Execute() == DB::Request::c_iDone && nestedOk;
}

bool Dictionary::CleanSharedStrings()
{
    DB::Request& clean = Prepared(m_CleanStrings, c_szCleanStrings);
    clean.Reset();
    return clean.Execute() == DB::Request::c_iDone;
}

bool Dictionary::Delete(const TString<char>& key)
{
    DB::Transaction transaction(m_Database);
    if (!transaction.IsValid())
        return false;
    const bool result = DeleteInternal(key);
    CleanSharedStrings();
    DB::Request& cleanDictionaries = Prepared(m_CleanDictionaries, c_szCleanDictionaries);
    cleanDictionaries.Reset();
    cleanDictionaries.Execute();
    return transaction.Commit() && result;
}

} // namespace Preferences
