// UIKit::MainSettingsController: builds and owns the settings tree (the
// appearance's "settings" description placing the items the UI plug-ins
// contribute by name), keeps the item whose page is shown (the current
// item), moves through the tree and tells the settings screen
// ("UIKit::SettingRootScreen") what to show with setting events.
//
// Threads: building, tearing down and navigation on the GUI thread; the
// update operations from any thread (plug-in workers, the device manager's
// event thread for the selected modem's changes). The screen is looked up,
// and made on first use, on the GUI thread only: updates from other
// threads hop there first. The lock guards the root and current items; it
// is held to read or change them, never while a page is built.
#pragma once

#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "device/DeviceEvent.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/event.h>

#include <map>

namespace UIKit {

class ListItemCtrl;

// A setting event carries its item by shared reference.
class KX_EXPORT SettingItemEvent : public wxCommandEvent
{
public:
    SettingItemEvent(wxEventType type, SettingItemPtr item);
    ~SettingItemEvent() override;
    wxEvent* Clone() const override = 0;
    const SettingItemPtr& GetItem() const { return m_pItem; }

protected:
    SettingItemPtr m_pItem;
};

class KX_EXPORT PushSettingItemEvent : public SettingItemEvent
{
public:
    explicit PushSettingItemEvent(SettingItemPtr item) : SettingItemEvent(EVENT, item) {}
    wxEvent* Clone() const override { return new PushSettingItemEvent(m_pItem); }
    static const wxEventType EVENT;
};

class KX_EXPORT PopSettingItemEvent : public SettingItemEvent
{
public:
    explicit PopSettingItemEvent(SettingItemPtr item) : SettingItemEvent(EVENT, item) {}
    wxEvent* Clone() const override { return new PopSettingItemEvent(m_pItem); }
    static const wxEventType EVENT;
};

class KX_EXPORT PopToRootSettingItemEvent : public SettingItemEvent
{
public:
    explicit PopToRootSettingItemEvent(SettingItemPtr item) : SettingItemEvent(EVENT, item) {}
    wxEvent* Clone() const override { return new PopToRootSettingItemEvent(m_pItem); }
    static const wxEventType EVENT;
};

class KX_EXPORT UpdateSettingPanelEvent : public SettingItemEvent
{
public:
    explicit UpdateSettingPanelEvent(SettingItemPtr item) : SettingItemEvent(EVENT, item) {}
    wxEvent* Clone() const override { return new UpdateSettingPanelEvent(m_pItem); }
    static const wxEventType EVENT;
};

class KX_EXPORT UpdateSettingItemEvent : public SettingItemEvent
{
public:
    UpdateSettingItemEvent(SettingItemPtr item, unsigned int index) : SettingItemEvent(EVENT, item), m_uIndex(index) {}
    wxEvent* Clone() const override { return new UpdateSettingItemEvent(m_pItem, m_uIndex); }
    unsigned int GetIndex() const { return m_uIndex; }
    static const wxEventType EVENT;

private:
    unsigned int m_uIndex;
};

class KX_EXPORT MainSettingsController : public Devices::DeviceEvent
{
public:
    typedef std::map<TString<wchar_t>, SettingItemPtr> SettingItems;

    MainSettingsController();
    ~MainSettingsController() override;

    // Once: the plug-ins' items placed by the "settings" description, and
    // the controller listening to the device manager.
    void LoadSettingItemFromPlugins();
    void UnloadSettingItemFromPlugins();
    SettingItemPtr GetSettingItem(const TString<wchar_t>& name) const;
    // The items an element's "Link" and "Item" children describe, under
    // `parent`. An "Item" naming the parent itself or one of its ancestors
    // is skipped (logged): the tree would loop.
    void LoadNode(SettingItemPtr parent, Toolkit::smart_ptr<XMLNode> element);

    // GUI thread.
    void DisplaySettingPanel(Animation animation);
    void ForwardToSettingItem(unsigned int index, ListItemCtrl& row);
    void PushSettingItem(SettingItemPtr item);
    void PopSettingItem();
    void BackToPreviousSettingItem() { PopSettingItem(); }
    void PopToRootSettingItem();
    void BackToRootSettingItem() { PopToRootSettingItem(); }

    // Any thread.
    void UpdateSettingItem(SettingItem& item);
    void UpdateSettingItem(unsigned int index, SettingItemPtr item);
    void UpdateCurrentSettingPanel();
    void UpdateCurrentSettingPanel(SettingItem& item);
    void UpdateCurrentSettingPanel(SettingItemPtr item);
    void UpdateRootSettingPanel();

    // The selected modem's changes refresh the shown page; other modems'
    // do not.
    void OnDeviceUpdated(Devices::Device& device) override;
    void OnDeviceInformationUpdated(Devices::Device& device) override;

    SettingItemPtr GetRootItem();
    SettingItemPtr GetCurrentItem();

    static const wchar_t* const c_szScreenName;
    static Toolkit::smart_ptr<MainSettingsController, Toolkit::smart_ptr_policy>* s_pInstance;

    MainSettingsController(const MainSettingsController&) = delete;
    MainSettingsController& operator=(const MainSettingsController&) = delete;

private:
    void SetCurrent(SettingItemPtr item);
    // Queues the event to the settings screen, from the GUI thread (a hop
    // there first from any other).
    void QueueToScreen(SettingItemEvent* event);
    bool IsDeviceShown(unsigned long long id) const;

    Toolkit::Mutex m_lock;
    SettingItemPtr m_pRootItem;
    SettingItemPtr m_pCurrentItem;
    SettingItems m_mapItems;
    bool m_bListening;
    // Carries the hops to the GUI thread; its queue goes with it.
    wxEvtHandler m_GuiHop;
};

typedef Toolkit::smart_ptr<MainSettingsController, Toolkit::smart_ptr_policy> MainSettingsControllerPtr;

} // namespace UIKit
