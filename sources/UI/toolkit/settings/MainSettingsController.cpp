/*
 * Gathers named setting items from the plug-ins, hangs them into a tree as the description
 * dictates, and keeps the settings screen in step with the item being shown. A navigation step
 * changes the current item first and then sends an event carrying the item to display: a push is
 * handled before the call returns, while pops and refreshes are queued through QueueToScreen.
 * Refreshes requested by item reference are dropped unless that item sits directly under the
 * current one. Loading must come before navigation, as without a root there is no page to push.
 */
#include "UI/toolkit/settings/MainSettingsController.h"

#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/plugins/Plugin.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/settings/SettingRootScreen.h"
#include "device/DeviceManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include <wx/thread.h>

#include <memory>

namespace UIKit {

Toolkit::smart_ptr<MainSettingsController, Toolkit::smart_ptr_policy>* MainSettingsController::s_pInstance = nullptr;
const wchar_t* const MainSettingsController::c_szScreenName = L"UIKit::SettingRootScreen";

const wxEventType PushSettingItemEvent::EVENT = wxNewEventType();
const wxEventType PopSettingItemEvent::EVENT = wxNewEventType();
const wxEventType PopToRootSettingItemEvent::EVENT = wxNewEventType();
const wxEventType UpdateSettingPanelEvent::EVENT = wxNewEventType();
const wxEventType UpdateSettingItemEvent::EVENT = wxNewEventType();

SettingItemEvent::SettingItemEvent(wxEventType type, SettingItemPtr item) : wxCommandEvent(type, 0), m_pItem(item) {}

SettingItemEvent::~SettingItemEvent() {}

namespace {

// GUI thread: the settings screen, made on first use.
ScreenCtrl* SettingsScreen()
{
    Toolkit::smart_ptr<ScreenManager> screens = Toolkit::Instance<ScreenManager>();
    return screens ? screens->Get(MainSettingsController::c_szScreenName) : nullptr;
}

// True when `parent` is `item` or lies anywhere below it. An item named
// twice keeps only its later parent, so the parent chain alone misses rings
// closed through an earlier placement; the children lists hold them all.
// The tree has no ring yet (every placement passed this check), so the walk
// ends.
bool Holds(const SettingItemPtr& item, const SettingItem* parent)
{
    if (item.get() == parent)
        return true;
    // For example, with B already under A, an element under B that names A asks Holds(A, B): A is
    // not B, but its child B is, so the answer is true and the placement is refused.
    for (const SettingItemPtr& child : item->GetItems())
        if (child && Holds(child, parent))
            return true;
    return false;
}

} // namespace

MainSettingsController::MainSettingsController() : m_lock(false), m_bListening(false) {}

MainSettingsController::~MainSettingsController() {}

// ---- The tree ----

void MainSettingsController::LoadSettingItemFromPlugins()
{
    // The root marks a finished load. When no description was found there is no root, and a later
    // call collects the items again.
    if (GetRootItem())
        return;
    // The items must be in the map before the description is read, since LoadNode looks them up by
    // name.
    if (Toolkit::smart_ptr<PluginManager> plugins = Toolkit::Instance<PluginManager>())
        for (const auto& entry : plugins->m_plugins)
            if (entry.second)
                entry.second->GetSettingItems(m_mapItems);
    XMLLoader loader;
    if (loader.LoadFromAppearance(L"settings") && loader.m_pXmlNode) {
        Toolkit::smart_ptr<XMLNode> top(new XMLNode(loader.m_pXmlNode));
        XMLLoader reader(top);
        SettingItemPtr root(new SettingItem(reader.ReadLabel("", "label"), SettingItem::c_szRowTemplate,
                                            SettingItem::c_szPanelTemplate));
        {
            Toolkit::MutexLocker lock(m_lock);
            m_pRootItem = root;
        }
        LoadNode(root, top);
    }
    // Checked apart from the root, because a load that ended without a root can be repeated and
    // must not add the listener twice.
    if (!m_bListening) {
        Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>();
        Toolkit::smart_ptr<Devices::DeviceEvent> self = Toolkit::Instance<MainSettingsController>();
        if (manager && self) {
            manager->AddListener(self);
            m_bListening = true;
        }
    }
}

void MainSettingsController::LoadNode(SettingItemPtr parent, Toolkit::smart_ptr<XMLNode> element)
{
    if (!parent || element.IsNull())
        return;
    std::vector<Toolkit::smart_ptr<XMLNode>> children;
    XMLLoader(element).GetNodes(children, "");
    for (const Toolkit::smart_ptr<XMLNode>& child : children) {
        XMLLoader reader(child);
        SettingItemPtr item;
        const TString<wchar_t>& name = child->m_elementName;
        if (name == L"Link") {
            item = SettingItemPtr(new SettingItem(reader.ReadLabel("", "label"), SettingItem::c_szRowTemplate,
                                                  SettingItem::c_szPanelTemplate));
        } else if (name == L"Item") {
            const TString<wchar_t> object = reader.ReadLabel("", "object");
            item = GetSettingItem(object);
            // An unknown name drops the whole element: its children are not read either, as the
            // recursion below is never reached.
            if (!item)
                continue;
            if (Holds(item, parent.get())) {
                KX_LOG_WARNING("Setting item '" << object << "' placed inside itself or below itself: skipped");
                continue;
            }
            const TString<wchar_t> label = reader.ReadLabel("", "label");
            // An empty label in the description leaves the item with the label it already has.
            if (!label.empty())
                item->SetLabel(label);
        } else {
            continue;
        }
        // The item must be in its parent's list before the recursion: Holds walks these lists, and
        // a deeper element naming one of its ancestors is only recognised if the path down to it
        // is already linked.
        parent->AddItem(item);
        item->SetParentItem(parent);
        LoadNode(item, child);
    }
}

void MainSettingsController::UnloadSettingItemFromPlugins()
{
    if (m_bListening) {
        Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>();
        Toolkit::smart_ptr<Devices::DeviceEvent> self = Toolkit::Instance<MainSettingsController>();
        if (manager && self)
            manager->RemoveListener(self);
        m_bListening = false;
    }
    // The root moves into a local so that the tree is taken apart after the lock is released. By
    // then other threads find neither a root nor a current item.
    SettingItemPtr root;
    {
        Toolkit::MutexLocker lock(m_lock);
        m_pCurrentItem = SettingItemPtr();
        root = m_pRootItem;
        m_pRootItem = SettingItemPtr();
    }
    // The root was created here and is not in m_mapItems, so the loop below would not reach it.
    if (root)
        root->RemoveAllItems();
    // Plug-ins hand out items (and subtrees) the description may never
    // place: their parent links would keep them alive past the unload.
    for (auto& entry : m_mapItems)
        if (entry.second)
            entry.second->RemoveAllItems();
    m_mapItems.clear();
}

SettingItemPtr MainSettingsController::GetSettingItem(const TString<wchar_t>& name) const
{
    // Uses find rather than the index operator, so asking for an unknown name gives a null pointer
    // and adds no entry. The lock does not cover this map, so call this on the thread that loads
    // and unloads.
    SettingItems::const_iterator it = m_mapItems.find(name);
    return it == m_mapItems.end() ? SettingItemPtr() : it->second;
}

SettingItemPtr MainSettingsController::GetRootItem()
{
    Toolkit::MutexLocker lock(m_lock);
    // The copy is made under the lock and holds its own reference, so the caller's item outlives a
    // later unload.
    return m_pRootItem;
}

SettingItemPtr MainSettingsController::GetCurrentItem()
{
    Toolkit::MutexLocker lock(m_lock);
    return m_pCurrentItem;
}

void MainSettingsController::SetCurrent(SettingItemPtr item)
{
    Toolkit::MutexLocker lock(m_lock);
    m_pCurrentItem = item;
}

// ---- Navigation (GUI thread) ----

void MainSettingsController::DisplaySettingPanel(Animation animation)
{
    // The reset has to precede the push: the push is handled at once, so a reset after it would
    // hit the root page just shown.
    if (SettingRootScreen* screen = dynamic_cast<SettingRootScreen*>(SettingsScreen()))
        screen->ResetPanels();
    PushSettingItem(GetRootItem());
    if (App::m_pDashboard)
        App::m_pDashboard->SlideToScreen(c_szScreenName, animation, nullptr, nullptr);
}

void MainSettingsController::PushSettingItem(SettingItemPtr item)
{
    if (!item)
        return;
    // Set before the event goes out, so that handlers asking for the current item get the new one.
    SetCurrent(item);
    if (ScreenCtrl* screen = SettingsScreen()) {
        PushSettingItemEvent event(item);
        // Handled synchronously, which is why an event on the stack is enough here.
        screen->GetEventHandler()->ProcessEvent(event);
    }
}

void MainSettingsController::PopSettingItem()
{
    SettingItemPtr parent;
    {
        Toolkit::MutexLocker lock(m_lock);
        // At the root, or before anything was shown, there is nowhere to go back to and the call
        // does nothing. Test and change share one lock, so the current item cannot change between
        // them.
        if (!m_pCurrentItem || !m_pCurrentItem->GetParentItem())
            return;
        parent = m_pCurrentItem->GetParentItem();
        m_pCurrentItem = parent;
    }
    // Carries the parent, the page to show now, not the item being left. Queued after the lock is
    // released.
    QueueToScreen(new PopSettingItemEvent(parent));
}

void MainSettingsController::PopToRootSettingItem()
{
    SettingItemPtr root;
    {
        Toolkit::MutexLocker lock(m_lock);
        if (!m_pRootItem)
            return;
        root = m_pRootItem;
        m_pCurrentItem = root;
    }
    QueueToScreen(new PopToRootSettingItemEvent(root));
}

void MainSettingsController::ForwardToSettingItem(unsigned int index, ListItemCtrl& row)
{
    SettingItemPtr current = GetCurrentItem();
    // An index beyond the current item's children is ignored, including any index when there are
    // none.
    if (!current || index >= current->GetItems().size())
        return;
    SettingItemPtr child = current->GetItems()[index];
    // A child that returns true has dealt with the selection itself; only false opens its page.
    if (child && !child->ManageItemSelection(row))
        PushSettingItem(child);
}

// ---- Refreshes (any thread) ----

void MainSettingsController::UpdateSettingItem(SettingItem& item)
{
    SettingItemPtr current = GetCurrentItem();
    if (!current || item.GetParentItem().get() != current.get())
        return;
    const std::vector<SettingItemPtr>& children = current->GetItems();
    for (unsigned int i = 0; i < children.size(); ++i)
        if (children[i].get() == &item) {
            // The index is the position among the current item's children, so the third child is
            // sent as 2. The list's shared pointer is passed on, not the caller's reference, so
            // the queued event keeps the item alive.
            UpdateSettingItem(i, children[i]);
            return;
        }
}

void MainSettingsController::UpdateSettingItem(unsigned int index, SettingItemPtr item)
{
    QueueToScreen(new UpdateSettingItemEvent(item, index));
}

void MainSettingsController::UpdateCurrentSettingPanel(SettingItem& item)
{
    SettingItemPtr current = GetCurrentItem();
    // A change in one direct child refreshes the whole page of its parent, so the event carries
    // the current item.
    if (current && item.GetParentItem().get() == current.get())
        UpdateCurrentSettingPanel(current);
}

void MainSettingsController::UpdateCurrentSettingPanel()
{
    if (SettingItemPtr current = GetCurrentItem())
        UpdateCurrentSettingPanel(current);
}

void MainSettingsController::UpdateCurrentSettingPanel(SettingItemPtr item)
{
    QueueToScreen(new UpdateSettingPanelEvent(item));
}

void MainSettingsController::UpdateRootSettingPanel()
{
    SettingItemPtr root = GetRootItem();
    // The current item serves only as a sign that a page has been shown; the event carries the
    // root even when a deeper page is current.
    if (root && GetCurrentItem())
        UpdateCurrentSettingPanel(root);
}

bool MainSettingsController::IsDeviceShown(unsigned long long id) const
{
    DCControlerPtr devices = Toolkit::Instance<DCControler>();
    // Without a device controller there is nothing to filter by, so every device counts as shown.
    return !devices || devices->CanDispatchDeviceEvent(id);
}

void MainSettingsController::OnDeviceUpdated(Devices::Device& device)
{
    if (IsDeviceShown(device.GetUid()))
        UpdateCurrentSettingPanel();
}

void MainSettingsController::OnDeviceInformationUpdated(Devices::Device& device)
{
    if (IsDeviceShown(device.GetUid()))
        UpdateCurrentSettingPanel();
}

// The screen manager has no lock and makes the screen on first use: only
// the GUI thread looks the screen up.
void MainSettingsController::QueueToScreen(SettingItemEvent* event)
{
    // Takes ownership at once, so the event is freed on every path, also when there is no screen.
    std::shared_ptr<SettingItemEvent> owned(event);
    if (!wxThread::IsMain()) {
        // The second call takes ownership of its argument too, so it gets a clone; passing the
        // original would delete it twice.
        m_GuiHop.CallAfter([this, owned]() { QueueToScreen(static_cast<SettingItemEvent*>(owned->Clone())); });
        return;
    }
    if (ScreenCtrl* screen = SettingsScreen())
        screen->GetEventHandler()->AddPendingEvent(*owned);
}

} // namespace UIKit
