#include "preferences/AppPreferences.h"

#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace Preferences {

namespace {

TString<wchar_t> AppendPath(const TString<wchar_t>& folder, const TString<wchar_t>& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == L'/')
        return folder + name;
    return folder + L'/' + name;
}

// Makes `folder` and its missing parents, each readable by the user alone:
// the user folder keeps settings and connection profiles. An existing
// folder is left as it is. False, logged, when it cannot be made.
bool MakePrivateFolder(const TString<wchar_t>& folder)
{
    const TString<char> path = Toolkit::UTF8::ToUTF8(folder);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return true;
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        const TString<char> part(path.substr(0, pos));
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            KX_LOG_ERROR("Unable to create folder : " << folder << " (" << std::strerror(errno) << ")");
            return false;
        }
    }
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        KX_LOG_ERROR("Not a folder : " << folder);
        return false;
    }
    return true;
}

} // namespace

AppPreferencesPtr AppPreferences::Open(const TString<char>& name, const TString<wchar_t>& configurationFolder,
                                       const TString<wchar_t>& userFolder)
{
    static const TString<wchar_t> c_strFileName(L"configuration.kxf");

    if (!userFolder.empty() && !MakePrivateFolder(userFolder))
        return AppPreferencesPtr();
    DictionaryPtr userLayer = Dictionary::Open(AppendPath(userFolder, c_strFileName), name, true);
    if (!userLayer)
        return AppPreferencesPtr();
    DictionaryPtr defaultLayer = Dictionary::OpenReadOnly(AppendPath(configurationFolder, c_strFileName), name);
    return AppPreferencesPtr(new AppPreferences(defaultLayer, userLayer));
}

AppPreferencesPtr AppPreferences::Open(const TString<char>& name)
{
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    if (!paths) {
        KX_LOG_ERROR("No program folders : preferences " << name << " cannot be opened");
        return AppPreferencesPtr();
    }
    return Open(name, paths->m_strConfigurationPath, paths->m_strApplicationDataPath);
}

AppPreferences::AppPreferences(DictionaryPtr defaultLayer, DictionaryPtr userLayer)
    : m_DefaultLayer(defaultLayer), m_UserLayer(userLayer)
{
}

AppPreferences::~AppPreferences()
{
}

// ---- reading through the layers

bool AppPreferences::Get(const TString<char>& key, int& value)
{
    return m_UserLayer->Get(key, value) || (m_DefaultLayer && m_DefaultLayer->Get(key, value));
}

bool AppPreferences::Get(const TString<char>& key, bool& value)
{
    return m_UserLayer->Get(key, value) || (m_DefaultLayer && m_DefaultLayer->Get(key, value));
}

bool AppPreferences::Get(const TString<char>& key, TString<char>& value)
{
    return m_UserLayer->Get(key, value) || (m_DefaultLayer && m_DefaultLayer->Get(key, value));
}

bool AppPreferences::Get(const TString<char>& key, TString<wchar_t>& value)
{
    return m_UserLayer->Get(key, value) || (m_DefaultLayer && m_DefaultLayer->Get(key, value));
}

ValueTypes AppPreferences::GetType(const TString<char>& key)
{
    ValueTypes type = m_UserLayer->GetType(key);
    if (type == ValueTypeMissing && m_DefaultLayer)
        type = m_DefaultLayer->GetType(key);
    return type;
}

bool AppPreferences::ContainsKey(const TString<char>& key)
{
    return m_UserLayer->ContainsKey(key) || (m_DefaultLayer && m_DefaultLayer->ContainsKey(key));
}

bool AppPreferences::ContainsKey(const TString<wchar_t>& key)
{
    return ContainsKey(Toolkit::UTF8::ToUTF8(key));
}

// ---- writing through the default rule

bool AppPreferences::RemoveUserValue(const TString<char>& key)
{
    if (!m_UserLayer->ContainsKey(key))
        return true;
    return m_UserLayer->Delete(key);
}

bool AppPreferences::Set(const TString<char>& key, bool value)
{
    bool defaultValue;
    if (m_DefaultLayer && m_DefaultLayer->Get(key, defaultValue) && defaultValue == value)
        return RemoveUserValue(key);
    return m_UserLayer->Set(key, value);
}

bool AppPreferences::Set(const TString<char>& key, int value)
{
    int defaultValue;
    if (m_DefaultLayer && m_DefaultLayer->Get(key, defaultValue) && defaultValue == value)
        return RemoveUserValue(key);
    return m_UserLayer->Set(key, value);
}

bool AppPreferences::Set(const TString<char>& key, const TString<char>& value)
{
    TString<char> defaultValue;
    if (m_DefaultLayer && m_DefaultLayer->Get(key, defaultValue) && defaultValue == value)
        return RemoveUserValue(key);
    return m_UserLayer->Set(key, value);
}

bool AppPreferences::Set(const TString<char>& key, const char* value)
{
    return Set(key, TString<char>(value));
}

bool AppPreferences::Set(const TString<char>& key, const TString<wchar_t>& value)
{
    TString<wchar_t> defaultValue;
    if (m_DefaultLayer && m_DefaultLayer->Get(key, defaultValue) && defaultValue == value)
        return RemoveUserValue(key);
    return m_UserLayer->Set(key, value);
}

bool AppPreferences::Set(const TString<char>& key, const wchar_t* value)
{
    return Set(key, TString<wchar_t>(value));
}

bool AppPreferences::Set(const TString<wchar_t>& key, bool value)
{
    return Set(Toolkit::UTF8::ToUTF8(key), value);
}

bool AppPreferences::Delete(const TString<char>& key)
{
    return m_UserLayer->Delete(key);
}

bool AppPreferences::Delete(const TString<wchar_t>& key)
{
    return Delete(Toolkit::UTF8::ToUTF8(key));
}

// ---- nested preferences

AppPreferencesPtr AppPreferences::Get(const TString<char>& name)
{
    DictionaryPtr userLayer = m_UserLayer->Get(name);
    if (!userLayer)
        return AppPreferencesPtr();
    DictionaryPtr defaultLayer = m_DefaultLayer ? m_DefaultLayer->Get(name) : DictionaryPtr();
    return AppPreferencesPtr(new AppPreferences(defaultLayer, userLayer));
}

AppPreferencesPtr AppPreferences::Set(const TString<char>& name)
{
    DictionaryPtr userLayer = m_UserLayer->Set(name);
    if (!userLayer)
        return AppPreferencesPtr();
    DictionaryPtr defaultLayer = m_DefaultLayer ? m_DefaultLayer->Get(name) : DictionaryPtr();
    return AppPreferencesPtr(new AppPreferences(defaultLayer, userLayer));
}

bool AppPreferences::GetAllKeys(std::set<TString<char> >& keys)
{
    keys.clear();
    std::set<TString<char> > userKeys, defaultKeys;
    if (!m_UserLayer->GetAllKeys(userKeys))
        return false;
    if (m_DefaultLayer && !m_DefaultLayer->GetAllKeys(defaultKeys))
        return false;
    keys.swap(userKeys);
    keys.insert(defaultKeys.begin(), defaultKeys.end());
    return true;
}

} // namespace Preferences
