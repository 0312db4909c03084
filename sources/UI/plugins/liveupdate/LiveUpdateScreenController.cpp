/*
 * Found updates go into one of two lists under the lock and reach the screen only when
 * MergeUpdates rebuilds the rows from both. Row count, row drawing, ticking and the collection of
 * ticked updates all work on those rows, so a caller that adds to or clears a list has to merge
 * before the change shows. The toolkit reports the focused row through doSelectedIndex, and
 * UpdateSelectedState later applies a tick to that remembered index.
 */
#include "UI/plugins/liveupdate/LiveUpdateScreenController.h"

#include "UI/plugins/liveupdate/UpdateListItemCtrl.h"
#include "UI/toolkit/controls/App.h"

namespace UILiveUpdate {

LiveUpdateScreenController::LiveUpdateScreenController()
    : UIKit::ListCtrlDataSource(L"UILiveUpdate::UpdateListItemCtrl"), m_nSelectedIndex(c_nNoSelection),
      m_mutex(false)
{
}

LiveUpdateScreenController::~LiveUpdateScreenController() {}

// Appends one item unless the list already holds the id. The first entry wins: a second call with
// the same id but another version, size or state changes nothing, so replacing an entry means
// clearing the list first. New items start ticked through the default of m_bSelected. It takes no
// lock itself; both callers hold m_mutex.
void LiveUpdateScreenController::Add(std::vector<LiveUpdateItemPtr>& list, unsigned int id,
                                     const TString<wchar_t>& description, const TString<wchar_t>& name,
                                     const TString<wchar_t>& version, unsigned long long fileSize,
                                     unsigned long long downloadedSize, LiveUpdateLib::UpgradeState state)
{
    for (const LiveUpdateItemPtr& item : list)
        if (item->m_nId == id)
            return;
    LiveUpdateItemPtr item(new LiveUpdateItem);
    item->m_nId = id;
    item->m_strDescription = description;
    item->m_strName = name;
    item->m_strVersion = version;
    item->m_u64FileSize = fileSize;
    item->m_u64DownloadedSize = downloadedSize;
    item->m_eUpgradeState = state;
    list.push_back(item);
}

void LiveUpdateScreenController::AddSoftwareUpdate(unsigned int id, const TString<wchar_t>& description,
                                                   const TString<wchar_t>& name, const TString<wchar_t>& version,
                                                   unsigned long long fileSize, unsigned long long downloadedSize,
                                                   LiveUpdateLib::UpgradeState state)
{
    Toolkit::MutexLocker lock(m_mutex);
    Add(m_vecSoftwareUpdates, id, description, name, version, fileSize, downloadedSize, state);
}

void LiveUpdateScreenController::AddFirmwareUpdate(unsigned int id, const TString<wchar_t>& description,
                                                   const TString<wchar_t>& name, const TString<wchar_t>& version,
                                                   unsigned long long fileSize, unsigned long long downloadedSize,
                                                   LiveUpdateLib::UpgradeState state)
{
    Toolkit::MutexLocker lock(m_mutex);
    Add(m_vecFirmwareUpdates, id, description, name, version, fileSize, downloadedSize, state);
}

void LiveUpdateScreenController::ClearSoftwareUpdatesList()
{
    Toolkit::MutexLocker lock(m_mutex);
    m_vecSoftwareUpdates.clear();
}

void LiveUpdateScreenController::ClearFirmwareUpdatesList()
{
    Toolkit::MutexLocker lock(m_mutex);
    m_vecFirmwareUpdates.clear();
}

// Clearing or filling a source list leaves the old rows standing until this runs. The focus is
// kept as a row number, not as an item: with index 2 and a merge that leaves one row, the index
// stays 2 and UpdateSelectedState ignores it. Only an empty result resets it.
void LiveUpdateScreenController::MergeUpdates()
{
    Toolkit::MutexLocker lock(m_mutex);
    m_vecUpdates = m_vecFirmwareUpdates;
    m_vecUpdates.insert(m_vecUpdates.end(), m_vecSoftwareUpdates.begin(), m_vecSoftwareUpdates.end());
    if (m_vecUpdates.empty())
        m_nSelectedIndex = c_nNoSelection;
}

// An empty version never counts as found, so an update reported without a version is treated as
// not yet listed.
bool LiveUpdateScreenController::HasVersion(const std::vector<LiveUpdateItemPtr>& list, const TString<wchar_t>& version)
{
    if (version.empty())
        return false;
    for (const LiveUpdateItemPtr& item : list)
        if (!item->m_strVersion.empty() && item->m_strVersion == version)
            return true;
    return false;
}

bool LiveUpdateScreenController::IsSoftwareVersionAlReadyFound(const TString<wchar_t>& version)
{
    Toolkit::MutexLocker lock(m_mutex);
    return HasVersion(m_vecSoftwareUpdates, version);
}

bool LiveUpdateScreenController::IsFirmwareVersionAlReadyFound(const TString<wchar_t>& version)
{
    Toolkit::MutexLocker lock(m_mutex);
    return HasVersion(m_vecFirmwareUpdates, version);
}

// True for one or more ticked rows, despite the name. The output list is emptied first and then
// follows the row order. Each record is a new object, so a later change to its state, such as from
// new to ready, does not touch the row it came from.
bool LiveUpdateScreenController::IsOneUpdateSelected(UpdateList& selected)
{
    selected.clear();
    for (const LiveUpdateItemPtr& item : m_vecUpdates) {
        if (!item->m_bSelected)
            continue;
        LiveUpdateLib::LiveUpdateInfosPtr infos(new LiveUpdateLib::LiveUpdateInfos);
        infos->m_uPluginId = item->m_nId;
        infos->m_eUpgradeState = item->m_eUpgradeState;
        infos->m_strDescription = item->m_strDescription;
        infos->m_strName = item->m_strName;
        infos->m_strVersion = item->m_strVersion;
        infos->m_u64DownloadedSize = item->m_u64DownloadedSize;
        infos->m_u64FileSize = item->m_u64FileSize;
        infos->m_bCheckResult = true;
        selected.push_back(infos);
    }
    return !selected.empty();
}

void LiveUpdateScreenController::UpdateSelectedState(bool selected)
{
    // c_nNoSelection is the largest unsigned int, so this one bound check also covers the case of
    // no focus.
    if (m_nSelectedIndex < m_vecUpdates.size())
        m_vecUpdates[m_nSelectedIndex]->m_bSelected = selected;
}

unsigned int LiveUpdateScreenController::getRowCount()
{
    return static_cast<unsigned int>(m_vecUpdates.size());
}

// Fills a row control from its item. A control of another type, a row past the end or a null item
// leaves the control untouched.
void LiveUpdateScreenController::decorateItemAtRowIndex(unsigned int& row, UIKit::Control& control)
{
    UpdateListItemCtrl* ctrl = dynamic_cast<UpdateListItemCtrl*>(&control);
    if (!ctrl || row >= m_vecUpdates.size() || !m_vecUpdates[row])
        return;
    const LiveUpdateItem& item = *m_vecUpdates[row];
    ctrl->m_nUpdateId = item.m_nId;
    ctrl->m_strDescription = item.m_strDescription;
    ctrl->m_strVersion = item.m_strVersion;
    ctrl->m_u64FileSize = item.m_u64FileSize;
    ctrl->m_u64Downloaded = item.m_u64DownloadedSize;
    ctrl->m_eUpgradeState = item.m_eUpgradeState;
    ctrl->SetTicked(item.m_bSelected);
}

void LiveUpdateScreenController::doSelectedIndex(unsigned int row)
{
    // A row past the end keeps the previous focus instead of clearing it.
    if (row < m_vecUpdates.size())
        m_nSelectedIndex = row;
}

bool LiveUpdateScreenController::shouldRefresh()
{
    return true;
}

void LiveUpdateScreenController::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::ListCtrlDelegate::doMakeScreenAndDisplay(dataSource);
    DisplayMainScreen(1);
}

void LiveUpdateScreenController::DisplayMainScreen(UIKit::Animation animation)
{
    SetReturnAnimation(2);
    // The cast picks the IDataSource base of this object, since the class inherits from both a
    // delegate and a data source.
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(L"UILiveUpdate::LiveUpdateScreen", animation, this,
                                                static_cast<UIKit::IDataSource*>(this));
}

} // namespace UILiveUpdate
