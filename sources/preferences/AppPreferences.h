// AppPreferences: the settings of one part of the system, read through two
// dictionaries of the same name: a read-only default layer shipped in the
// configuration folder and the user's layer, which receives every change.
// A value comes from the user layer when it has it, else from the default
// layer; a value written equal to the default is removed from the user
// layer, which so holds only the user's differences.
//
// No locks: one object, and the nested ones made from it (which share its
// connections), is used by one thread at a time. Objects opened separately
// use connections of their own.
#pragma once

#include "preferences/Dictionary.h"
#include "preferences/ValueTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <set>

namespace Preferences {

class AppPreferences;
typedef Toolkit::smart_ptr<AppPreferences, Toolkit::smart_ptr_policy> AppPreferencesPtr;

class KX_EXPORT AppPreferences
{
public:
    // The preferences `name` from the file "configuration.kxf" of each
    // folder. The user folder and file, with their tables and the named
    // dictionary, are made when missing, readable by the user alone; the
    // configuration folder is only read. Null when the user layer cannot be
    // opened (logged); a missing or unusable default layer leaves only the
    // user's values.
    static AppPreferencesPtr Open(const TString<char>& name, const TString<wchar_t>& configurationFolder,
                                  const TString<wchar_t>& userFolder);
    // The same with the program's folders: the user layer in the
    // application-data folder, the default layer in the configuration
    // folder. Null (logged) when the folders are not known yet.
    static AppPreferencesPtr Open(const TString<char>& name);

    AppPreferences(DictionaryPtr defaultLayer, DictionaryPtr userLayer);
    ~AppPreferences();

    bool Get(const TString<char>& key, int& value);
    bool Get(const TString<char>& key, bool& value);
    bool Get(const TString<char>& key, TString<char>& value);
    bool Get(const TString<char>& key, TString<wchar_t>& value);

    // The user layer's type, else the default layer's; ValueTypeMissing
    // when neither has the key.
    ValueTypes GetType(const TString<char>& key);
    bool ContainsKey(const TString<char>& key);
    bool ContainsKey(const TString<wchar_t>& key);

    // Stores in the user layer, or removes the user's value when it equals
    // the default. True when the user layer now reads as asked.
    bool Set(const TString<char>& key, bool value);
    bool Set(const TString<char>& key, int value);
    bool Set(const TString<char>& key, const TString<char>& value);
    bool Set(const TString<char>& key, const char* value);
    bool Set(const TString<char>& key, const TString<wchar_t>& value);
    bool Set(const TString<char>& key, const wchar_t* value);
    bool Set(const TString<wchar_t>& key, bool value);

    // Removes the user's value; the default, if any, shows again.
    bool Delete(const TString<char>& key);
    bool Delete(const TString<wchar_t>& key);

    // Nested preferences: the user layer's nested dictionary `name` (null
    // when it has none), paired with the default layer's of that name.
    AppPreferencesPtr Get(const TString<char>& name);
    // The same, making the user's nested dictionary when missing.
    AppPreferencesPtr Set(const TString<char>& name);

    // The keys of both layers; false, with `keys` empty, when either cannot
    // be listed.
    bool GetAllKeys(std::set<TString<char> >& keys);

    AppPreferences(const AppPreferences&) = delete;
    AppPreferences& operator=(const AppPreferences&) = delete;

private:
    // The user's value is dropped instead of stored when the default holds
    // the same value; an absent user value needs no removal.
    bool RemoveUserValue(const TString<char>& key);

    DictionaryPtr m_DefaultLayer;
    DictionaryPtr m_UserLayer;
};

} // namespace Preferences
