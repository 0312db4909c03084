// The live update controller's events as a window gets them: queued
// copies processed on the test's thread, each as a line ("found <state>",
// "plugin <id> <action>", "download <status> <bytes>", ...).
#pragma once

#include "UI/plugins/liveupdate/LiveUpdateEvents.h"
#include "UI/plugins/liveupdate/UILiveUpdateController.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace uilutest {

using UILiveUpdate::UILiveUpdateController;

// The events a window gets, by name, in order.
class EventLog : public wxEvtHandler
{
public:
    explicit EventLog(UILiveUpdateController& controller) : m_Controller(controller)
    {
        m_Names = {
            {UILiveUpdateController::EVT_UPDATE_FOUND, "found"},
            {UILiveUpdateController::EVT_CLEAR_SOFTWAREUPDATE, "clear sw"},
            {UILiveUpdateController::EVT_CLEAR_FIRMWAREUPDATE, "clear fw"},
            {UILiveUpdateController::EVT_DOWNLOAD_INFOS, "download"},
            {UILiveUpdateController::EVT_UPDATE_STATUS_CHANGED, "status"},
            {UILiveUpdateController::EVT_FIRMWARE_UPDATE_COMPLETED, "fw completed"},
            {UILiveUpdateController::EVT_DISPLAY_FIRMWARE_WARNING, "fw warning"},
            {UILiveUpdateController::EVT_PLUGIN_ACTION, "plugin"},
            {UILiveUpdateController::EVT_DISPLAY_SOFTWARE_WARNING, "sw warning"},
            {UILiveUpdateController::EVT_UPGRADE_INFOS, "upgrade"},
            {UILiveUpdateController::EVT_SWITCH_URL, "switch"},
        };
        for (const auto& n : m_Names)
            Connect(n.first, wxCommandEventHandler(EventLog::OnEvent));
        m_Controller.AddListener(this);
    }
    ~EventLog() override { m_Controller.RemoveListener(this); }

    // The lines since the last call.
    std::vector<std::string> Take()
    {
        Pump();
        std::vector<std::string> taken;
        taken.swap(m_Lines);
        return taken;
    }
    // Every line so far, the taken ones included.
    std::vector<std::string> All()
    {
        Pump();
        return m_All;
    }
    // Processes queued events until a line starting with `prefix` came
    // after the first `from` lines of All(); false at the deadline.
    bool WaitLine(const std::string& prefix, size_t from = 0,
                  std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        return kxtest::WaitFor([&] {
            const std::vector<std::string> all = All();
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].compare(0, prefix.size(), prefix) == 0)
                    return true;
            return false;
        }, deadline);
    }

private:
    void Pump()
    {
        for (int n = 0; n < 200 && m_pendingEvents && !m_pendingEvents->IsEmpty(); ++n)
            ProcessPendingEvents();
    }

    void OnEvent(wxCommandEvent& event)
    {
        std::string line = m_Names[event.GetEventType()];
        EXPECT_EQ(0, event.GetId()) << line;
        if (auto* plugin = dynamic_cast<UILiveUpdate::UIPluginEvent*>(&event))
            line += " " + std::to_string(plugin->m_nPluginId) + " " + std::to_string(plugin->m_nAction);
        if (auto* found = dynamic_cast<UILiveUpdate::UINewUpdateEvent*>(&event))
            line += " " + std::to_string(found->m_pUpdateInfos->m_eUpgradeState);
        if (auto* download = dynamic_cast<UILiveUpdate::UIDownloadInfosEvent*>(&event))
            line += " " + std::to_string(download->m_pDownloadInfos->m_eProgressStatus) + " " +
                    std::to_string(download->m_pDownloadInfos->m_u64Downloaded);
        m_Lines.push_back(line);
        m_All.push_back(line);
    }

    UILiveUpdateController& m_Controller;
    std::map<wxEventType, std::string> m_Names;
    std::vector<std::string> m_Lines;
    std::vector<std::string> m_All;
};

} // namespace uilutest
