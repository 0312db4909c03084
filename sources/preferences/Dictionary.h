// Dictionary: a named, persistent map from text keys to integers, booleans,
// texts and nested dictionaries, kept in three tables of an SQLite file.
// Every text (key, text value, dictionary name) is stored once in the
// shared-strings table and referred to by its identifier.
//
// No locks: one dictionary, and the nested ones made from it (which share
// its connection), is used by one thread at a time. Dictionaries opened
// separately on one file use separate connections; each change runs in one
// transaction, so such connections may write from different threads.
#pragma once

#include "db/Database.h"
#include "db/Request.h"
#include "preferences/ValueTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <set>
#include <vector>

namespace Preferences {

class Dictionary;
typedef Toolkit::smart_ptr<Dictionary, Toolkit::smart_ptr_policy> DictionaryPtr;

class KX_EXPORT Dictionary
{
public:
    // The top-level dictionary `name` in the file at `path`; the file and
    // its tables are made when missing, the dictionary only when `create`.
    // Null on failure (logged) and, silently, when the dictionary is missing
    // and `create` is false.
    static DictionaryPtr Open(const TString<wchar_t>& path, const TString<char>& name, bool create);
    // The same for reading only: the file is opened read-only and nothing is
    // created or written. Null when the file, its tables or the dictionary
    // are missing (silently for a missing file) or the file is unusable.
    static DictionaryPtr OpenReadOnly(const TString<wchar_t>& path, const TString<char>& name);

    Dictionary(DB::DatabasePtr database, int id);
    ~Dictionary();

    int GetId() const { return m_iId; }
    // The file's connection, shared by the nested dictionaries: a caller
    // that writes many values puts them into one DB::Transaction on it (each
    // write joins it instead of syncing the file on its own).
    DB::DatabasePtr GetDatabase() const { return m_Database; }

    bool Set(const TString<char>& key, int value);
    bool Set(const TString<char>& key, bool value);
    bool Set(const TString<char>& key, const TString<char>& value);
    bool Set(const TString<char>& key, const char* value);
    bool Set(const TString<char>& key, const TString<wchar_t>& value);
    bool Set(const TString<char>& key, const wchar_t* value);
    // Stores a raw row.
    bool Set(const TString<char>& key, ValueTypes type, int value);

    // True, with the value, when the key holds a value of that type.
    bool Get(const TString<char>& key, int& value);
    bool Get(const TString<char>& key, bool& value);
    bool Get(const TString<char>& key, TString<char>& value);
    bool Get(const TString<char>& key, TString<wchar_t>& value);
    // The raw row.
    bool Get(const TString<char>& key, ValueTypes& type, int& value);

    ValueTypes GetType(const TString<char>& key);
    bool ContainsKey(const TString<char>& key);

    // The nested dictionary under `key`; null when the key is missing or
    // holds something else.
    DictionaryPtr Get(const TString<char>& key);
    // The nested dictionary under `key`, made when there is none (a value of
    // another type is replaced); null on failure.
    DictionaryPtr Set(const TString<char>& key);

    // Replaces `keys` with this dictionary's keys (not the nested ones').
    bool GetAllKeys(std::set<TString<char> >& keys);

    // Removes the key, with everything a nested dictionary under it holds,
    // then drops the texts and nested dictionaries nothing uses any more.
    bool Delete(const TString<char>& key);
    // The removal without the clean-up.
    bool DeleteInternal(const TString<char>& key);
    bool CleanSharedStrings();

    // Text of a shared-string identifier; false, with `text` emptied, when
    // there is none.
    static bool GetSharedStringFromId(DB::DatabasePtr database, int id, TString<char>& text);
    // Identifier of `text`, added when missing and `add` is set; 0 when
    // there is none or it cannot be added.
    static int GetOrAddSharedStringId(DB::DatabasePtr database, const TString<char>& text, bool add);
    static bool CreateSharedStringTable(DB::DatabasePtr database);
    static bool CreateDictionaryTable(DB::DatabasePtr database);
    static bool CreatePrefsTable(DB::DatabasePtr database);

    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

private:
    DB::Request& Prepared(DB::RequestPtr& request, const char* sql);
    bool SetInTransaction(const TString<char>& key, ValueTypes type, int value);
    // `path` holds the dictionaries being deleted from, outermost first.
    bool DeleteInternal(const TString<char>& key, std::vector<int>& path);

    int m_iId;
    DB::DatabasePtr m_Database;
    DB::RequestPtr m_InsertValue;
    DB::RequestPtr m_UpdateValue;
    DB::RequestPtr m_ReadValue;
    DB::RequestPtr m_ListKeys;
    DB::RequestPtr m_NewNestedDictionary;
    DB::RequestPtr m_DeleteValue;
    DB::RequestPtr m_CleanStrings;
    DB::RequestPtr m_CleanDictionaries;
};

} // namespace Preferences
