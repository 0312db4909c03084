// The connect plug-in as the program runs it, for tests: the program's own
// shell (application object and dashboard over the sample pack) with the
// built common UI plug-in, the network choice with the test monitors and
// strategy loaded from the test's plug-in folder, the Wi-Fi profile store
// and the user's connection settings in the test's HOME, and the connect
// plug-in made from its object core (so that the test reaches its
// controllers) and activated as the plug-in manager does.
#pragma once

#include "app/ShellFixture.h"

#include "UI/plugins/wifi3gconnect/LibModule.h"
#include "UI/plugins/wifi3gconnect/MainController.h"
#include "UI/plugins/wifi3gconnect/MainState.h"
#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/plugins/wifi3gconnect/VoravEzivazoController.h"
#include "UI/plugins/wifi3gconnect/Wifi3GPlugin.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/generators/ScreenCtrlGenerator.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "VoravTestSupport.h"
#include "connection/UserSettings.h"
#include "support/SingletonScope.h"
#include "toolkit/core/ThreadPool.h"
#include "wifi/ConnectionProfilesManager.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace kxtest {

// The text of a string-table key in the culture in use.
inline TString<wchar_t> Text(const char* key)
{
    return Toolkit::Instance<UIKit::Appearance>()->GetStr(key);
}

// The sample pack's connect description; without its key screen (the
// pack's last template) unless `withKeyScreen`.
inline std::string ConnectDescription(bool withKeyScreen)
{
    std::ifstream in(std::string(KX_SAMPLE_FOLDER_PACK) + "/wifi3gconnect.xml");
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    if (!withKeyScreen) {
        const size_t from = text.find("<Control class=\"Wifi3GConnect::WifiProfileEditScreen\"");
        const size_t to = text.find("</Templates>");
        if (from != std::string::npos && to != std::string::npos && from < to)
            text.erase(from, to - from);
    }
    return text;
}

// What the connect plug-in posts to its views, as a view receives it on
// the GUI thread: "progress <key> <status>", "changed <kind>", "cancel".
class ViewRecorder : public wxEvtHandler
{
public:
    explicit ViewRecorder(UIKit::EventDispatcher& dispatcher) : m_Dispatcher(dispatcher)
    {
        Connect(Wifi3GConnect::ConnectionProgressEvent::EVENT, wxCommandEventHandler(ViewRecorder::OnEvent));
        Connect(Wifi3GConnect::NetworkChangedEvent::EVT_NETWORK_CHANGED, wxCommandEventHandler(ViewRecorder::OnEvent));
        Connect(Wifi3GConnect::CancelConnectionEvent::EVENT, wxCommandEventHandler(ViewRecorder::OnEvent));
        m_Dispatcher.AddListener(this);
    }
    ~ViewRecorder() override { m_Dispatcher.RemoveListener(this); }

    std::vector<std::string> Lines() const { return m_Lines; }
    // The lines beginning with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& line : m_Lines)
            if (line.compare(0, prefix.size(), prefix) == 0)
                out.push_back(line);
        return out;
    }
    bool WaitFor(const std::string& line, size_t times = 1)
    {
        return PumpUntil([&] {
            size_t n = 0;
            for (const std::string& l : m_Lines)
                n += l == line ? 1 : 0;
            return n >= times;
        }, std::chrono::milliseconds(20000));
    }

private:
    void OnEvent(wxCommandEvent& event)
    {
        if (auto* progress = dynamic_cast<Wifi3GConnect::ConnectionProgressEvent*>(&event)) {
            std::string line("progress ");
            line += std::string(Toolkit::UTF8::ToUTF8(progress->GetKey()));
            line += " ";
            line += std::to_string(progress->GetStatus());
            m_Lines.push_back(line);
        }
        else if (auto* changed = dynamic_cast<Wifi3GConnect::NetworkChangedEvent*>(&event))
            m_Lines.push_back("changed " + std::to_string(changed->GetChangeKind()));
        else
            m_Lines.push_back("cancel");
    }

    UIKit::EventDispatcher& m_Dispatcher;
    std::vector<std::string> m_Lines;
};

class ConnectGuiTest : public ShellGuiTest
{
protected:
    // The screen of that name once it is shown and `ready` holds of it;
    // null when it is not within the bound.
    template <class ScreenT>
    static ScreenT* ShownScreen(const wchar_t* name, const std::function<bool(ScreenT*)>& ready = nullptr,
                                std::chrono::milliseconds bound = std::chrono::milliseconds(10000))
    {
        ScreenT* screen = nullptr;
        const bool shown = PumpUntil(
            [&] {
                screen = dynamic_cast<ScreenT*>(Toolkit::Instance<UIKit::ScreenManager>()->Get(name));
                return screen && screen->IsShownOnScreen() && (!ready || ready(screen));
            },
            bound);
        return shown ? screen : nullptr;
    }
    // Shell, network choice and plug-in; `withKeyScreen`: the pack has a
    // key screen, a plain screen unless `realKeyScreen` (the tests then
    // answer for it). `testMonitors`: the network choice's test monitors
    // and strategy are copied into the plug-in folder (a road's fixture
    // puts real ones there itself).
    void Start(bool withKeyScreen = true, kxvoravtest::StrategyConfig strategy = ManualStrategy(),
               bool realKeyScreen = false, bool testMonitors = true)
    {
        WriteFile(Pack("wifi3gconnect.xml"), ConnectDescription(withKeyScreen));
        if (testMonitors) {
            for (const char* plugin : {kxvoravtest::Plugins::ModemMonitor, kxvoravtest::Plugins::WifiMonitor,
                                       kxvoravtest::Plugins::Strategy})
                ASSERT_EQ(0, RunCommand({"cp", std::string(KX_VORAV_TEST_PLUGIN_DIR) + "/" + plugin,
                                         Folders().Plugins() + "/" + plugin}));
        }
        ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, Folders().Plugins() + "/CommonCtrls.plugin"}));
        WriteFile(Folders().ConfigFile("quorrel.cdf"),
                  "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin\n");
        ASSERT_TRUE(m_App->ApplicationDidInit());
        m_pDashboard = dynamic_cast<UITandle::Dashboard*>(UIKit::App::m_pDashboard);
        ASSERT_NE(nullptr, m_pDashboard);
        ASSERT_TRUE(PumpUntil([&] { return m_pDashboard->IsShownOnScreen(); }));
        if (withKeyScreen && !realKeyScreen)
            Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
                L"Wifi3GConnect::WifiProfileEditScreen", UIKit::CtrlFactoryGeneratorPtr(new UIKit::ScreenCtrlGenerator));

        m_pPool.reset(new SingletonScope<Toolkit::ThreadPool>(new Toolkit::ThreadPool()));
        m_pSettings.reset(new SingletonScope<Connection::UserSettings>(new Connection::UserSettings()));
        m_pProfiles.reset(new SingletonScope<Wifi::ConnectionProfilesManager>(Wifi::ConnectionProfilesManager::Create()));
        m_pVorav.reset(new kxvoravtest::VoravSingletons(kxvoravtest::FastDelays()));
        kxvoravtest::World::Get().SetStrategy(strategy);

        m_Module.Initialize();
        m_pPlugin.reset(new Wifi3GConnect::Wifi3GPlugin(Wifi3GConnect::c_szPluginName));
        ASSERT_TRUE(m_pPlugin->Activate());
        ASSERT_TRUE(m_pPlugin->LoadItems(Wifi3GConnect::c_szPluginName));
        m_bActive = true;
        ASSERT_TRUE(Main());
    }
    // The program folders the shell and the plug-in run on: the navigation
    // fixture's, unless a road's fixture installed folders of its own over
    // them (its pack path follows).
    virtual ProgramFoldersScope& Folders() { return f->Folders(); }
    // The test strategy, without automatic connections: only what the
    // test asks for connects.
    static kxvoravtest::StrategyConfig ManualStrategy()
    {
        kxvoravtest::StrategyConfig config;
        for (bool& answer : config.answers)
            answer = false;
        return config;
    }
    // As the plug-in manager does at exit.
    void Stop()
    {
        if (!m_bActive)
            return;
        m_bActive = false;
        m_pPlugin->Deactivate();
        m_Module.Release();
    }
    void TearDown() override
    {
        Stop();
        m_pVorav.reset();
        m_pProfiles.reset();
        m_pSettings.reset();
        m_pPool.reset();
        ShellGuiTest::TearDown();
    }

    Wifi3GConnect::MainControllerPtr Main() { return Wifi3GConnect::CurrentMainController(); }
    Wifi3GConnect::VoravEzivazoControllerPtr Vorav() { return Wifi3GConnect::CurrentVoravEzivazoController(); }
    VoravEzivazo::VoravEzivazoManager& Manager() { return m_pVorav->Manager(); }
    kxvoravtest::TestMonitor& Monitor(VoravEzivazo::NetworkTechnology technology)
    {
        return m_pVorav->Monitor(technology);
    }
    Connection::UserSettings& Settings() { return **m_pSettings; }
    Wifi::ConnectionProfilesManager& Profiles() { return **m_pProfiles; }
    // The modal state as the dashboard shows it: its toolbar disabled.
    bool Modal()
    {
        wxWindow* toolbar = m_pDashboard->FindWindow(UITandle::Dashboard::c_nToolBarId);
        return toolbar && !toolbar->IsEnabled();
    }

    UITandle::Dashboard* m_pDashboard = nullptr;
    std::unique_ptr<SingletonScope<Toolkit::ThreadPool>> m_pPool;
    std::unique_ptr<SingletonScope<Connection::UserSettings>> m_pSettings;
    std::unique_ptr<SingletonScope<Wifi::ConnectionProfilesManager>> m_pProfiles;
    std::unique_ptr<kxvoravtest::VoravSingletons> m_pVorav;
    Wifi3GConnect::LibModule m_Module;
    std::unique_ptr<Wifi3GConnect::Wifi3GPlugin> m_pPlugin;
    bool m_bActive = false;
};

} // namespace kxtest
