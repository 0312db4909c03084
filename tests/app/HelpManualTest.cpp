// The manuals Help opens, as data/help holds them (and as the staged tree
// installs them): every file a page names lies in its folder, named from
// inside it, and is there; its pictures are images/<picture>.png; each
// "#id" link lands on an id; every picture a page shows stands inside an
// element with data-screen="<file>/<Control name>", which names a screen
// of the sample pack, a Control of that description file's templates
// found as the program finds it; the French one puts a no-break space
// before its ':' ';' '?' '!'. A manual that names no picture is an empty
// one. The checks are proved first on small manuals of the test's own.
#include "ManualReader.h"

#include "UI/toolkit/appearance/XMLLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace kxtest {
namespace {

// Turns a help manual into a list of fault sentences, which is empty when nothing is wrong.
// ManualFaults has ReadManual take the page apart, then passes its file names to CheckName, its
// ids and anchors to CheckLinks and its screens to PackHasScreen, gathering the faults in that
// order. The tests run this over small pages in temporary folders, over a page built from a table
// of pictures and over the manuals in the source folder. Two further tests compare the installed
// help folder with its source, and the wording of two error messages with the manual they point
// to. Nothing is carried from one call to the next, so the tests do not depend on their order.
const char* const c_aManualCultures[] = {"en", "fr"};

// Follows symbolic links, because stat does; the picture test relies on that when it links its
// images folder to the source one. A folder or a file of zero bytes counts as absent, but the
// content is not looked at, so a caller that needs a genuine PNG has to check that itself.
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
    // An empty half comes from values such as "/PUKCodeScreen" or "comctrls/". A slash in the file
    // part would make the joined path leave the top of the pack folder.
    if (file.empty() || name.empty() || file.find('/') != std::string::npos)
        return false;
    UIKit::XMLLoader loader;
    const std::string path = pack + "/" + file + ".xml";
    // The file is looked for before the loader is asked, so a description the pack lacks ends here
    // as "no such screen".
    if (!IsManualFile(path) || !loader.LoadFromFile(TString<wchar_t>(std::wstring(path.begin(), path.end()))))
        return false;
    // The paths are tried in turn and one match is enough. They reach only Controls directly under
    // a template element or at the top, so comctrls/TitleLabel, which sits inside another Control,
    // is no screen, while dashboard/SettingsScreen is found.
    for (const char* element : {"Templates/Control", "Template/Control", "Control"})
        if (!loader.GetNode(element, "name", name.c_str()).IsNull())
            return true;
    return false;
}

// Decodes in a single pass: "images/%2e%2e/x.png" becomes "images/../x.png", which lets
// PointsOutside see the step up, while "%252e" becomes "%2e" and is not decoded again. A '%'
// without two hex digits after it is kept as it stands.
std::string PercentDecoded(const std::string& name)
{
    std::string out;
    for (size_t at = 0; at < name.size(); ++at) {
        // The length test comes first, so a name ending in "%" or "%2" is not read past its end.
        // The casts are needed because isxdigit is undefined for a negative char, which a byte of
        // UTF-8 can be.
        if (name[at] == '%' && at + 2 < name.size() && std::isxdigit(static_cast<unsigned char>(name[at + 1])) &&
            std::isxdigit(static_cast<unsigned char>(name[at + 2]))) {
            out += static_cast<char>(std::stoi(name.substr(at + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step then passes the '%'.
            at += 2;
        } else {
            out += name[at];
        }
    }
    return out;
}

// An absolute path, a scheme (http:, file:, data:...) or a ".." step.
bool PointsOutside(const std::string& path)
{
    const size_t colon = path.find(':');
    if (path[0] == '/' || path.find('\\') != std::string::npos ||
        (colon != std::string::npos && colon < path.find_first_of("/?#")))
        return true;
    // Compares whole steps between slashes, so "a..b" passes. For "images/../puk-en.png" the steps
    // tried are 0 to 6, "images", then 7 to 9, "..", which ends the search. A ".." is refused even
    // where the path would come back into the folder. After the last step, from becomes size + 1
    // and the loop stops.
    for (size_t from = 0; from <= path.size();) {
        const size_t slash = std::min(path.find('/', from), path.size());
        if (path.compare(from, slash - from, "..") == 0 && slash - from == 2)
            return true;
        from = slash + 1;
    }
    return false;
}

// Adds what is wrong with one file name to faults. An empty name or one that points outside yields
// a single fault and ends the check; past that point a picture can yield two, one for its form or
// absence and one for standing in no screen's element.
void CheckName(const ManualName& name, const std::string& folder, std::vector<std::string>& faults)
{
    const std::string where = " at line " + std::to_string(name.line);
    const std::string path = PercentDecoded(name.value.substr(0, name.value.find_first_of("?#")));
    if (path.empty()) {
        faults.push_back("an empty file name" + where);
        return;
    }
    // Has to come before the file is looked for: a path such as "images/../../puk-en.png" is then
    // never joined to the folder, and a file that happens to exist out there cannot make the name
    // pass.
    if (PointsOutside(path)) {
        faults.push_back(name.value + where + " points outside the manual's folder");
        return;
    }
    // "images/" takes 7 characters and ".png" 4, so a size above 11 leaves at least one for the
    // name. That test also comes before the subtraction of 4, which would wrap round on a shorter
    // path. The second find refuses subfolders of images.
    const bool pictureForm = path.compare(0, 7, "images/") == 0 && path.find('/', 7) == std::string::npos &&
                             path.size() > 11 && path.compare(path.size() - 4, 4, ".png") == 0;
    // Form and presence are alternatives: a picture of the wrong form is not also reported as
    // missing. Other files, such as style sheets, need only be there.
    if (name.picture && !pictureForm)
        faults.push_back("picture " + name.value + where + " is not images/<name>.png");
    else if (!IsManualFile(folder + "/" + path))
        faults.push_back(name.value + where + " is missing from the manual's folder");
    if (name.picture && !name.placed)
        faults.push_back("picture " + name.value + where + " stands inside no element with data-screen");
}

// Collects the ids before it looks at a link, so a link may lead to a part further down the page.
// Ids and links are compared exactly, case included.
void CheckLinks(const ManualReading& reading, std::vector<std::string>& faults)
{
    std::map<std::string, size_t> ids;
    for (const ManualLine& id : reading.ids)
        if (!ids.emplace(id.value, id.line).second)
            faults.push_back("id " + id.value + " at line " + std::to_string(id.line) + " is given twice");
    for (const ManualLine& anchor : reading.anchors)
        if (ids.count(anchor.value) == 0)
            faults.push_back("the link to #" + anchor.value + " at line " + std::to_string(anchor.line) +
                             " lands on no id");
}

// What is wrong with the manual at `manual` (the files it names looked
// for in its folder, its screens in the pack folder `pack`); empty when
// nothing.
std::vector<std::string> ManualFaults(const std::string& manual, const std::string& pack)
{
    // With no text to read, the later checks would only add faults that follow from this one, so
    // it is returned alone.
    if (!IsManualFile(manual))
        return {manual + " is missing or empty"};
    const std::string text = ReadFile(manual);
    // The path has to hold a '/', since the folder is what stands before the last one; the files
    // the page names are looked for there.
    const std::string folder = manual.substr(0, manual.rfind('/'));
    const ManualReading reading = ReadManual(text);
    // Starts from the reader's own faults, such as elements left open or French-independent markup
    // errors, so these come before the ones found here.
    std::vector<std::string> faults = reading.faults;
    if (!reading.hasHtml)
        faults.push_back("no <html> ... </html>");
    bool picture = false;
    for (const ManualName& name : reading.names) {
        CheckName(name, folder, faults);
        picture = picture || name.picture;
    }
    // Either sign of a picture is enough: a name marked as one, or a count of images in the
    // reading. A page whose images gave no usable name is therefore not reported a second time as
    // having none.
    if (!picture && reading.images == 0)
        faults.push_back("names no picture");
    CheckLinks(reading, faults);
    for (const ManualLine& screen : reading.screens) {
        // Splits at the first slash, "comctrls/PUKCodeScreen" giving file "comctrls" and Control
        // "PUKCodeScreen". Without a slash the test short-circuits, so substr is not called with
        // npos + 1.
        const size_t slash = screen.value.find('/');
        if (slash == std::string::npos ||
            !PackHasScreen(pack, screen.value.substr(0, slash), screen.value.substr(slash + 1)))
            faults.push_back("screen " + screen.value + " at line " + std::to_string(screen.line) +
                             " is not in the sample pack");
    }
    // The language is told by the file name alone, whose last 8 characters are compared, so the
    // path must have at least that many. A French page under another ending would skip the
    // punctuation rules, and an English one is free to use plain spaces.
    if (manual.compare(manual.size() - 8, 8, "_fr.html") == 0)
        for (const std::string& fault : FrenchPunctuationFaults(text))
            faults.push_back(fault);
    return faults;
}

// One fault to a line. The tests search this joined text for a fragment, so a case passes wherever
// in the list its fault stands.
std::string FaultText(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}

// Writes a page for each case into a folder of its own, runs ManualFaults on it and compares the
// result with what the case expects. It gives the later tests their worth: an empty list from them
// means something only if the checks do find faults.
TEST(HelpManualTest, TheChecksFindWhatIsWrongWithAManual)
{
    // A null fault demands an empty list, whereas a given one need only occur among the faults.
    // Many bodies show no picture and so also yield "names no picture", which does not disturb
    // their case.
    struct Case
    {
        const char* name;
        const char* body;
        // A part of the fault expected; null: none.
        const char* fault;
        // Cases that leave the culture out take the English file name, and with it no French
        // punctuation check.
        const char* culture = "en";
    };
    const Case cases[] = {
        {"pictures and screens all there",
         "<section data-screen=\"comctrls/PUKCodeScreen\"><img src=\"images/puk-en.png\" alt=\"PUK\"></section>"
         "<section data-screen=\"sms/SMSListScreen\"><img alt=\"list\" src=\"images/messages-en.png\"></section>",
         nullptr},
        {"every way of naming a file, all there",
         "<style>body { background: url(\"images/puk-en.png\") } @import 'manual.css';</style>\n"
         "<link rel=\"stylesheet\" href=\"manual.css\">\n"
         "<section data-screen=\"comctrls/PUKCodeScreen\" id=\"puk\">\n"
         "<IMG SRC='images/puk-en.png' ALT=PUK srcset=\"images/puk-en.png 1x, images/messages-en.png 2x\">\n"
         "<Img Src=images/messages-en.png>\n"
         "<picture><source srcset=\"images/messages-en.png\"><source src='images/puk-en.png'></picture>\n"
         "<div style=\"background-image: url(images/messages-en.png)\"><p>text<ul><li>one<li>two</ul></div>\n"
         "<a href=\"images/puk-en.png\">full size</a> <a href=\"#puk\">up</a> <a href=\"manual.css#x\">css</a>\n"
         "<table><tr><td>a<td>b<tr><td>c</table>\n"
         "</section>",
         nullptr},
        {"a picture deleted from images", "<section data-screen=\"comctrls/PUKCodeScreen\">"
                                          "<img src=\"images/settings-en.png\" alt=\"\"></section>",
         "images/settings-en.png at line 3 is missing"},
        {"a picture elsewhere", "<img src=\"/usr/share/puk-en.png\" alt=\"\">", "points outside"},
        {"a picture above the folder", "<img src=\"images/../../puk-en.png\" alt=\"\">", "points outside"},
        {"a picture above the folder, percent-encoded", "<img src=\"images/%2e%2e/puk-en.png\">", "points outside"},
        {"a picture not a png under images", "<img src=\"puk-en.png\" alt=\"\">", "is not images/<name>.png"},
        {"no picture", "<p data-screen=\"comctrls/PUKCodeScreen\">text</p>", "names no picture"},
        {"an img without src", "<img src=\"images/puk-en.png\"><img alt=\"x\">", "without a src"},
        {"an empty src", "<img src=\"\">", "an empty file name"},
        {"a screen the file lacks", "<img src=\"images/puk-en.png\"><div data-screen=\"comctrls/NoSuchScreen\">",
         "comctrls/NoSuchScreen at line 3 is not"},
        {"a file the pack lacks", "<img src=\"images/puk-en.png\"><div data-screen=\"nosuchfile/ErrorScreen\">",
         "nosuchfile/ErrorScreen at line 3 is not"},
        {"a screen without its file", "<img src=\"images/puk-en.png\"><div data-screen=\"PUKCodeScreen\">",
         "PUKCodeScreen at line 3 is not"},
        {"a screen of the dashboard's templates",
         "<div data-screen=\"dashboard/SettingsScreen\"><img src=\"images/puk-en.png\"></div>", nullptr},
        {"a nested control is no screen", "<img src=\"images/puk-en.png\"><div data-screen=\"comctrls/TitleLabel\">",
         "comctrls/TitleLabel at line 3 is not"},
        {"the nearest data-screen is a wrong one",
         "<section data-screen=\"comctrls/PUKCodeScreen\"><div data-screen=\"comctrls/Nope\">"
         "<img src=\"images/puk-en.png\"></div></section>",
         "comctrls/Nope at line 3 is not"},
        {"an attribute left open", "<img src=\"images/puk-en.png\"><div data-screen=\"comctrls/PUKCodeScreen\n>",
         "left open"},
        // Each way a page names a file, naming one that is not there.
        {"a srcset candidate", "<img src=\"images/puk-en.png\" srcset=\"images/puk-en.png 1x,images/gone.png 2x\">",
         "images/gone.png at line 3 is missing"},
        {"a srcset candidate elsewhere", "<img src=\"images/puk-en.png\" srcset=\"http://example.org/a.png 2x\">",
         "http://example.org/a.png at line 3 points outside"},
        {"a CSS url in a style attribute",
         "<div data-screen=\"comctrls/PUKCodeScreen\" style=\"background: url('images/gone.png')\"></div>",
         "images/gone.png at line 3 is missing"},
        {"a CSS url in a style sheet", "<style>\nh1 { background: url(images/gone.png); }\n</style>",
         "images/gone.png at line 4 is missing"},
        {"a CSS url elsewhere", "<style>h1 { background: url(file:///etc/a.png); }</style>", "points outside"},
        {"a CSS import", "<style>@import \"gone.css\";</style>", "gone.css at line 3 is missing"},
        {"a link to a file", "<a href=\"images/gone.png\">big</a>", "images/gone.png at line 3 is missing"},
        {"a link to a web page", "<a href=\"https://example.org/help\">web</a>", "points outside"},
        {"a link to a system file", "<a href=\"file:///etc/passwd\">x</a>", "points outside"},
        {"a link above the folder", "<a href=\"../README.md\">x</a>", "points outside"},
        {"a link to another page not there", "<a href=\"manual_de.html#top\">x</a>", "manual_de.html#top at line 3 is missing"},
        {"a link tag", "<link rel=\"stylesheet\" href=\"gone.css\">", "gone.css at line 3 is missing"},
        {"a source src", "<picture><source src=\"images/gone.png\"></picture>", "images/gone.png at line 3 is missing"},
        {"a source srcset", "<picture><source srcset=\"images/puk-en.png 1x, images/gone.png 2x\"></picture>",
         "images/gone.png at line 3 is missing"},
        {"an upper-case IMG SRC", "<IMG SRC=\"images/gone.png\">", "images/gone.png at line 3 is missing"},
        {"a mixed-case tag, single-quoted", "<Img sRc='images/gone.png'>", "images/gone.png at line 3 is missing"},
        {"an unquoted src", "<img src=images/gone.png alt=x>", "images/gone.png at line 3 is missing"},
        {"an entity in a name", "<img src=\"images/puk&#45;gone.png\">", "images/puk-gone.png at line 3 is missing"},
        // In-page links and ids.
        {"a link to no id", "<a href=\"#nowhere\">x</a>", "the link to #nowhere at line 3 lands on no id"},
        {"an id given twice", "<h2 id=\"a\">1</h2>\n<h2 id=\"a\">2</h2>", "id a at line 4 is given twice"},
        // Pictures and their screens.
        {"a picture outside any section", "<img src=\"images/puk-en.png\">",
         "images/puk-en.png at line 3 stands inside no element with data-screen"},
        {"a picture after its section closed",
         "<section data-screen=\"comctrls/PUKCodeScreen\"><p>text</p></section>\n<img src=\"images/puk-en.png\">",
         "line 4 stands inside no element"},
        {"a picture by srcset alone outside a section", "<picture><source srcset=\"images/puk-en.png\"></picture>",
         "stands inside no element"},
        {"a picture by CSS outside a section", "<div style=\"background: url(images/puk-en.png)\"></div>",
         "stands inside no element"},
        {"a linked picture outside a section", "<a href=\"images/puk-en.png\">big</a>", "stands inside no element"},
        {"a section closed by another's end",
         "<section data-screen=\"comctrls/PUKCodeScreen\"><div>\n</section><img src=\"images/puk-en.png\">",
         "<div> of line 3 is closed by </section> at line 4"},
        {"an end that closes nothing", "</section>", "</section> at line 3 closes nothing"},
        {"an element left open to the end", "<div>\n<p>text", "<div> of line 3 is closed by </body> at line 5"},
        // French punctuation.
        {"French: no-break spaces, code, URLs and times",
         "<div data-screen=\"comctrls/PUKCodeScreen\"><img src=\"images/puk-en.png\" alt=\"PUK\xC2\xA0: 3\"\n"
         " title=\"Essais\xC2\xA0?\"></div>\n"
         "<p>Le code\xC2\xA0: 1234\xE2\x80\xAF; fin&nbsp;? oui&#160;! non&#x202F;! quoi\xC2\xA0?!</p>\n"
         "<p>\xC3\x80 12:30, voir http://example.org/a?b=c;d ou <code>pppd : x</code>.</p>\n"
         "<pre>sudo ALL=(root) NOPASSWD: /usr/sbin/pppd ; fin !</pre><!-- note : rien -->\n"
         "<style>a:hover { color: red; }</style>",
         nullptr, "fr"},
        {"French: a plain space before a colon",
         "<img src=\"images/puk-en.png\">\n<p>Le code : 1234</p>", "line 4: a plain space before \":\"", "fr"},
        {"French: a line break before a question mark",
         "<img src=\"images/puk-en.png\"><p>Et ensuite\n? oui</p>", "line 4: a line break before \"?\"", "fr"},
        {"French: a plain space before a semicolon after a tag",
         "<img src=\"images/puk-en.png\"><p><strong>un</strong> ; deux</p>", "a plain space before \";\"", "fr"},
        {"French: nothing before an exclamation mark", "<img src=\"images/puk-en.png\"><p>Attention!</p>",
         "line 3: no no-break space before \"!\"", "fr"},
        {"French: a plain space after code", "<img src=\"images/puk-en.png\"><p><code>pppd</code> : x</p>",
         "a plain space before \":\"", "fr"},
        {"French: a plain space in a picture's alt text",
         "<div data-screen=\"comctrls/PUKCodeScreen\">\n<img src=\"images/puk-en.png\" alt=\"Essais restants :10\"></div>",
         "line 4: a plain space before \":\"", "fr"},
        {"French: a plain space in the title", "<title>Manuel : aide</title><img src=\"images/puk-en.png\">",
         "line 3: a plain space before \":\"", "fr"},
        {"French: quotes with no-break spaces inside, in text and alt",
         "<div data-screen=\"comctrls/PUKCodeScreen\"><img src=\"images/puk-en.png\" alt=\"\xC2\xAB\xC2\xA0PUK\xC2\xA0\xC2\xBB\"></div>\n"
         "<p>Il indique \xC2\xAB\xC2\xA0" "Aucun modem\xE2\x80\xAF\xC2\xBB, puis &laquo;&nbsp;fin&nbsp;&raquo;.</p>\n"
         "<p>Code\xC2\xA0: <code>echo \xC2\xAB x \xC2\xBB</code></p>",
         nullptr, "fr"},
        {"French: a plain space after an opening quote",
         "<img src=\"images/puk-en.png\">\n<p>Il indique \xC2\xAB Aucun\xC2\xA0\xC2\xBB.</p>",
         "line 4: no no-break space after \"\xC2\xAB\"", "fr"},
        {"French: a plain space before a closing quote",
         "<img src=\"images/puk-en.png\">\n<p>Il indique \xC2\xAB\xC2\xA0" "Aucun \xC2\xBB.</p>",
         "line 4: no no-break space before \"\xC2\xBB\"", "fr"},
        {"French: a line break inside quotes",
         "<img src=\"images/puk-en.png\"><p>\xC2\xAB\nAucun\xC2\xA0\xC2\xBB</p>", "no no-break space after", "fr"},
        {"French: quotes written as entities, a plain space inside",
         "<img src=\"images/puk-en.png\"><p>&laquo;&nbsp;Aucun &raquo;</p>", "no no-break space before", "fr"},
        {"French: quotes with nothing inside them", "<img src=\"images/puk-en.png\"><p>\xC2\xAB" "Aucun\xC2\xBB</p>",
         "no no-break space before \"\xC2\xBB\"", "fr"},
        {"French: a plain space inside quotes of an alt text",
         "<div data-screen=\"comctrls/PUKCodeScreen\">\n<img src=\"images/puk-en.png\" alt=\"\xC2\xAB PUK\xC2\xA0\xC2\xBB\"></div>",
         "line 4: no no-break space after", "fr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no file from one case can satisfy a name in the next.
        TempDir help;
        ASSERT_EQ(0, ::mkdir(help.File("images").c_str(), 0755));
        // A few bytes are enough, since only presence and size are checked. Only puk-en.png,
        // messages-en.png and manual.css exist besides the page; cases about missing files name
        // others, and adding one of those here would break them.
        WriteFile(help.File("images/puk-en.png"), "PNG");
        WriteFile(help.File("images/messages-en.png"), "PNG");
        WriteFile(help.File("manual.css"), "h1 { }");
        // The culture goes into the file name, which is what turns the French check on; the lang
        // attribute below plays no part in that choice.
        const std::string manual = help.File(std::string("manual_") + c.culture + ".html");
        WriteFile(manual, std::string("<!DOCTYPE html>\n<html lang=\"") + c.culture + "\"><body>\n" + c.body +
                              "\n</body></html>\n");
        // The screens are looked up in the sample pack itself, so renaming PUKCodeScreen there or
        // moving it out of the top templates makes cases here fail too.
        const std::vector<std::string> faults = ManualFaults(manual, KX_SAMPLE_FOLDER_PACK);
        if (!c.fault)
            EXPECT_TRUE(faults.empty()) << FaultText(faults);
        else
            EXPECT_NE(std::string::npos, FaultText(faults).find(c.fault)) << FaultText(faults);
    }
    // An empty folder, for the one fault the table cannot show, as its loop always writes the
    // manual.
    TempDir none;
    EXPECT_NE(std::string::npos, FaultText(ManualFaults(none.File("manual_en.html"), KX_SAMPLE_FOLDER_PACK)).find("missing"));
}

// The manuals as written: a picture deleted from data/help/images is gone
// here, whatever an older build left in the staged tree.
const std::string c_strHelpSource = KX_HELP_SOURCE_FOLDER;

// The staged tree is the installed one (cmake --install), whatever prefix
// the build was made for.
std::string InstalledHelp()
{
    const std::string program = KX_STAGE_PROGRAM;
    // Cuts at the last "/bin/", so a folder of that name higher up does no harm:
    // /a/bin/b/usr/bin/x gives the prefix /a/bin/b/usr.
    return program.substr(0, program.rfind("/bin/")) + "/share/ArdentoneQuorrel/ressources/help";
}

// The pictures scripts/screenshots --manual makes, PNG files beside the
// manuals: a manual naming them all, with their screens, passes the checks.
TEST(HelpManualTest, TheManualsPicturesAreThere)
{
    struct Picture
    {
        const char* name;
        const char* screen;
    };
    // Names come without culture or extension: "puk" stands for images/puk-en.png and
    // images/puk-fr.png, so each row asks for a picture in both languages. Several pictures may
    // show the same screen, as "home" and "nomodem" do.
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
                                {"help-error", "comctrls/ErrorScreen"},
                                {"firmware", "firmwareupgrade/FirmwareScreen"}};
    for (const char* culture : c_aManualCultures) {
        SCOPED_TRACE(culture);
        TempDir help;
        // The page is written to a temporary folder while its images lead to the source ones, so
        // the pictures checked are the actual files and nothing is written beside them.
        ASSERT_EQ(0, ::symlink((c_strHelpSource + "/images").c_str(), help.File("images").c_str()));
        std::string body;
        for (const Picture& p : pictures) {
            const std::string file = std::string("images/") + p.name + "-" + culture + ".png";
            body += std::string("<section data-screen=\"") + p.screen + "\"><img src=\"" + file + "\" alt=\"\"></section>\n";
            // The signature must stand at the very start: find gives 0 only then, and npos or a
            // later position fails. ManualFaults would accept any file with content under this
            // name.
            EXPECT_EQ(0u, ReadFile(c_strHelpSource + "/" + file).find("\x89PNG")) << file << " is no PNG";
        }
        const std::string manual = help.File(std::string("manual_") + culture + ".html");
        WriteFile(manual, "<!DOCTYPE html>\n<html><body>\n" + body + "</body></html>\n");
        const std::vector<std::string> faults = ManualFaults(manual, KX_SAMPLE_FOLDER_PACK);
        EXPECT_TRUE(faults.empty()) << FaultText(faults);
    }
}

// Takes the manuals as they lie in the source folder, so the French one also goes through the
// punctuation check. A failure lists every fault of that manual at once, and the other language is
// still checked.
TEST(HelpManualTest, TheManualsNameTheirFilesAndScreensOfTheSamplePack)
{
    for (const char* culture : c_aManualCultures) {
        SCOPED_TRACE(culture);
        const std::string manual = c_strHelpSource + "/manual_" + culture + ".html";
        const std::vector<std::string> faults = ManualFaults(manual, KX_SAMPLE_FOLDER_PACK);
        EXPECT_TRUE(faults.empty()) << manual << ":\n" << FaultText(faults);
    }
}

// Every file of the help folder, below `folder`, as "<sub>/<name>".
void HelpFiles(const std::string& folder, const std::string& sub, std::vector<std::string>& files)
{
    // The first call passes an empty sub, and names below it are built relative to folder, so the
    // same list serves for source and installed tree. Results are appended to files, which is not
    // cleared. The recursion ends only as long as ListFolder gives no "." or ".." entry.
    for (const std::string& name : ListFolder(folder + "/" + sub)) {
        const std::string file = sub.empty() ? name : sub + "/" + name;
        struct stat st;
        // Whatever is not a folder is listed, even when stat fails, so an entry that cannot be
        // read reaches the comparison instead of dropping out silently.
        if (::stat((folder + "/" + file).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            HelpFiles(folder, file, files);
        else
            files.push_back(file);
    }
}

// Walks the source folder and looks each file up in the installed one, so a file left out of the
// install is found, but an extra file there is not.
TEST(HelpManualTest, TheStagedTreeInstallsTheHelpFolder)
{
    std::vector<std::string> files;
    HelpFiles(c_strHelpSource, "", files);
    // Without a lower bound, a wrong source path would give an empty list and the loop below would
    // pass without checking anything.
    EXPECT_LE(3u, files.size());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Compared byte for byte. The comparison sits inside EXPECT_TRUE because EXPECT_EQ would
        // print both contents, pictures included, on failure. An empty file in the source folder
        // fails the first check even when installed faithfully.
        const std::string installed = ReadFile(InstalledHelp() + "/" + file);
        EXPECT_FALSE(installed.empty()) << " is not installed";
        EXPECT_TRUE(installed == ReadFile(c_strHelpSource + "/" + file)) << " is installed as another file";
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
    // Searched for as exact text: an entity for the "é" or a curly apostrophe in the manual or in
    // strings.txt would break the match. The headings begin with the '>' that closes the tag, so
    // the h2 may carry attributes such as an id.
    const Pointer pointers[] = {
        {"en", "section 2, What you need", ">2. What you need</h2>", "The rights a data connection needs"},
        {"fr", "section 2, Ce qu'il vous faut", ">2. Ce qu'il vous faut</h2>",
         "Les droits qu'exige une connexion de données"},
    };
    for (const Pointer& p : pointers) {
        SCOPED_TRACE(p.culture);
        const std::string strings =
            ReadFile(std::string(KX_SAMPLE_FOLDER_PACK) + "/strings." + p.culture + "/strings.txt");
        const std::string manual = ReadFile(c_strHelpSource + "/manual_" + p.culture + ".html");
        EXPECT_NE(std::string::npos, manual.find(p.heading));
        // The item's lead includes its full stop inside the bold text, while the message below is
        // searched for the words without it.
        EXPECT_NE(std::string::npos, manual.find(std::string("<strong>") + p.item + ".</strong>"));
        // pppd's own refusal for want of rights sends the user there too.
        for (const char* key : {"LB_ICONNECT_ERROR_SUDO_RULE", "LB_ICONNECT_ERROR_PPP_RIGHTS"}) {
            SCOPED_TRACE(key);
            // The space and quote after the key keep a longer key that begins with the same
            // letters from matching.
            const size_t at = strings.find(std::string(key) + " \"");
            // An assertion that ends the test, because substr at npos would throw.
            ASSERT_NE(std::string::npos, at);
            // A message is taken to the end of its line, so it has to stay on one line in
            // strings.txt. On a last line without a newline the length becomes huge and substr
            // stops at the end of the text.
            const std::string message = strings.substr(at, strings.find('\n', at) - at);
            EXPECT_NE(std::string::npos, message.find(p.section)) << message;
            EXPECT_NE(std::string::npos, message.find(p.item)) << message;
        }
    }
}

} // namespace
} // namespace kxtest
