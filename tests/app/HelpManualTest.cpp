// The manuals Help opens, as installed in the staged tree: each names its
// pictures as images/<picture>.png beside it, and every one of them is
// installed there; every part of it that describes a screen
// (data-screen="<file>/<Control name>") names a screen of the sample pack,
// a Control of that description file's templates found as the program
// finds it. A manual that names no picture is an empty one. The checks
// are proved first on small manuals of the test's own.
#include "UI/toolkit/appearance/XMLLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kxtest {
namespace {

const char* const c_aManualCultures[] = {"en", "fr"};

// The quoted values of `attribute` in the text; `faults` gets the ones
// left open.
std::vector<std::string> AttributeValues(const std::string& text, const std::string& attribute, std::vector<std::string>& faults)
{
    std::vector<std::string> values;
    const std::string opening = attribute + "=\"";
    for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
        const size_t from = at + opening.size();
        const size_t end = text.find('"', from);
        if (end == std::string::npos || text.find('\n', from) < end) {
            faults.push_back(attribute + " left open at byte " + std::to_string(at));
            continue;
        }
        values.push_back(text.substr(from, end - from));
    }
    return values;
}

// The src of every <img ...> tag; one without a src is a fault.
std::vector<std::string> ManualPictures(const std::string& text, std::vector<std::string>& faults)
{
    std::vector<std::string> pictures;
    for (size_t at = text.find("<img"); at != std::string::npos; at = text.find("<img", at + 1)) {
        const size_t end = text.find('>', at);
        if (end == std::string::npos) {
            faults.push_back("<img left open at byte " + std::to_string(at));
            break;
        }
        std::vector<std::string> sources = AttributeValues(text.substr(at, end - at), "src", faults);
        if (sources.size() != 1)
            faults.push_back("an <img> without one src at byte " + std::to_string(at));
        else
            pictures.push_back(sources[0]);
    }
    return pictures;
}

bool IsManualFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// The pack's description file `file` holds a Control named `name` among
// its templates (a plug-in's "Templates", the dashboard's "Template"
// elements) or at its top.
bool PackHasScreen(const std::string& pack, const std::string& file, const std::string& name)
{
    if (file.empty() || name.empty() || file.find('/') != std::string::npos)
        return false;
    UIKit::XMLLoader loader;
    const std::string path = pack + "/" + file + ".xml";
    if (!IsManualFile(path) || !loader.LoadFromFile(TString<wchar_t>(std::wstring(path.begin(), path.end()))))
        return false;
    for (const char* element : {"Templates/Control", "Template/Control", "Control"})
        if (!loader.GetNode(element, "name", name.c_str()).IsNull())
            return true;
    return false;
}

// What is wrong with the manual at `manual` (its pictures looked for
// beside it, its screens in the pack folder `pack`); empty when nothing.
std::vector<std::string> ManualFaults(const std::string& manual, const std::string& pack)
{
    std::vector<std::string> faults;
    if (!IsManualFile(manual))
        return {manual + " is missing or empty"};
    const std::string text = ReadFile(manual);
    const std::string folder = manual.substr(0, manual.rfind('/'));
    if (text.find("<html") == std::string::npos || text.find("</html>") == std::string::npos)
        faults.push_back("no <html> ... </html>");
    const std::vector<std::string> pictures = ManualPictures(text, faults);
    if (pictures.empty())
        faults.push_back("names no picture");
    for (const std::string& picture : pictures) {
        const bool relative = picture.compare(0, 7, "images/") == 0 && picture.find("..") == std::string::npos &&
                              picture.size() > 11 && picture.compare(picture.size() - 4, 4, ".png") == 0;
        if (!relative)
            faults.push_back("picture " + picture + " is not images/<name>.png");
        else if (!IsManualFile(folder + "/" + picture))
            faults.push_back("picture " + picture + " is not installed");
    }
    for (const std::string& screen : AttributeValues(text, "data-screen", faults)) {
        const size_t slash = screen.find('/');
        if (slash == std::string::npos || !PackHasScreen(pack, screen.substr(0, slash), screen.substr(slash + 1)))
            faults.push_back("screen " + screen + " is not in the sample pack");
    }
    return faults;
}

std::string FaultText(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}

TEST(HelpManualTest, TheChecksFindWhatIsWrongWithAManual)
{
    struct Case
    {
        const char* name;
        const char* body;
        // A part of the fault expected; null: none.
        const char* fault;
    };
    const Case cases[] = {
        {"pictures and screens all there",
         "<section data-screen=\"comctrls/PUKCodeScreen\"><img src=\"images/puk-en.png\" alt=\"PUK\"></section>"
         "<section data-screen=\"sms/SMSListScreen\"><img alt=\"list\" src=\"images/messages-en.png\"></section>",
         nullptr},
        {"a picture not installed", "<img src=\"images/settings-en.png\" alt=\"\">", "is not installed"},
        {"a picture elsewhere", "<img src=\"/usr/share/puk-en.png\" alt=\"\">", "is not images/"},
        {"a picture above the folder", "<img src=\"images/../../puk-en.png\" alt=\"\">", "is not images/"},
        {"no picture", "<p data-screen=\"comctrls/PUKCodeScreen\">text</p>", "names no picture"},
        {"an img without src", "<img src=\"images/puk-en.png\"><img alt=\"x\">", "without one src"},
        {"a screen the file lacks", "<img src=\"images/puk-en.png\"><div data-screen=\"comctrls/NoSuchScreen\">",
         "comctrls/NoSuchScreen is not"},
        {"a file the pack lacks", "<img src=\"images/puk-en.png\"><div data-screen=\"nosuchfile/ErrorScreen\">",
         "nosuchfile/ErrorScreen is not"},
        {"a screen without its file", "<img src=\"images/puk-en.png\"><div data-screen=\"PUKCodeScreen\">",
         "PUKCodeScreen is not"},
        {"a screen of the dashboard's templates",
         "<img src=\"images/puk-en.png\"><div data-screen=\"dashboard/SettingsScreen\">", nullptr},
        {"a nested control is no screen", "<img src=\"images/puk-en.png\"><div data-screen=\"comctrls/TitleLabel\">",
         "comctrls/TitleLabel is not"},
        {"an attribute left open", "<img src=\"images/puk-en.png\"><div data-screen=\"comctrls/PUKCodeScreen\n>",
         "left open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir help;
        ASSERT_EQ(0, ::mkdir(help.File("images").c_str(), 0755));
        WriteFile(help.File("images/puk-en.png"), "PNG");
        WriteFile(help.File("images/messages-en.png"), "PNG");
        WriteFile(help.File("manual_en.html"), std::string("<!DOCTYPE html>\n<html lang=\"en\"><body>\n") + c.body +
                                                   "\n</body></html>\n");
        const std::vector<std::string> faults = ManualFaults(help.File("manual_en.html"), KX_SAMPLE_FOLDER_PACK);
        if (!c.fault)
            EXPECT_TRUE(faults.empty()) << FaultText(faults);
        else
            EXPECT_NE(std::string::npos, FaultText(faults).find(c.fault)) << FaultText(faults);
    }
    TempDir none;
    EXPECT_NE(std::string::npos, FaultText(ManualFaults(none.File("manual_en.html"), KX_SAMPLE_FOLDER_PACK)).find("missing"));
}

// The staged tree is the installed one (cmake --install), whatever prefix
// the build was made for.
std::string InstalledHelp()
{
    const std::string program = KX_STAGE_PROGRAM;
    return program.substr(0, program.rfind("/bin/")) + "/share/ArdentoneQuorrel/ressources/help";
}

// The pictures scripts/screenshots --manual makes, installed beside the
// manuals as PNG files: a manual naming them all, with their screens,
// passes the checks.
TEST(HelpManualTest, TheManualsPicturesAreInstalled)
{
    struct Picture
    {
        const char* name;
        const char* screen;
    };
    const Picture pictures[] = {{"home", "browser/HomeScreen"},
                                {"nomodem", "browser/HomeScreen"},
                                {"pin", "comctrls/PINCodeScreen"},
                                {"puk", "comctrls/PUKCodeScreen"},
                                {"connect", "wifi3gconnect/ConnectScreen"},
                                {"statistics", "wifi3gconnect/StatisticsScreen"},
                                {"limits", "dashboard/SettingsScreen"},
                                {"messages", "sms/SMSListScreen"},
                                {"conversation", "sms/SMSThreadEditScreen"},
                                {"compose", "sms/SMSAddScreen"},
                                {"contacts", "icontact/ContactListScreen"},
                                {"contact-edit", "icontact/ContactEditScreen"},
                                {"settings", "dashboard/SettingsScreen"},
                                {"settings-connect", "dashboard/SettingsScreen"},
                                {"liveupdate", "liveupdaterefresh/LiveUpdateScreen"},
                                {"wifi-list", "wifi3gconnect/WifiListScreen"},
                                {"wifi-key", "wifi3gconnect/KeyScreen"},
                                {"profile-edit", "gsmsettings/ProfileEditScreen"},
                                {"settings-network", "dashboard/SettingsScreen"},
                                {"settings-pin", "dashboard/SettingsScreen"},
                                {"help-error", "comctrls/ErrorScreen"}};
    for (const char* culture : c_aManualCultures) {
        SCOPED_TRACE(culture);
        TempDir help;
        ASSERT_EQ(0, ::symlink((InstalledHelp() + "/images").c_str(), help.File("images").c_str()));
        std::string body;
        for (const Picture& p : pictures) {
            const std::string file = std::string("images/") + p.name + "-" + culture + ".png";
            body += std::string("<section data-screen=\"") + p.screen + "\"><img src=\"" + file + "\" alt=\"\"></section>\n";
            EXPECT_EQ(0u, ReadFile(InstalledHelp() + "/" + file).find("\x89PNG")) << file << " is no PNG";
        }
        const std::string manual = help.File(std::string("manual_") + culture + ".html");
        WriteFile(manual, "<!DOCTYPE html>\n<html><body>\n" + body + "</body></html>\n");
        const std::vector<std::string> faults = ManualFaults(manual, KX_SAMPLE_FOLDER_PACK);
        EXPECT_TRUE(faults.empty()) << FaultText(faults);
    }
}

TEST(HelpManualTest, TheInstalledManualsNameInstalledPicturesAndScreensOfTheSamplePack)
{
    for (const char* culture : c_aManualCultures) {
        SCOPED_TRACE(culture);
        const std::string manual = InstalledHelp() + "/manual_" + culture + ".html";
        const std::vector<std::string> faults = ManualFaults(manual, KX_SAMPLE_FOLDER_PACK);
        EXPECT_TRUE(faults.empty()) << manual << ":\n" << FaultText(faults);
    }
}

// The refused sudo's message sends the user to the part of Help that gives
// the rule, by the words Help shows: the manual of the same language has
// that section and that item (a reworked manual must keep them or the
// message follows).
TEST(HelpManualTest, TheSudoRuleMessageNamesAPartOfItsManual)
{
    struct Pointer
    {
        const char* culture;
        const char* section;  // as the message names it
        const char* heading;  // the section's heading in the manual
        const char* item;     // the item's lead, in bold in the manual
    };
    const Pointer pointers[] = {
        {"en", "section 2, What you need", ">2. What you need</h2>", "The rights a data connection needs"},
        {"fr", "section 2, Ce qu'il vous faut", ">2. Ce qu'il vous faut</h2>",
         "Les droits qu'exige une connexion de données"},
    };
    for (const Pointer& p : pointers) {
        SCOPED_TRACE(p.culture);
        const std::string strings =
            ReadFile(std::string(KX_SAMPLE_FOLDER_PACK) + "/strings." + p.culture + "/strings.txt");
        const size_t at = strings.find("LB_ICONNECT_ERROR_SUDO_RULE \"");
        ASSERT_NE(std::string::npos, at);
        const std::string message = strings.substr(at, strings.find('\n', at) - at);
        const std::string manual = ReadFile(InstalledHelp() + "/manual_" + p.culture + ".html");
        EXPECT_NE(std::string::npos, message.find(p.section)) << message;
        EXPECT_NE(std::string::npos, manual.find(p.heading));
        EXPECT_NE(std::string::npos, message.find(p.item)) << message;
        EXPECT_NE(std::string::npos, manual.find(std::string("<strong>") + p.item + ".</strong>"));
    }
}

} // namespace
} // namespace kxtest
