#include "connection/ConnectionProfilesManager.h"

#include "toolkit/system/ProgramFolders.h"
#include "toolkit/system/PathManager.h"

namespace Connection {

ConnectionProfilesManagerPtr* ConnectionProfilesManager::s_pInstance = nullptr;
const TString<wchar_t> ConnectionProfilesManager::c_strUserProfilesFileName(L"User Profiles.kxf");

ConnectionProfilesManager::ConnectionProfilesManager() : m_strUserProfilesFileName(c_strUserProfilesFileName)
{
    SetUserProfilesFileName(TString<wchar_t>());
}

ConnectionProfilesManager::~ConnectionProfilesManager() {}

void ConnectionProfilesManager::SetUserProfilesFileName(const TString<wchar_t>& name)
{
    // Without program folders there is no private place for the file: no
    // path, so nothing is created in the working folder.
    const TString<wchar_t> folder = Toolkit::ProgramFolders::ApplicationData();
    if (folder.empty()) {
        m_strUserProfilesFilePath.clear();
        return;
    }
    Toolkit::PathManager::AppendPath(m_strUserProfilesFilePath, folder,
                                     name.empty() ? m_strUserProfilesFileName : name);
}

} // namespace Connection
