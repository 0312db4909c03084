// UILiveUpdate::UILiveUpdateController: the bridge between the live update
// library's controller and the plug-in's windows. Towards the library it
// is a listener whose callbacks arrive on the library's threads: it keeps
// what the checks found, decides when the user is told of new updates (a
// pop-up: software updates once, firmware again whenever their list was
// emptied in between, never two pop-ups within 15 s) and turns every
// callback into an event posted to its GUI listeners. Towards the GUI it
// offers the commands of the screen and the setting items, the
// installation queue, the server mode hot keys and the installer hand-off.
//
// Threads: library threads call the callbacks; the GUI thread the
// commands, accessors and OnKeyPressed; the screen's and setting items'
// workers StopDownload, StartFirmwareUpdate and the background-check
// commands. Every field is read and written under m_mtxFields, never held
// while calling the library, posting an event or queuing the pop-up.
// Window operations after a flash run on the GUI thread (CallAfter),
// queued ahead of the events the same callback posts.
//
// One object in s_pInstance, made and dropped by the plug-in's module.
#pragma once

#include "UI/toolkit/controls/EventDispatcher.h"
#include "liveupdate/LiveUpdateEvent.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/DateTime.h"

#include <wx/event.h>

#include <list>

namespace UILiveUpdate {

class LiveUpdateScreenController;

class UILiveUpdateController : public wxEvtHandler,
                               public UIKit::EventDispatcher,
                               public LiveUpdateLib::LiveUpdateEvent
{
public:
    typedef std::list<LiveUpdateLib::LiveUpdateInfosPtr> UpdateList;

    UILiveUpdateController();
    ~UILiveUpdateController() override;

    // Library callbacks.
    void OnClearPreviousSoftwareUpdatesFound() override;
    void OnClearPreviousFirmwareUpdatesFound() override;
    void OnUpdateFound(LiveUpdateLib::LiveUpdateInfosPtr infos) override;
    void OnDownload(LiveUpdateLib::DownloadInfosPtr infos) override;
    void OnFirmwareUpdate(LiveUpdateLib::DownloadInfosPtr infos) override;
    void OnFirmwareUpdateCompleted(bool success) override;
    void OnPluginRemoved(unsigned int pluginId) override;

    void Start();
    void Stop();
    void StartControlAvailabilityOfUpdates(LiveUpdateLib::CheckUpdateType type);
    void StartCheckForUpdateInBackgroundThread();
    void StopCheckForUpdateInBackgroundThread();
    void StopDownload();
    void StartDownload(const UpdateList& updates);
    bool IsFirstAutoCheckCompleted();
    bool IsCheckCompleted();
    bool IsUpdatesAvailable();
    // True when an upgrader answered the check under way, or the last one,
    // that its server could not be reached; false before any answer and
    // again as each check starts.
    bool IsServerUnreached();
    void SendUpdatesState();
    bool StartUpdateInstallation(const UpdateList& updates);
    bool UpdateInstallation();
    bool StartFirmwareUpdate();
    void FirmwareUpdateCompleted();
    int GetFirmwareUIMode();
    void OnKeyPressed(const TString<wchar_t>& name);
    // Starts the installer for the current software item; on success the
    // application closes. False, and the program stays open, when nothing
    // could be started (GetInstallError says why, empty when no item was
    // waiting or a zip package has no mass-storage path).
    bool StartSoftwareUpdate();
    TString<wchar_t> GetInstallError();

    // The live update screen's list controller, one for the program's
    // life: the screen keeps it as its delegate across main states.
    Toolkit::smart_ptr<LiveUpdateScreenController, Toolkit::smart_ptr_policy> GetScreenController();

    UpdateList GetSoftwareUpdates();
    UpdateList GetFirmwareUpdates();
    bool IsFirmwareUpdateRunning();

    static Toolkit::smart_ptr<UILiveUpdateController, Toolkit::smart_ptr_policy>* s_pInstance;
    static const wchar_t* const c_strInstallerAppName;
    // Two pop-ups are at least this far apart.
    static constexpr long long c_nPopupSpacingSeconds = 15;

    static const wxEventType EVT_UPDATE_FOUND;
    static const wxEventType EVT_CLEAR_SOFTWAREUPDATE;
    static const wxEventType EVT_CLEAR_FIRMWAREUPDATE;
    static const wxEventType EVT_DOWNLOAD_INFOS;
    static const wxEventType EVT_UPDATE_STATUS_CHANGED;
    static const wxEventType EVT_FIRMWARE_UPDATE_COMPLETED;
    static const wxEventType EVT_DISPLAY_FIRMWARE_WARNING;
    static const wxEventType EVT_PLUGIN_ACTION;
    static const wxEventType EVT_DISPLAY_SOFTWARE_WARNING;
    static const wxEventType EVT_UPGRADE_INFOS;
    static const wxEventType EVT_SWITCH_URL;

protected:
    // The current time of the pop-up rule (a test's own clock).
    virtual Toolkit::DateTime Now() const;
    // Queues the new-update pop-up with the pop-up manager.
    virtual void QueuePopup();

private:
    void Post(wxEventType type);
    // Empties a kind's found list; a check that starts also forgets
    // whether the server was reached.
    void ClearSoftwareUpdates(bool checkStarts);
    void ClearFirmwareUpdates(bool checkStarts);
    void ResetAfterFirmwareUpgrade();
    // This object as the library's listener, sharing its holder's count.
    LiveUpdateLib::LiveUpdateEventPtr AsListener();

    Toolkit::Mutex m_mtxFields;
    UpdateList m_lstSoftwareUpdates;
    UpdateList m_lstFirmwareUpdates;
    bool m_bSoftwareUpdatesNotified;
    bool m_bFirmwareUpdatesNotified;
    Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> m_pLastPopupTime;
    bool m_bFirmwareUpdateRunning;
    UpdateList m_lstInstallQueue;
    unsigned int m_nInstallIndex;
    unsigned int m_nCurrentPluginId;
    bool m_bUpdatesAvailable;
    bool m_bServerUnreached;
    TString<wchar_t> m_strInstallError;
    Toolkit::smart_ptr<LiveUpdateScreenController, Toolkit::smart_ptr_policy> m_pScreenController;
};

typedef Toolkit::smart_ptr<UILiveUpdateController, Toolkit::smart_ptr_policy> UILiveUpdateControllerPtr;

} // namespace UILiveUpdate
