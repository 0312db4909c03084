// The plug-in loader against real shared libraries: test probes built for
// this folder and the three discovery plug-ins of the build.
#include "DetectionPaths.h"
#include "detection/DiscoveryPlugin.h"
#include "plugins/ProbePlugin.h"
#include "support/LoadedLibrary.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

typedef Toolkit::IPluginLoader<kxtest::ProbePlugin, int> ProbeLoader;

const std::wstring c_ProbeDir = Toolkit::UTF8::ToUNICODE(KX_PROBE_DIR);

std::string Probe(const std::string& file)
{
    return std::string(KX_PROBE_DIR) + "/" + file;
}

std::set<std::string> Names(const std::vector<kxtest::ProbePluginPtr>& results)
{
    std::set<std::string> names;
    for (const auto& p : results)
        names.insert(p->Name());
    return names;
}

TEST(PluginLoaderTest, PatternLoadsMatchingLibrariesAndLogsTheOnesWithoutEntry)
{
    int calls = 0;
    ProbeLoader loader(L"*Probe.plugin", L"GetProbePlugin", calls, c_ProbeDir);
    EXPECT_EQ(3, loader.Load());
    EXPECT_EQ((std::set<std::string>{"ProbeAlpha", "ProbeBeta", "ProbeBetaCopy"}), Names(loader.m_Results));
    EXPECT_EQ(4, calls) << "the parameter reaches every entry, the failing one too";
    EXPECT_TRUE(kxtest::Log().Contains(L"Not Found symbol SYMBOL[GetProbePlugin] PLUGIN[NoEntryProbe.plugin]"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Not Found symbol SYMBOL[GetProbePlugin] PLUGIN[FailingProbe.plugin]"));
    EXPECT_FALSE(kxtest::IsLibraryLoaded(Probe("NoEntryProbe.plugin")));
    EXPECT_FALSE(kxtest::IsLibraryLoaded(Probe("FailingProbe.plugin"))) << "an entry that said no leaves nothing loaded";
    EXPECT_FALSE(kxtest::Log().Contains(L"readme.txt"));
}

// A pattern that also matches another kind of plug-in: the file without
// the entry is passed over in silence, the entry that says no is still an
// error.
TEST(PluginLoaderTest, OptionalEntrySkipsFilesWithoutItQuietly)
{
    int calls = 0;
    ProbeLoader loader(L"*Probe.plugin", L"GetProbePlugin", calls, c_ProbeDir);
    loader.SetEntryOptional(true);
    EXPECT_EQ(3, loader.Load());
    EXPECT_EQ((std::set<std::string>{"ProbeAlpha", "ProbeBeta", "ProbeBetaCopy"}), Names(loader.m_Results));
    EXPECT_FALSE(kxtest::Log().Contains(L"NoEntryProbe.plugin")) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_FALSE(kxtest::IsLibraryLoaded(Probe("NoEntryProbe.plugin")));
    EXPECT_TRUE(kxtest::Log().Contains(L"Not Found symbol SYMBOL[GetProbePlugin] PLUGIN[FailingProbe.plugin]"));
}

TEST(PluginLoaderTest, LibraryStaysLoadedExactlyAsLongAsItsObject)
{
    int calls = 0;
    kxtest::ProbePluginPtr alpha, beta;
    {
        ProbeLoader loader(L"*Probe.plugin", L"GetProbePlugin", calls, c_ProbeDir);
        ASSERT_EQ(3, loader.Load());
        for (auto& p : loader.m_Results) {
            if (p->Name() == "ProbeAlpha")
                alpha = p;
            if (p->Name() == "ProbeBeta")
                beta = p;
        }
    }
    EXPECT_FALSE(kxtest::IsLibraryLoaded(Probe("OtherBetaProbe.plugin"))) << "nobody holds its object any more";
    ASSERT_TRUE(alpha && beta);
    EXPECT_TRUE(kxtest::IsLibraryLoaded(Probe("AlphaProbe.plugin")));
    alpha = kxtest::ProbePluginPtr();
    EXPECT_FALSE(kxtest::IsLibraryLoaded(Probe("AlphaProbe.plugin")));
    EXPECT_TRUE(kxtest::IsLibraryLoaded(Probe("BetaProbe.plugin"))) << "another library's object keeps its own library";
    EXPECT_EQ("ProbeBeta", beta->Name());
}

TEST(PluginLoaderTest, SecondLoadCountsOnlyItsOwnRun)
{
    int calls = 0;
    ProbeLoader loader(L"Alpha*.plugin", L"GetProbePlugin", calls, c_ProbeDir);
    ASSERT_EQ(1, loader.Load());
    kxtest::ProbePluginPtr kept = loader.m_Results.front();
    EXPECT_EQ(1, loader.Load());
    EXPECT_EQ(1u, loader.m_Results.size());
    loader.m_Results.clear();
    EXPECT_TRUE(kxtest::IsLibraryLoaded(Probe("AlphaProbe.plugin"))) << "the object of the first run is still held";
    EXPECT_EQ("ProbeAlpha", kept->Name());
}

TEST(PluginLoaderTest, ListFormTakesOnlyNamesWithOneMatch)
{
    struct Case
    {
        std::vector<TString<wchar_t>> names;
        std::set<std::string> loaded;
        bool refused;
        // The line a name matching no file, or several, leaves.
        std::wstring reported;
    } cases[] = {
        {{L"AlphaProbe.plugin"}, {"ProbeAlpha"}, false, L""},
        // Ends both BetaProbe.plugin and OtherBetaProbe.plugin.
        {{L"BetaProbe.plugin"}, {}, false, L"Plug-in name [BetaProbe.plugin] matches 2 files in ["},
        {{L"OtherBetaProbe.plugin", L"Missing.plugin"}, {"ProbeBetaCopy"}, false,
         L"Plug-in name [Missing.plugin] matches 0 files in [" + c_ProbeDir + L"]: none loaded"},
        // Names from a database never select by wildcard or leave the folder.
        {{L"*.plugin"}, {}, true, L""},
        {{L"Alpha?robe.plugin"}, {}, true, L""},
        {{L"../probes/AlphaProbe.plugin"}, {}, true, L""},
        {{L"/tmp/AlphaProbe.plugin"}, {}, true, L""},
    };
    for (const Case& c : cases) {
        kxtest::Log().Clear();
        int calls = 0;
        ProbeLoader loader(c.names, L"GetProbePlugin", calls, c_ProbeDir);
        loader.Load();
        const std::string what = Toolkit::UTF8::ToUTF8(c.names.front());
        EXPECT_EQ(c.loaded, Names(loader.m_Results)) << what;
        EXPECT_EQ(c.refused, kxtest::Log().Contains(L"Refused plug-in name")) << what;
        if (c.reported.empty())
            EXPECT_FALSE(kxtest::Log().Contains(L"matches")) << what;
        else
            EXPECT_TRUE(kxtest::Log().Contains(c.reported)) << what << "\n" << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    }
}

TEST(PluginLoaderTest, PatternWithAPathLoadsNothing)
{
    int calls = 0;
    ProbeLoader up(L"../probes/*Probe.plugin", L"GetProbePlugin", calls, c_ProbeDir);
    EXPECT_EQ(0, up.Load());
    ProbeLoader none(L"", L"GetProbePlugin", calls, c_ProbeDir);
    EXPECT_EQ(0, none.Load());
    EXPECT_TRUE(kxtest::Log().Contains(
        L"Neither the FilePattern neither the GipFilterList are set! => aborting the current load ..."));
    EXPECT_EQ(0, calls);
}

TEST(PluginLoaderTest, LoadsTheThreeDiscoveryPlugins)
{
    int unused = 0;
    Toolkit::IPluginLoader<Detection::DiscoveryPlugin, int> loader(
        L"*Discovery*.plugin", L"GetDiscoveryPlugin", unused, Toolkit::UTF8::ToUNICODE(kxtest::PluginDir()));
    ASSERT_EQ(3, loader.Load());
    size_t discoverers = 0, checkers = 0, listeners = 0;
    for (auto& plugin : loader.m_Results) {
        std::vector<Detection::IDiscovererPtr> d;
        std::vector<Detection::ICheckerPtr> c;
        std::vector<Detection::HostOSNotificationListenerPtr> l;
        plugin->GetDiscoverers(d);
        plugin->GetCheckers(c);
        plugin->GetHostNotificationListeners(l);
        discoverers += d.size();
        checkers += c.size();
        listeners += l.size();
    }
    EXPECT_EQ(5u, discoverers);
    EXPECT_EQ(2u, checkers);
    EXPECT_EQ(0u, listeners);
}

} // namespace
