// UILiveUpdate::LiveUpdateScreenController: the live update screen's
// delegate and the data source of its update list. It keeps the found
// updates in a software and a firmware list (one item per upgrader id in
// each), merges them into the rows (firmware first, then software, each in
// the order added), remembers the ticks, and turns the ticked rows back
// into update records for the download and installation commands. It also
// slides the screen in, with itself as delegate and data source.
//
// GUI thread only; the lock guards the lists in the filling operations
// and the version lookups.
#pragma once

#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"
#include "liveupdate/LiveUpdateEvent.h"
#include "toolkit/core/Mutex.h"

#include <list>
#include <vector>

namespace UILiveUpdate {

struct LiveUpdateItem
{
    unsigned int m_nId = 0;
    TString<wchar_t> m_strDescription;
    TString<wchar_t> m_strName;
    TString<wchar_t> m_strVersion;
    unsigned long long m_u64FileSize = 0;
    bool m_bSelected = true;
    unsigned long long m_u64DownloadedSize = 0;
    LiveUpdateLib::UpgradeState m_eUpgradeState = LiveUpdateLib::NONE;
};

typedef Toolkit::smart_ptr<LiveUpdateItem, Toolkit::smart_ptr_policy> LiveUpdateItemPtr;

class LiveUpdateScreenController : public UIKit::ListCtrlDelegate, public UIKit::ListCtrlDataSource
{
public:
    typedef std::list<LiveUpdateLib::LiveUpdateInfosPtr> UpdateList;

    LiveUpdateScreenController();
    ~LiveUpdateScreenController() override;

    void AddSoftwareUpdate(unsigned int id, const TString<wchar_t>& description, const TString<wchar_t>& name,
                           const TString<wchar_t>& version, unsigned long long fileSize,
                           unsigned long long downloadedSize, LiveUpdateLib::UpgradeState state);
    void AddFirmwareUpdate(unsigned int id, const TString<wchar_t>& description, const TString<wchar_t>& name,
                           const TString<wchar_t>& version, unsigned long long fileSize,
                           unsigned long long downloadedSize, LiveUpdateLib::UpgradeState state);
    void ClearSoftwareUpdatesList();
    void ClearFirmwareUpdatesList();
    void MergeUpdates();

    bool IsSoftwareVersionAlReadyFound(const TString<wchar_t>& version);
    bool IsFirmwareVersionAlReadyFound(const TString<wchar_t>& version);
    int GetSoftwareCount() const { return static_cast<int>(m_vecSoftwareUpdates.size()); }
    int GetFirmwareCount() const { return static_cast<int>(m_vecFirmwareUpdates.size()); }
    // Fills `selected` with a record per ticked row; false when none.
    bool IsOneUpdateSelected(UpdateList& selected);
    // Ticks or unticks the focused row; nothing when no row is focused or
    // the focus lies beyond the rows.
    void UpdateSelectedState(bool selected);
    unsigned int GetSelectedIndex() const { return m_nSelectedIndex; }

    unsigned int getRowCount() override;
    void decorateItemAtRowIndex(unsigned int& row, UIKit::Control& control) override;
    void doSelectedIndex(unsigned int row) override;
    bool shouldRefresh() override;
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    void DisplayMainScreen(UIKit::Animation animation);

    static constexpr unsigned int c_nNoSelection = 0xFFFFFFFF;

private:
    static void Add(std::vector<LiveUpdateItemPtr>& list, unsigned int id, const TString<wchar_t>& description,
                    const TString<wchar_t>& name, const TString<wchar_t>& version, unsigned long long fileSize,
                    unsigned long long downloadedSize, LiveUpdateLib::UpgradeState state);
    static bool HasVersion(const std::vector<LiveUpdateItemPtr>& list, const TString<wchar_t>& version);

    std::vector<LiveUpdateItemPtr> m_vecUpdates;
    std::vector<LiveUpdateItemPtr> m_vecSoftwareUpdates;
    std::vector<LiveUpdateItemPtr> m_vecFirmwareUpdates;
    unsigned int m_nSelectedIndex;
    Toolkit::Mutex m_mutex;
};

typedef Toolkit::smart_ptr<LiveUpdateScreenController, Toolkit::smart_ptr_policy> LiveUpdateScreenControllerPtr;

} // namespace UILiveUpdate
