// The navigation runtime as the program runs it, for tests: program folders
// in a temporary HOME (the preferences store lands there), an appearance
// pack made of the repository's sample pack and descriptions of the test's
// own, the UI toolkit's module initialised (every singleton made by it),
// and states that record what the sequence manager does to them.
#pragma once

#include "UI/toolkit/app/LibModule.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/navigation/EventManager.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/State.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "support/LogCapture.h"
#include "support/ProgramFoldersScope.h"
#include "support/TempDir.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/Directory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kxtest {

// A state that keeps count of its activations and deactivations and the
// parameter of the last activation; it refuses activations while told to.
class RecordingState : public UIKit::IState
{
public:
    RecordingState(const TString<wchar_t>& sequence, const TString<wchar_t>& name) : IState(sequence, name) {}

    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override
    {
        ++activations;
        lastParameter = parameter;
        UIKit::IState::Activate(visible, parameter);
        return !refuse;
    }
    bool Deactivate() override
    {
        ++deactivations;
        return UIKit::IState::Deactivate();
    }

    std::atomic<int> activations{0};
    std::atomic<int> deactivations{0};
    std::atomic<bool> refuse{false};
    UIKit::IStateParameterPtr lastParameter;
};

typedef Toolkit::smart_ptr<RecordingState, Toolkit::smart_ptr_policy> RecordingStatePtr;

// Gives its state (or none) and counts its runs.
class FixedTransition : public UIKit::ITransition
{
public:
    explicit FixedTransition(UIKit::IStatePtr state) : m_pState(state) {}
    UIKit::IStatePtr DoTransition() override
    {
        ++runs;
        return m_pState;
    }
    std::atomic<int> runs{0};

private:
    UIKit::IStatePtr m_pState;
};

class NavigationFixture
{
public:
    // `extra`: descriptions ("name.xml" -> text) added to the sample pack.
    explicit NavigationFixture(const std::map<std::string, std::string>& extra = {})
    {
        const std::string appearances = m_Folders.Environment().Tmp().File("appearances");
        const std::string pack = appearances + "/nav.ar";
        EXPECT_EQ(0, RunCommand({"mkdir", "-p", appearances}));
        EXPECT_EQ(0, RunCommand({"cp", "-r", KX_SAMPLE_FOLDER_PACK, pack}));
        for (const auto& description : extra)
            WriteFile(pack + "/" + description.first, description.second);
        m_Folders.Paths().m_strAppearancesPath = Toolkit::UTF8::ToUNICODE(appearances);
        m_SavedPack = UIKit::Appearance::CmdLine_OptionAppearance;
        m_SavedCulture = UIKit::Appearance::CmdLine_OptionCulture;
        UIKit::Appearance::CmdLine_OptionAppearance = L"nav";
        UIKit::Appearance::CmdLine_OptionCulture = L"en";
        UIToolkitModule()->Initialize();
        EXPECT_TRUE(Toolkit::Instance<UIKit::Appearance>()->Init());
    }
    ~NavigationFixture()
    {
        UIToolkitModule()->Release();
        UIKit::Appearance::CmdLine_OptionAppearance = m_SavedPack;
        UIKit::Appearance::CmdLine_OptionCulture = m_SavedCulture;
    }

    // Loads every "Events" element of a description of the pack into the
    // event manager, as the shell does with the dashboard's.
    void LoadEvents(const TString<wchar_t>& description)
    {
        UIKit::XMLLoader loader;
        ASSERT_TRUE(loader.LoadFromAppearance(description)) << Toolkit::UTF8::ToUTF8(description);
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> nodes;
        loader.GetNodes(nodes, "Events");
        for (const auto& node : nodes)
            Events().Load(node);
    }

    // A recording state of `sequence` made current by the transition
    // `transition`, registered under that name.
    RecordingStatePtr AddState(const TString<wchar_t>& transition, const TString<wchar_t>& sequence,
                               const TString<wchar_t>& state)
    {
        RecordingStatePtr made(new RecordingState(sequence, state));
        Transitions().Add(transition, UIKit::ITransitionPtr(new FixedTransition(made)));
        return made;
    }

    // Copies the built test plug-in `built` into the plug-ins folder as
    // `file`; the path of the copy.
    std::string InstallPlugin(const std::string& built, const std::string& file)
    {
        const std::string path = m_Folders.Plugins() + "/" + file;
        EXPECT_EQ(0, RunCommand({"cp", std::string(KX_UI_PLUGINS_DIR) + "/" + built, path}));
        return path;
    }
    // A common description file whose one bundle lists `names` (separated
    // by commas), given to the configuration singleton.
    void ListPlugins(const std::string& names)
    {
        const std::string cdf = m_Folders.Environment().Tmp().File("test.cdf");
        WriteFile(cdf, "[MainBundle]\nEntry=Test\n\n[Bundle.Test]\nGipDep=" + names + "\n");
        Toolkit::Instance<UIKit::ConfDataFile>()->LoadFromFile(Toolkit::UTF8::ToUNICODE(cdf));
    }

    // The test UI plug-in installed, listed and loaded after the standard
    // controls, as the application registers them before the plug-ins'
    // templates are read; false when it did not load.
    bool LoadSamplePlugin()
    {
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        InstallPlugin("UISample.plugin", "UISample.plugin");
        ListPlugins("UISample.plugin");
        Toolkit::Instance<UIKit::PluginManager>()->Load();
        return Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"UISample");
    }

    // The pack as one made before the program's newer texts: every key
    // with a stand-in dropped from its string files, the culture in use
    // read again.
    void DropNewerTexts()
    {
        const std::string pack = m_Folders.Environment().Tmp().File("appearances/nav.ar");
        std::vector<TString<wchar_t>> cultures;
        Toolkit::Directory(Toolkit::UTF8::ToUNICODE(pack)).GetDirectories(L"strings.*", cultures, 0);
        for (const TString<wchar_t>& culture : cultures) {
            const std::string folder = pack + "/" + Toolkit::UTF8::ToUTF8(culture).c_str();
            std::vector<TString<wchar_t>> files;
            Toolkit::Directory(Toolkit::UTF8::ToUNICODE(folder)).GetFiles(L"*.*", files, 0);
            for (const TString<wchar_t>& file : files) {
                const std::string path = folder + "/" + Toolkit::UTF8::ToUTF8(file).c_str();
                std::string kept;
                std::istringstream lines(ReadFile(path));
                for (std::string line; std::getline(lines, line);) {
                    const std::string key = line.substr(0, line.find_first_of(" \t\""));
                    if (!UIKit::HasTextFallback(TString<char>(key.c_str())))
                        kept += line + "\n";
                }
                WriteFile(path, kept);
            }
        }
        EXPECT_TRUE(Toolkit::Instance<UIKit::Appearance>()->LoadStringsDefinitions());
        EXPECT_FALSE(Toolkit::Instance<UIKit::Appearance>()->IsStrExist(TString<char>("LB_OPEN_FAILED")));
    }

    UIKit::SequenceManager& Sequences() { return *Toolkit::Instance<UIKit::SequenceManager>(); }
    UIKit::EventManager& Events() { return *Toolkit::Instance<UIKit::EventManager>(); }
    UIKit::TransitionManager& Transitions() { return *Toolkit::Instance<UIKit::TransitionManager>(); }
    ProgramFoldersScope& Folders() { return m_Folders; }

    // The current sequence's name and its state's name ("" for none).
    std::wstring Current()
    {
        UIKit::SequencePtr current = Sequences().GetCurrentSequence();
        if (!current)
            return L"";
        UIKit::IStatePtr state = current->GetState();
        return current->GetName() + L"/" + (state ? state->GetStateName() : TString<wchar_t>());
    }

private:
    ProgramFoldersScope m_Folders;
    TString<wchar_t> m_SavedPack, m_SavedCulture;
};

} // namespace kxtest
