// The navigation runtime: firing an identifier and going home over a table
// of 200 events, and loading five UI plug-ins through the real loader.
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "UI/toolkit/controls/HotkeysManager.h"
#include "UI/toolkit/navigation/ShortcutManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "uitoolkit/NavigationFixture.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

const int c_nOk = 8020;

// Vocabulary names the filler events use; none is ID_OK or a plug-in id.
const char* const c_Fillers[] = {"ID_BACK", "ID_SETTINGS", "ID_ADD", "ID_DELETE", "ID_EDIT", "ID_SEND", "ID_CLOSE",
                                 "ID_SEARCH", "ID_REFRESH", "ID_CONNECT"};

// Events of sequence `from`, state `state`: 99 fillers, then OK to `to`.
std::string Events(const std::string& from, const std::string& state, const std::string& to)
{
    // The transition name is built from the target, so going to "B" gives Bench::TB. A state must
    // be added under that same name for the switch to find it.
    std::ostringstream xml;
    xml << "<Events sequence=\"" << from << "\">";
    for (int i = 0; i < 99; ++i)
        xml << "<Event state=\"" << state << "\" id=\"" << c_Fillers[i % 10] << "\" sequence=\"Other" << i
            << "\" transition=\"Bench::TOther\"/>";
    // The OK event follows the 99 fillers, which makes 100 events for the state with the wanted
    // one at the end.
    xml << "<Event state=\"" << state << "\" id=\"ID_OK\" sequence=\"" << to << "\" transition=\"Bench::T" << to
        << "\"/></Events>";
    return xml.str();
}

// 200 wildcard events: fillers and plug-in identifiers, home the smallest.
std::string Wildcards()
{
    static const char* const plugins[] = {"PIdUIShortCut", "PIdWifiLocator", "PIDSms", "PIdIContact", "PIdUssd"};
    std::ostringstream xml;
    xml << "<Events sequence=\"*\">";
    // Even numbers take a plug-in name and odd ones a filler: 0 gives PIdUIShortCut, 1 gives
    // ID_SETTINGS, 6 gives PIdWifiLocator. That makes 100 plug-in events and 99 fillers.
    for (int i = 0; i < 199; ++i)
        xml << "<Event state=\"*\" id=\"" << (i % 2 ? c_Fillers[i % 10] : plugins[i % 5]) << "\" sequence=\"Other"
            << i << "\" transition=\"Bench::TOther\"/>";
    // Event number 200, the one that leads to the Home sequence, stands last in the document.
    xml << "<Event state=\"*\" id=\"PIdIConnect\" sequence=\"Home\" transition=\"Bench::THome\"/></Events>";
    return xml.str();
}

void BM_DoEventOver200Events(benchmark::State& state)
{
    // Two blocks of 100 events that point at each other. The same identifier leads from A to B and
    // then from B to A, so the loop can fire it without end and needs no reset between iterations.
    kxtest::NavigationFixture f({{"bench.xml", "<D>" + Events("A", "Bench::A", "B") + Events("B", "Bench::B", "A") +
                                                   "</D>"}});
    f.LoadEvents(L"bench");
    f.AddState(L"Bench::TA", L"A", L"Bench::A");
    f.AddState(L"Bench::TB", L"B", L"Bench::B");
    // Enters A before the timing starts, so that the first DoEvent has a current state whose
    // events it can search.
    f.Sequences().DoTransition(L"A", L"Bench::TA", UIKit::IStateParameterPtr());
    for (auto _ : state) {
        // Each call scans its state's list and switches sequences.
        if (!f.Sequences().DoEvent(c_nOk))
            state.SkipWithError("no switch");
    }
}
BENCHMARK(BM_DoEventOver200Events)->Unit(benchmark::kMicrosecond);

void BM_DoHomeOver200WildcardEvents(benchmark::State& state)
{
    kxtest::NavigationFixture f({{"bench.xml", "<D>" + Wildcards() + "</D>"}});
    f.LoadEvents(L"bench");
    f.AddState(L"Bench::THome", L"Home", L"Bench::Home");
    for (auto _ : state) {
        f.Sequences().OnApplicationExit();
        f.Sequences().DoHome();
    }
    // Tested once after the loop, so it speaks for the last iteration. The expected text is the
    // sequence, a slash and the state.
    if (f.Current() != L"Home/Bench::Home")
        state.SkipWithError("home not reached");
}
BENCHMARK(BM_DoHomeOver200WildcardEvents)->Unit(benchmark::kMicrosecond);

void BM_LoadFivePlugins(benchmark::State& state)
{
    kxtest::NavigationFixture f;
    std::string names;
    // Five copies of one plug-in library under different file names, Sample1.plugin to
    // Sample5.plugin, so that the loader has five files to open.
    for (int i = 1; i <= 5; ++i) {
        const std::string file = "Sample" + std::to_string(i) + ".plugin";
        kxtest::RunCommand({"cp", std::string(KX_UI_PLUGINS_DIR) + "/UISample.plugin", f.Folders().Plugins() + "/" + file});
        names += (i > 1 ? "," : "") + file;
    }
    const std::string cdf = f.Folders().Environment().Tmp().File("bench.cdf");
    // Entry names the bundle, and the section of that bundle lists the five files, separated by
    // commas. It is read into the shared ConfDataFile before the loop, so reading it is not timed.
    kxtest::WriteFile(cdf, "[MainBundle]\nEntry=Bench\n\n[Bundle.Bench]\nGipDep=" + names + "\n");
    Toolkit::Instance<UIKit::ConfDataFile>()->LoadFromFile(Toolkit::UTF8::ToUNICODE(cdf));
    for (auto _ : state) {
        {
            // A manager of its own for each iteration, so that its list of plug-ins starts empty
            // and the count of five holds every time.
            UIKit::PluginManager manager;
            manager.Load();
            if (manager.m_plugins.size() != 5)
                state.SkipWithError("not five plug-ins");
            manager.Unload();
            // Paused inside the block, so that the manager's destructor, which runs at the closing
            // brace, is not timed. The manager is also gone before the tables below are dropped.
            state.PauseTiming();
        }
        // The tables the plug-ins' items filled start empty again.
        Toolkit::DropInstance<UIKit::EventManager>();
        Toolkit::DropInstance<UIKit::ShortcutManager>();
        Toolkit::DropInstance<UIKit::HotkeysManager>();
        // Created while the clock is still stopped, so the next Load finds new tables without
        // paying for them.
        Toolkit::CreateInstance<UIKit::EventManager>();
        Toolkit::CreateInstance<UIKit::ShortcutManager>();
        Toolkit::CreateInstance<UIKit::HotkeysManager>();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFivePlugins)->Unit(benchmark::kMillisecond);

} // namespace
