// kx_packlint: checks an appearance pack (a "*.ar" folder or zip archive).
// Loads every description of the pack through the real readers, the real
// control factory and the template registry, and lists:
//   - string keys a culture lacks (keys other cultures define, and keys
//     the descriptions use),
//   - graphics that are missing or do not decode,
//   - control classes without a generator,
//   - written window identifiers that read as -1,
//   - graphics that decode to more than the appearance holds together,
//   - every error the readers log (a malformed description, a refused name,
//     entry or line), printed in the same narrow output as the report,
//   - screens of the common UI plug-in whose description lacks a child
//     the screen looks up by name (the screen tolerates it at run time,
//     but shows or asks less).
// The standard control classes and those of the common UI plug-in, which
// every program loads, are mapped to their descriptor classes (the
// program's own generators are not linked here; --standard-classes and
// --common-classes list them); a pack's own classes are added with
// --class Name=Kind. Exit
// status: 0 clean, 1 problems found, 2 the pack could not be opened.
#include "UI/toolkit/Appearance.h"
#include "UI/toolkit/Control.h"
#include "UI/toolkit/XMLLoader.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/factory/PluginDescriptor.h"
#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "toolkit/data/ArchiveZip.h"
#include "toolkit/system/Directory.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

typedef std::function<UIKit::BaseCtrlDescriptorPtr(Toolkit::smart_ptr<UIKit::XMLNode>)> Maker;

template <class D>
Maker MakerOf()
{
    return [](Toolkit::smart_ptr<UIKit::XMLNode> node) { return UIKit::BaseCtrlDescriptorPtr(new D(node)); };
}

const std::map<std::string, Maker>& Kinds()
{
    static const std::map<std::string, Maker> kinds = {
        {"BaseCtrl", MakerOf<UIKit::BaseCtrlDescriptor>()},
        {"PanelCtrl", MakerOf<UIKit::PanelCtrlDescriptor>()},
        {"Screen", MakerOf<UIKit::ScreenDescriptor>()},
        {"FrameCtrl", MakerOf<UIKit::FrameCtrlDescriptor>()},
        {"ListCtrl", MakerOf<UIKit::ListCtrlDescriptor>()},
        {"ToolbarCtrl", MakerOf<UIKit::ToolbarCtrlDescriptor>()},
        {"VScrollBar", MakerOf<UIKit::VScrollBarDescriptor>()},
        {"VScrollCtrl", MakerOf<UIKit::VScrollCtrlDescriptor>()},
        {"StaticTextCtrl", MakerOf<UIKit::StaticTextCtrlDescriptor>()},
        {"EditTextCtrl", MakerOf<UIKit::EditTextCtrlDescriptor>()},
        {"ButtonCtrl", MakerOf<UIKit::ButtonCtrlDescriptor>()},
        {"StatesBoxCtrl", MakerOf<UIKit::StatesBoxCtrlDescriptor>()},
        {"WritableDataButtonCtrl", MakerOf<UIKit::WritableDataButtonCtrlDescriptor>()},
        {"ProgressBarCtrl", MakerOf<UIKit::ProgressBarCtrlDescriptor>()},
        {"AnimatedCtrl", MakerOf<UIKit::AnimatedCtrlDescriptor>()},
        {"SequencedImagesCtrl", MakerOf<UIKit::SequencedImagesCtrlDescriptor>()},
    };
    return kinds;
}

// The standard control classes (the names the application registers its
// generators under, and the frame class it reads the dashboard's frame
// from) and the descriptor each one reads.
const std::map<std::string, std::string>& StandardClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"UIKit::FrameCtrl", "FrameCtrl"},
        {"UIKit::AnimatedCtrl", "AnimatedCtrl"},
        {"UIKit::ButtonCtrl", "ButtonCtrl"},
        {"UIKit::EditTextCtrl", "EditTextCtrl"},
        {"UIKit::ListCtrl", "ListCtrl"},
        {"UIKit::ListItemCtrl", "ButtonCtrl"},
        {"UIKit::PanelCtrl", "PanelCtrl"},
        {"UIKit::ProgressBarCtrl", "ProgressBarCtrl"},
        {"UIKit::MonthPickerCtrl", "PanelCtrl"},
        {"UIKit::NumericUpDownCtrl", "PanelCtrl"},
        {"UIKit::StatesBoxCtrl", "StatesBoxCtrl"},
        {"UIKit::StaticTextCtrl", "StaticTextCtrl"},
        {"UIKit::ToolBar", "ToolbarCtrl"},
        {"UIKit::VScrollBar", "VScrollBar"},
        {"UIKit::VScrollCtrl", "VScrollCtrl"},
        {"UIKit::ListItemCtrl_", "ButtonCtrl"},
        {"UIKit::CheckedListItemCtrl_", "ButtonCtrl"},
        {"UIKit::LabeledListItemCtrl_", "ButtonCtrl"},
        {"UIKit::SettingPanel", "PanelCtrl"},
        {"UIKit::SettingRootScreen", "Screen"},
        {"UIKit::Screen", "Screen"},
    };
    return classes;
}

// The classes the common UI plug-in registers, and the descriptor each
// one reads.
const std::map<std::string, std::string>& CommonClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"UICommonCtrls::BatteryCtrl", "AnimatedCtrl"},
        {"UICommonCtrls::ContainerListItemCtrl", "ButtonCtrl"},
        {"UICommonCtrls::DataListView", "PanelCtrl"},
        {"UICommonCtrls::DeviceCtrl", "PanelCtrl"},
        {"UICommonCtrls::DeviceNameCtrl", "StaticTextCtrl"},
        {"UICommonCtrls::NetworkCategoryCtrl", "ButtonCtrl"},
        {"UICommonCtrls::NetworkTypeCtrl", "ButtonCtrl"},
        {"UICommonCtrls::PinCodeSettings", "PanelCtrl"},
        {"UICommonCtrls::OperatorSettings", "PanelCtrl"},
        {"UICommonCtrls::RoamingCtrl", "ButtonCtrl"},
        {"UICommonCtrls::SignalCtrl", "AnimatedCtrl"},
        {"UICommonCtrls::StatesBoxCtrl", "StatesBoxCtrl"},
        {"UICommonCtrls::ToolBarButton", "ButtonCtrl"},
        {"UICommonCtrls::ErrorScreen", "Screen"},
        {"UICommonCtrls::NetworkTypeSelectScreen", "Screen"},
        {"UICommonCtrls::OperatorSelectScreen", "Screen"},
        {"UICommonCtrls::PINCodeScreen", "Screen"},
        {"UICommonCtrls::PINCodeScreen2", "Screen"},
        {"UICommonCtrls::PINCodeChangeScreen", "Screen"},
        {"UICommonCtrls::PUKCodeScreen", "Screen"},
        {"UICommonCtrls::QuestionScreen", "Screen"},
        {"UICommonCtrls::SimInitError", "Screen"},
        {"UICommonCtrls::InformationScreen", "Screen"},
        {"UICommonCtrls::FlightModeScreen", "Screen"},
    };
    return classes;
}

// The children each screen class of the common UI plug-in finds by name,
// wherever they sit below it.
const std::map<std::string, std::vector<std::string>>& RequiredChildren()
{
    static const std::vector<std::string> pin = {"TitleLabel", "DeviceLabel", "PIN", "InformationLabel", "PINLabel"};
    static const std::vector<std::string> message = {"TitleLabel", "Status"};
    static const std::map<std::string, std::vector<std::string>> required = {
        {"UICommonCtrls::PINCodeScreen", pin},
        {"UICommonCtrls::PINCodeScreen2", pin},
        {"UICommonCtrls::PUKCodeScreen",
         {"TitleLabel", "DeviceLabel", "PUK", "PIN1", "PIN2", "InformationLabel", "PUKLabel"}},
        {"UICommonCtrls::PINCodeChangeScreen", {"DeviceLabel", "InformationLabel", "PIN", "PIN1", "PIN2", "PINLabel"}},
        {"UICommonCtrls::SimInitError", {"DeviceName", "StaticTextCtrl"}},
        {"UICommonCtrls::FlightModeScreen", {"DeviceName"}},
        {"UICommonCtrls::OperatorSelectScreen", {"List", "ProgressPanel", "SearchProgressLabel", "CheckBox"}},
        {"UICommonCtrls::NetworkTypeSelectScreen", {"CheckBox"}},
        {"UICommonCtrls::ErrorScreen", message},
        {"UICommonCtrls::InformationScreen", message},
        {"UICommonCtrls::QuestionScreen", message},
    };
    return required;
}

// The name attributes of every element below `node`.
void ChildNames(Toolkit::smart_ptr<UIKit::XMLNode> node, std::set<TString<wchar_t>>& names)
{
    UIKit::XMLLoader loader(node);
    std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> children;
    loader.GetNodes(children, "");
    for (const auto& child : children) {
        if (child->m_elementName.empty())
            continue;
        if (!child->m_nameAttribute.empty())
            names.insert(child->m_nameAttribute);
        ChildNames(child, names);
    }
}

// The readers' log, on standard output among the problems. Written narrow:
// once a stream has had wide output, glibc drops its narrow writes, which
// silently emptied the report. The logger admits errors only; each line is
// a problem.
class LintLogger : public Toolkit::ILogger
{
public:
    LintLogger() : Toolkit::ILogger(Toolkit::LogError) {}
    void Write(const TString<wchar_t>& piece) override
    {
        const std::string text = Toolkit::UTF8::ToUTF8(piece);
        if (m_bLineStart)
            std::cout << "logged error: ";
        std::cout << text;
        m_bLineStart = !text.empty() && text.back() == '\n';
        if (m_bLineStart)
            ++m_nErrors;
        std::cout.flush();
    }
    size_t Errors() const { return m_nErrors; }

private:
    size_t m_nErrors = 0;
    bool m_bLineStart = true;
};

class LintGenerator : public UIKit::ICtrlFactoryGenerator
{
public:
    explicit LintGenerator(Maker maker) : m_Maker(maker) {}
    UIKit::BaseCtrlDescriptorPtr DoCreateDescriptor(Toolkit::smart_ptr<UIKit::XMLNode> node) override
    {
        return m_Maker(node);
    }
    // The lint builds no windows.
    UIKit::Control* DoCreateControl(UIKit::BaseCtrlDescriptorPtr, wxWindow*, int) override { return nullptr; }

private:
    Maker m_Maker;
};

std::string Narrow(const TString<wchar_t>& text)
{
    return Toolkit::UTF8::ToUTF8(text);
}

bool LooksLikeKey(const TString<wchar_t>& text)
{
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (!((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_'))
            return false;
    return true;
}

// A "Template" inside a control is a control description; at the top of a
// description it is a group of templates.
bool IsControlElement(const TString<wchar_t>& name, bool parentIsControl)
{
    return name.compareNoCase(L"Control") == 0 || (parentIsControl && name.compareNoCase(L"Template") == 0);
}

const char* const c_ImageElements[] = {"BackgroundImage", "Disabled",     "Selected",     "Enabled",
                                       "Over",            "Pressed",      "Thumb",        "ImageInactive",
                                       "ImageActive",     "ImageUnknown", "ProgressImage", "ForegroundImage",
                                       "AnimatedImages",  "Images",       "Icon",         "IconDisabled"};

class Lint
{
public:
    explicit Lint(UIKit::Appearance& appearance) : m_Appearance(appearance) {}

    void Problem(const std::string& text)
    {
        if (m_Reported.insert(text).second)
            std::cout << text << "\n";
    }
    size_t Count() const { return m_Reported.size(); }

    // Walks one element and its children.
    void Walk(Toolkit::smart_ptr<UIKit::XMLNode> node, bool parentIsControl, const std::string& description)
    {
        UIKit::XMLLoader loader(node);
        const TString<wchar_t>& name = node->m_elementName;
        const bool isControl = IsControlElement(name, parentIsControl);
        if (isControl) {
            UIKit::CtrlFactory& factory = **UIKit::CtrlFactory::s_pInstance;
            if (factory.GetGenerator(node->m_classAttribute).IsNull())
                Problem("control class without generator: \"" + Narrow(node->m_classAttribute) + "\" (" +
                        description + ", control \"" + Narrow(node->m_nameAttribute) + "\")");
            CheckRequiredChildren(node, description);
        }
        const TString<wchar_t> id = loader.ReadString("", "id");
        if (!id.empty() && loader.ReadId("", "id") == -1)
            Problem("identifier reads -1: \"" + Narrow(id) + "\" (" + description + ", element " + Narrow(name) +
                    ")");

        bool image = false;
        for (const char* e : c_ImageElements)
            if (name.compareNoCase(Toolkit::UTF8::ToUNICODE(e)) == 0)
                image = true;
        const bool title = name.compareNoCase(L"Title") == 0;
        if (title && parentIsControl)
            image = true;
        const TString<wchar_t> text = loader.ReadString("", "");
        if (image && !text.empty() && m_Graphics.insert(Narrow(text)).second) {
            wxImage decoded;
            if (!m_Appearance.ReadGraphic(text, decoded))
                Problem("graphic missing or not decodable: \"" + Narrow(text) + "\" (" + description + ")");
            else
                m_uGraphicsBytes += static_cast<unsigned long long>(decoded.GetWidth()) * decoded.GetHeight() *
                                    (decoded.HasAlpha() ? 4 : 3);
        }
        const bool label = name.compareNoCase(L"Label") == 0 || name.compareNoCase(L"Tooltip") == 0 ||
                           ((title || name.compareNoCase(L"Description") == 0) && !parentIsControl);
        if (label && LooksLikeKey(text))
            m_UsedKeys[Narrow(text)].insert(description);

        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> children;
        loader.GetNodes(children, "");
        for (size_t i = 0; i < children.size(); ++i)
            if (!children[i]->m_elementName.empty())
                Walk(children[i], isControl, description);
    }

    // A screen of the common UI plug-in lacking a child it looks up.
    void CheckRequiredChildren(Toolkit::smart_ptr<UIKit::XMLNode> node, const std::string& description)
    {
        const auto required = RequiredChildren().find(Narrow(node->m_classAttribute));
        if (required == RequiredChildren().end())
            return;
        std::set<TString<wchar_t>> names;
        ChildNames(node, names);
        for (const std::string& child : required->second)
            if (!names.count(Toolkit::UTF8::ToUNICODE(child)))
                Problem("required child missing: \"" + child + "\" in " + required->first + " (" + description +
                        ", control \"" + Narrow(node->m_nameAttribute) + "\")");
    }

    // Builds what the program builds from a description.
    void Build(UIKit::XMLLoader& loader, const std::string& description)
    {
        Toolkit::smart_ptr<UIKit::XMLNode> root(new UIKit::XMLNode(loader.m_pXmlNode));
        UIKit::CtrlFactory& factory = **UIKit::CtrlFactory::s_pInstance;
        UIKit::TemplateManager& templates = **UIKit::TemplateManager::s_pInstance;
        if (!loader.ReadString("", "namespace").empty() || !loader.ReadString("", "name").empty())
            UIKit::PluginDescriptor plugin(root);
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> nodes;
        loader.GetNodes(nodes, "Control");
        for (size_t i = 0; i < nodes.size(); ++i)
            factory.CreateDescriptor(nodes[i]);
        for (const char* group : {"Template", "Templates"}) {
            loader.GetNodes(nodes, group);
            for (size_t i = 0; i < nodes.size(); ++i)
                templates.Load(nodes[i]);
        }
        for (const char* path : {"Events/Event", "Shortcuts/Shortcut"}) {
            loader.GetNodes(nodes, path);
            for (size_t i = 0; i < nodes.size(); ++i)
                UIKit::EventDescriptor event(nodes[i]);
        }
        (void)description;
    }

    // The graphics the descriptions name, decoded together.
    void CheckGraphicsTotal()
    {
        if (m_uGraphicsBytes > UIKit::Appearance::c_uMaxGraphicsBytes)
            Problem("graphics decode to " + std::to_string(m_uGraphicsBytes) + " bytes together, past the bound of " +
                    std::to_string(UIKit::Appearance::c_uMaxGraphicsBytes));
    }

    // Keys of every culture against the union of keys and the keys used.
    void CheckStrings()
    {
        std::vector<UIKit::Appearance::CulturePtr> cultures;
        m_Appearance.GetCultures(cultures);
        std::map<std::string, std::set<std::string>> keys;
        std::set<std::string> all;
        for (size_t i = 0; i < cultures.size(); ++i) {
            m_Appearance.UseCulture(cultures[i]);
            for (const auto& entry : m_Appearance.GetStringTable()) {
                keys[Narrow(cultures[i]->m_Name)].insert(entry.first);
                all.insert(entry.first);
            }
        }
        for (const auto& used : m_UsedKeys)
            all.insert(used.first);
        for (size_t i = 0; i < cultures.size(); ++i) {
            const std::string culture = Narrow(cultures[i]->m_Name);
            for (const std::string& key : all)
                if (!keys[culture].count(key)) {
                    std::string where;
                    std::map<std::string, std::set<std::string>>::const_iterator used = m_UsedKeys.find(key);
                    if (used != m_UsedKeys.end())
                        where = " (used in " + *used->second.begin() + ")";
                    Problem("string key missing from culture " + culture + ": " + key + where);
                }
        }
    }

private:
    UIKit::Appearance& m_Appearance;
    std::set<std::string> m_Reported;
    std::map<std::string, std::set<std::string>> m_UsedKeys;
    std::set<std::string> m_Graphics;
    unsigned long long m_uGraphicsBytes = 0;
};

// Top-level "*.xml" names of the pack, without the extension.
std::vector<TString<wchar_t>> Descriptions(const UIKit::Appearance& appearance)
{
    std::vector<TString<wchar_t>> names;
    std::vector<TString<wchar_t>> files;
    if (appearance.IsPackArchive()) {
        Toolkit::ArchiveZip zip;
        zip.Open(appearance.GetPackPath(), true);
        Toolkit::ArchiveZip::EntryList entries;
        zip.EntriesList(entries, L"", Toolkit::ArchiveEntriesFlags::Files);
        for (const auto& e : entries)
            if (e.first.find(L'/') == TString<wchar_t>::npos)
                files.push_back(e.first);
        zip.Close();
    } else {
        Toolkit::Directory(appearance.GetPackPath()).GetFiles(L"*.xml", files, 0);
    }
    for (const TString<wchar_t>& f : files)
        if (f.size() > 4 && TString<wchar_t>(f.substr(f.size() - 4)).compareNoCase(L".xml") == 0)
            names.push_back(f.substr(0, f.size() - 4));
    return names;
}

int Usage()
{
    std::cerr << "usage: kx_packlint [--class Name=Kind]... <pack.ar folder or zip>\n"
                 "       kx_packlint --standard-classes\n"
                 "       kx_packlint --common-classes\n  kinds:";
    for (const auto& k : Kinds())
        std::cerr << " " << k.first;
    std::cerr << "\n";
    return 2;
}

// The pack and the classes from the command line; false on a usage error.
bool ParseArguments(int argc, char** argv, std::map<std::string, std::string>& classes, std::string& pack)
{
    classes = StandardClasses();
    classes.insert(CommonClasses().begin(), CommonClasses().end());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--class" && i + 1 < argc) {
            const std::string spec = argv[++i];
            const size_t eq = spec.find('=');
            if (eq == std::string::npos || !Kinds().count(spec.substr(eq + 1)))
                return false;
            classes[spec.substr(0, eq)] = spec.substr(eq + 1);
        } else if (pack.empty() && !arg.empty() && arg[0] != '-') {
            pack = arg;
        } else {
            return false;
        }
    }
    while (pack.size() > 1 && pack.back() == '/')
        pack.pop_back();
    return !pack.empty();
}

// Every description of the opened pack, then the graphics and the strings;
// the exit status.
int LintPack(UIKit::Appearance& appearance, const std::string& pack, const LintLogger& logger)
{
    Lint lint(appearance);
    const std::vector<TString<wchar_t>> names = Descriptions(appearance);
    for (const TString<wchar_t>& name : names) {
        UIKit::XMLLoader loader;
        if (!loader.LoadFromAppearance(name)) {
            lint.Problem("description cannot be read: " + Narrow(name));
            continue;
        }
        Toolkit::smart_ptr<UIKit::XMLNode> root(new UIKit::XMLNode(loader.m_pXmlNode));
        lint.Walk(root, false, Narrow(name) + ".xml");
        lint.Build(loader, Narrow(name) + ".xml");
    }
    lint.CheckGraphicsTotal();
    lint.CheckStrings();
    const size_t problems = lint.Count() + logger.Errors();
    std::cout << names.size() << " description(s), " << problems << " problem(s) in " << pack << "\n";
    return problems ? 1 : 0;
}

// Opens the pack with the program's singletons made for the lint (program
// folders on `scratch`, the appearance, the factory with a generator per
// class, the templates), lints it and releases them; the exit status.
int LintWithSingletons(const std::string& pack, const std::string& folder, const std::string& file,
                       const std::string& scratch, const std::map<std::string, std::string>& classes,
                       const LintLogger& logger)
{
    Toolkit::PathManager::s_pInstance = new Toolkit::smart_ptr<Toolkit::PathManager>(new Toolkit::PathManager);
    Toolkit::PathManager& paths = **Toolkit::PathManager::s_pInstance;
    paths.m_strAppearancesPath = Toolkit::UTF8::ToUNICODE(folder);
    paths.m_strConfigurationPath = Toolkit::UTF8::ToUNICODE(scratch);
    paths.m_strApplicationDataPath = Toolkit::UTF8::ToUNICODE(scratch);
    UIKit::Appearance::s_pInstance = new Toolkit::smart_ptr<UIKit::Appearance>(new UIKit::Appearance);
    UIKit::CtrlFactory::s_pInstance = new Toolkit::smart_ptr<UIKit::CtrlFactory>(new UIKit::CtrlFactory);
    UIKit::TemplateManager::s_pInstance = new Toolkit::smart_ptr<UIKit::TemplateManager>(new UIKit::TemplateManager);
    for (const auto& c : classes)
        (*UIKit::CtrlFactory::s_pInstance)
            ->AddGenerator(Toolkit::UTF8::ToUNICODE(c.first),
                           UIKit::CtrlFactoryGeneratorPtr(new LintGenerator(Kinds().at(c.second))));

    UIKit::Appearance& appearance = **UIKit::Appearance::s_pInstance;
    UIKit::Appearance::CmdLine_OptionAppearance = Toolkit::UTF8::ToUNICODE(file.substr(0, file.size() - 3));
    const bool opened = appearance.Init() && appearance.GetPackIndex() >= 0 &&
                        Narrow(appearance.GetPacks()[appearance.GetPackIndex()]) == file;
    int status = 2;
    if (opened)
        status = LintPack(appearance, pack, logger);
    else
        std::cerr << "kx_packlint: cannot open the pack " << pack << " (or it has no culture)\n";

    delete UIKit::TemplateManager::s_pInstance;
    UIKit::TemplateManager::s_pInstance = nullptr;
    delete UIKit::CtrlFactory::s_pInstance;
    UIKit::CtrlFactory::s_pInstance = nullptr;
    delete UIKit::Appearance::s_pInstance;
    UIKit::Appearance::s_pInstance = nullptr;
    delete Toolkit::PathManager::s_pInstance;
    Toolkit::PathManager::s_pInstance = nullptr;
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--standard-classes") {
        for (const auto& c : StandardClasses())
            std::cout << c.first << " " << c.second << "\n";
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--common-classes") {
        for (const auto& c : CommonClasses())
            std::cout << c.first << " " << c.second << "\n";
        return 0;
    }
    std::map<std::string, std::string> classes;
    std::string pack;
    if (!ParseArguments(argc, argv, classes, pack))
        return Usage();

    wxInitializer wx;
    if (!wx.IsOk()) {
        std::cerr << "kx_packlint: wxWidgets did not initialise\n";
        return 2;
    }
    // Errors of the readers (refused names, bad text) go to the output too.
    LintLogger* lintLogger = new LintLogger;
    Toolkit::smart_ptr<Toolkit::ILogger> logger(lintLogger);
    if (Toolkit::ILogger::s_pInstance)
        Toolkit::ILogger::SetLogger(logger);
    else
        Toolkit::ILogger::s_pInstance = new Toolkit::smart_ptr<Toolkit::ILogger>(logger);

    const size_t slash = pack.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : pack.substr(0, slash));
    const std::string file = slash == std::string::npos ? pack : pack.substr(slash + 1);
    if (file.size() < 4 || file.compare(file.size() - 3, 3, ".ar") != 0) {
        std::cerr << "kx_packlint: a pack's name ends in \".ar\": " << pack << "\n";
        return 2;
    }

    // The culture choice reads the user's preferences: give it a scratch
    // folder, so the lint never touches the user's own.
    char scratch[] = "/tmp/kx_packlint.XXXXXX";
    if (!::mkdtemp(scratch)) {
        std::cerr << "kx_packlint: no temporary folder\n";
        return 2;
    }
    const int status = LintWithSingletons(pack, folder, file, scratch, classes, *lintLogger);
    wxFileName::Rmdir(wxString(scratch, wxConvUTF8), wxPATH_RMDIR_RECURSIVE);
    return status;
}
