#include "UI/plugins/browser/MainStateController.h"

#include "UI/toolkit/lists/ContainerListItemCtrl.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/RestartManagment.h"

namespace UIBrowser {

MainStateController::MainStateController()
    : UIKit::ListCtrlDelegate(), UIKit::ListCtrlDataSource(L"UIBrowser::ContainerListItemCtrl")
{
    Toolkit::smart_ptr<UIKit::PluginManager> plugins = Toolkit::Instance<UIKit::PluginManager>();
    if (!plugins)
        return;
    // The map's keys begin with the load number: load order.
    for (const auto& entry : plugins->m_plugins) {
        const UIKit::PluginPtr& plugin = entry.second;
        if (!plugin || !plugin->GetDescriptor() || plugin->GetDescriptor()->m_id > c_nLastListedId)
            continue;
        for (const UIKit::BaseCtrlDescriptorPtr& thumbnail : plugin->GetThumbDescriptor())
            if (thumbnail)
                m_vecThumbnails.push_back(thumbnail);
    }
}

MainStateController::~MainStateController() {}

bool MainStateController::shouldRefresh()
{
    return false;
}

bool MainStateController::shouldSortAtIndex(unsigned int& index, bool&)
{
    index = 0;
    return true;
}

unsigned int MainStateController::getRowCount()
{
    return static_cast<unsigned int>(m_vecThumbnails.size());
}

void MainStateController::decorateItemAtRowIndex(unsigned int& row, UIKit::Control& control)
{
    UIKit::ContainerListItemCtrl* container = dynamic_cast<UIKit::ContainerListItemCtrl*>(&control);
    if (container && row < m_vecThumbnails.size())
        container->SetClientCtrl(m_vecThumbnails[row]);
    else
        KX_LOG_ERROR("UIBrowser: row " << row << " is no container row; the pack's row class is wrong");
    if (Toolkit::smart_ptr<Toolkit::RestartManagment> restart = Toolkit::Instance<Toolkit::RestartManagment>())
        restart->RemoveLock();
}

} // namespace UIBrowser
